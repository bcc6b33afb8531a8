/*
 * Turns text into positioned glyphs, shaping repeated words only once. shape() splits the text at
 * spaces and append() adds each piece, either from ready number glyphs or from the word cache,
 * where HarfBuzz is called for a word not yet known. The result sits in text_ and is overwritten
 * by the next call; a null result means the text holds something this path does not handle, such
 * as right-to-left text or a missing glyph. Buffers and caches are unguarded members, so each
 * thread needs its own shaper.
 */
#include "report/render/pdf/text_shaper.h"

#include "report/render/pdf/pdf_font.h"

#include <QHashFunctions>

#include <hb.h>

#include <algorithm>
#include <iterator>
#include <cstring>

namespace report::pdf {

namespace {

// Words until the cache starts afresh: the repeated words of many pages,
// about a megabyte a thread.
constexpr std::size_t kCachedWords = 8192;
// Twice the number of words leaves at least half the slots empty, so a search always meets an
// empty one and ends. The power of two lets a mask replace the remainder.
constexpr std::size_t kSlots = kCachedWords * 2;  // a power of two

bool simpleScript(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        return true;
    default:
        return false;
    }
}

// ASCII is passed over without asking the check, so this suits only checks that are false for all
// of it. A surrogate pair is checked as one character, a lone surrogate as itself.
template <class Check>
bool anyCharacter(QStringView text, Check check)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80)
            continue;
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        }
        if (check(code))
            return true;
    }
    return false;
}

// numberCharacter() returns places in this string, so the two must keep the same order. The count
// leaves out the terminating null, giving 13.
constexpr char16_t kNumberCharacters[] = u"0123456789,.-";
constexpr int kNumberCharacterCount = int(std::size(kNumberCharacters)) - 1;

// The character's place in kNumberCharacters, -1 for any other.
int numberCharacter(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    switch (c) {
    case u',':
        return 10;
    case u'.':
        return 11;
    case u'-':
        return 12;
    default:
        return -1;
    }
}

bool isRightToLeft(char32_t code)
{
    switch (QChar::direction(code)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
        return true;
    default:
        return false;
    }
}

}  // namespace

TextShaper::TextShaper() : buffer_(hb_buffer_create()), slots_(kSlots, -1)
{
    words_.reserve(kCachedWords);
}

TextShaper::~TextShaper()
{
    hb_buffer_destroy(buffer_);
}

bool TextShaper::hasRightToLeft(QStringView text)
{
    return anyCharacter(text, isRightToLeft);
}

const ShapedText* TextShaper::shape(const PdfFont& font, QStringView text)
{
    text_.glyphs.clear();
    text_.advance = 0;
    const char16_t* characters = text.utf16();
    qsizetype start = 0;
    // Runs one step past the end to add the last word. "ab 12" gives "ab" at 0, the space at 2 and
    // "12" at 3; empty text gives an empty result, not null.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && characters[i] != u' ')
            continue;
        if (i > start && !append(font, text.sliced(start, i - start), std::uint32_t(start)))
            return nullptr;
        if (i < text.size() && !append(font, u" ", std::uint32_t(i)))
            return nullptr;
        start = i + 1;
    }
    return &text_;
}

bool TextShaper::append(const PdfFont& font, QStringView text, std::uint32_t cluster)
{
    // False here only means that the piece has to go through the word cache.
    if (appendNumber(font, text, cluster))
        return true;
    const Word* shaped = word(font, text);
    if (!shaped)
        return false;
    const auto first = glyphs_.cbegin() + shaped->glyphs;
    // Cached glyphs count positions and clusters from the start of their word; both are moved to
    // the word's place in the text here.
    for (auto g = first; g != first + shaped->count; ++g)
        text_.glyphs.push_back({g->glyph, text_.advance + g->x, g->y, cluster + g->cluster});
    text_.advance += shaped->advance;
    return true;
}

bool TextShaper::appendNumber(const PdfFont& font, QStringView text, std::uint32_t cluster)
{
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return numberCharacter(c.unicode()) < 0; }))
        return false;
    const NumberGlyphs& number = numberGlyphs(font);
    if (!number.apart)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto at = std::size_t(numberCharacter(text[i].unicode()));
        const ShapedGlyph& g = number.glyphs[at];
        text_.glyphs.push_back({g.glyph, text_.advance + g.x, g.y, cluster + std::uint32_t(i)});
        text_.advance += number.advances[at];
    }
    return true;
}

