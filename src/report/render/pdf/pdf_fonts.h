#pragma once

#include <QFont>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QRawFont;

namespace report {
struct FontSpec;
}

namespace report::pdf {

class PdfFont;

// A report font as the PDF draws it: its face, its size in mils and the
// metrics that put its baseline where the screen puts it.
struct FontFace {
    PdfFont* font = nullptr;
    QFont qfont;
    double size = 0;
    double ascent = 0;
    double height = 0;
    double underlinePosition = 0;
    double lineWidth = 0;
};

// The faces of one PDF file, one PdfFont per face however many sizes and
// report objects use it. Safe to ask from several threads.
class PdfFonts {
public:
    PdfFonts();
    ~PdfFonts();

    const FontFace& face(const FontSpec& spec);
    // A face that a text layout fell back to.
    PdfFont& font(const QRawFont& raw);
    // Every face met, in the order met.
    std::vector<PdfFont*> all() const;

private:
    PdfFont& fontLocked(const QRawFont& raw);

    mutable std::mutex mutex_;
    std::map<QString, std::unique_ptr<PdfFont>> byName_;
    std::vector<PdfFont*> order_;
    std::map<QString, std::unique_ptr<FontFace>> faces_;
};

}  // namespace report::pdf
