#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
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

    friend bool operator==(const ShapedGlyph&, const ShapedGlyph&) = default;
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
    const ShapedText* shape(const PdfFont& font, QStringView text);

    static bool hasRightToLeft(QStringView text);

private:
    // A word shaped before: its characters and glyphs in the shared
    // buffers. Most words of a ledger come once (numbers), so the cache is
    // flat and cheap to fill, and it starts afresh when it is full.
    struct Word {
        const PdfFont* font;
        std::uint32_t text;  // into texts_
        std::uint32_t length;
        std::uint32_t glyphs;  // into glyphs_
        std::uint32_t count;
        std::int32_t advance;
    };

    // How a font shows the characters of numbers (digits, ',', '.', '-'),
    // each alone. When HarfBuzz shapes every pair of them as the two alone
    // side by side (no kerning, no ligature), a number is shaped by putting
    // its characters' glyphs together: numbers are most of a ledger's words
    // and seldom recur.
    struct NumberGlyphs {
        const PdfFont* font;
        bool apart = false;
        std::vector<ShapedGlyph> glyphs;  // by numberCharacter()
        std::vector<std::int32_t> advances;
    };

    bool append(const PdfFont& font, QStringView word, std::uint32_t cluster);
    // Appends a number's glyphs; false for other words, or a font whose
    // numbers' characters affect each other.
    bool appendNumber(const PdfFont& font, QStringView word, std::uint32_t cluster);
    const NumberGlyphs& numberGlyphs(const PdfFont& font);
    const Word* word(const PdfFont& font, QStringView text);
    // Appends the word's glyphs to glyphs_; false when it is not for HarfBuzz.
    bool shapeWord(const PdfFont& font, QStringView text, std::int32_t& advance);
    bool harfBuzz(const PdfFont& font, QStringView text, std::int32_t& advance);
    void forget();

    hb_buffer_t* buffer_;
    std::vector<char16_t> texts_;
    std::vector<ShapedGlyph> glyphs_;
    std::vector<Word> words_;
    std::vector<std::int32_t> slots_;  // into words_, -1 when free
    ShapedText text_;
    std::vector<NumberGlyphs> numbers_;  // by font, a few
};

}  // namespace report::pdf
