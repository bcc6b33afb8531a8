#pragma once

#include <QFontMetricsF>
#include <QStringView>

#include <array>

namespace report {

struct FontSpec;

// How much room a report font's text takes, in mils, as the layout
// reckons it: each character's own advance, summed. Drawn, pairs only
// kern closer, so a text that fits by this reckoning fits on the screen,
// the printer and the PDF alike. A text with characters beyond Latin-1
// (other scripts join, combine and fall back to other fonts) is measured
// whole through Qt instead.
class FontWidths {
public:
    // Kept for the process, one per font: a report's layout asks for its
    // fonts at every run and every subreport drawn. Safe from any thread.
    static const FontWidths& of(const FontSpec& spec);

    // How many characters from the start of `text` take at most `room`.
    qsizetype fitting(QStringView text, double room) const;
    // From one line's baseline to the next.
    double lineSpacing() const { return lineSpacing_; }

private:
    explicit FontWidths(const FontSpec& spec);

    static constexpr float kUnknown = -1;

    QFontMetricsF metrics_;
    std::array<float, 256> latin1_{};
    double lineSpacing_ = 0;
};

}  // namespace report
