#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct hb_buffer_t;

namespace report::pdf {

class PdfFont;

// A glyph placed in font units from the text's origin, y upwards; `cluster`
// is where its characters start in the text.
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t cluster = 0;
};

struct ShapedText {
    std::vector<ShapedGlyph> glyphs;
    std::int32_t advance = 0;  // font units
};

// Shapes left-to-right text with HarfBuzz. One per thread: the buffer and
// the cache of texts shaped before are its own. Ledgers repeat dates,
// amounts and captions, which the cache shapes once.
class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Valid until the next call; nullptr for text that goes through Qt's
    // text layout instead: right-to-left text, scripts whose letters join or
    // reorder, characters the font has no glyph for.
    const ShapedText* shape(const PdfFont& font, const QString& text);

    static bool hasRightToLeft(const QString& text);

private:
    hb_buffer_t* buffer_;
    std::unordered_map<const PdfFont*, QHash<QString, ShapedText>> cache_;
    std::size_t cached_ = 0;
    ShapedText scratch_;
};

}  // namespace report::pdf
