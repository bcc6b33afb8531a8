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
// the cache of words shaped before are its own. Ledgers repeat dates,
// amounts, captions and the words of narrations, which the cache shapes
// once; a text is shaped word by word, its spaces placed between (kerning
// across a space is left out, as browsers do).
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
    // Words of the recent past; a word met again moves to the recent
    // generation, the older one is dropped when the recent one is full.
    struct Generation {
        std::unordered_map<const PdfFont*, QHash<QString, ShapedText>> words;
        std::size_t size = 0;
    };

    const ShapedText* word(const PdfFont& font, const QString& text);
    bool shapeWord(const PdfFont& font, const QString& text, ShapedText& shaped);
    bool append(const PdfFont& font, const QString& word, std::uint32_t cluster);

    hb_buffer_t* buffer_;
    Generation recent_;
    Generation older_;
    ShapedText text_;
};

}  // namespace report::pdf