// Finds out whether the font sets number characters independently, so that any number can be put
// together from single glyphs. The outcome is kept for each font, also when it is negative, so the
// trials run once. The reference points into numbers_ and may dangle after a call for another
// font.
const TextShaper::NumberGlyphs& TextShaper::numberGlyphs(const PdfFont& font)
{
    for (const NumberGlyphs& known : numbers_) {
        if (known.font == &font)
            return known;
    }
    NumberGlyphs number{&font};
    // The trials use the end of glyphs_ as scratch space. It must be back at this size afterwards,
    // as the cached words refer to it by index.
    const std::size_t mark = glyphs_.size();
    const auto shaped = [&](QStringView text, std::int32_t& advance) {
        glyphs_.resize(mark);
        return harfBuzz(font, text, advance);
    };
    bool apart = true;
    for (int i = 0; apart && i < kNumberCharacterCount; ++i) {
        std::int32_t advance = 0;
        apart = shaped(QStringView(kNumberCharacters + i, 1), advance) && glyphs_.size() == mark + 1;
        if (apart) {
            number.glyphs.push_back(glyphs_[mark]);
            number.advances.push_back(advance);
        }
    }
    // Tries all 169 pairs: each must give the two single glyphs, the second moved by the first
    // one's advance, and the sum of both advances. A font that kerns "1" and "1" closer fails and
    // has its numbers shaped as words.
    for (int a = 0; apart && a < kNumberCharacterCount; ++a) {
        for (int b = 0; apart && b < kNumberCharacterCount; ++b) {
            const char16_t pair[] = {kNumberCharacters[a], kNumberCharacters[b]};
            std::int32_t advance = 0;
            const ShapedGlyph& first = number.glyphs[std::size_t(a)];
            const ShapedGlyph& second = number.glyphs[std::size_t(b)];
            apart = shaped(QStringView(pair, 2), advance) && glyphs_.size() == mark + 2 && glyphs_[mark] == first
                && glyphs_[mark + 1]
                       == ShapedGlyph{second.glyph, number.advances[std::size_t(a)] + second.x, second.y, 1}
                && advance == number.advances[std::size_t(a)] + number.advances[std::size_t(b)];
        }
    }
    glyphs_.resize(mark);
    number.apart = apart;
    numbers_.push_back(std::move(number));
    return numbers_.back();
}

const TextShaper::Word* TextShaper::word(const PdfFont& font, QStringView text)
{
    // The hash covers the text alone; the font is compared in the loop, so one word in two fonts
    // takes two slots.
    const std::size_t hash = qHash(text, 0);
    std::size_t slot = hash & (kSlots - 1);
    for (; slots_[slot] >= 0; slot = (slot + 1) & (kSlots - 1)) {
        const Word& known = words_[std::size_t(slots_[slot])];
        if (known.font == &font && known.length == std::size_t(text.size())
            && std::memcmp(texts_.data() + known.text, text.utf16(), std::size_t(text.size()) * sizeof(char16_t)) == 0)
            return &known;
    }
    if (words_.size() == kCachedWords) {
        forget();
        // The search may have ended past the word's first slot. In the emptied table it must go
        // into that first slot, or later searches would stop there and not find it.
        slot = hash & (kSlots - 1);
    }
    // Taken after forget(), which empties glyphs_.
    const std::size_t glyphs = glyphs_.size();
    std::int32_t advance = 0;
    if (!shapeWord(font, text, advance)) {
        // Drops glyphs added before the failure. Failures are not cached, so such a word is tried
        // again each time.
        glyphs_.resize(glyphs);
        return nullptr;
    }
    slots_[slot] = std::int32_t(words_.size());
    words_.push_back({&font, std::uint32_t(texts_.size()), std::uint32_t(text.size()), std::uint32_t(glyphs),
                      std::uint32_t(glyphs_.size() - glyphs), advance});
    texts_.insert(texts_.end(), text.utf16(), text.utf16() + text.size());
    return &words_.back();
}

// All four go together, because slots index words and words index texts and glyphs. Pointers from
// word() end here; numbers_ stays, as it holds its own copies.
void TextShaper::forget()
{
    std::fill(slots_.begin(), slots_.end(), -1);
    words_.clear();
    texts_.clear();
    glyphs_.clear();
}

// Refuses whatever needs another direction or script handling, since harfBuzz() always shapes left
// to right.
bool TextShaper::shapeWord(const PdfFont& font, QStringView text, std::int32_t& advance)
{
    if (anyCharacter(text, [](char32_t code) { return isRightToLeft(code) || !simpleScript(QChar::script(code)); }))
        return false;
    return harfBuzz(font, text, advance);
}

// Appends to glyphs_ and may leave some there when it returns false; the callers cut them off.
bool TextShaper::harfBuzz(const PdfFont& font, QStringView text, std::int32_t& advance)
{
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0,
                        int(text.size()));
    // Set before the guess, which fills in only what is still unset, here script and language.
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(font.harfBuzz(), buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer_, &count);
    std::int32_t pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds the glyph id, and 0 is the glyph for a missing character.
        if (info[i].codepoint == 0)
            return false;
        glyphs_.push_back({info[i].codepoint, pen + position[i].x_offset, position[i].y_offset, info[i].cluster});
        pen += position[i].x_advance;
    }
    advance = pen;
    return true;
}

}  // namespace report::pdf
