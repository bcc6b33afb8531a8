#include "report/render/pdf/text_shaper.h"

#include "report/render/pdf/pdf_font.h"

#include <hb.h>

namespace report::pdf {

namespace {

// Words per generation: the repeated words of many pages, a few hundred
// kilobytes a thread.
constexpr std::size_t kCachedTexts = 4096;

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

template <class Check>
bool anyCharacter(const QString& text, Check check)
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

TextShaper::TextShaper() : buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper()
{
    hb_buffer_destroy(buffer_);
}


bool TextShaper::hasRightToLeft(const QString& text)
{
    return anyCharacter(text, isRightToLeft);
}

const ShapedText* TextShaper::shape(const PdfFont& font, const QString& text)
{
    if (!text.contains(u' '))
        return word(font, text);
    text_.glyphs.clear();
    text_.advance = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype space = text.indexOf(u' ', start);
        if (space < 0)
            space = text.size();
        if (space > start && !append(font, text.mid(start, space - start), std::uint32_t(start)))
            return nullptr;
        if (space < text.size() && !append(font, QStringLiteral(" "), std::uint32_t(space)))
            return nullptr;
        start = space + 1;
    }
    return &text_;
}

bool TextShaper::append(const PdfFont& font, const QString& text, std::uint32_t cluster)
{
    const ShapedText* shaped = word(font, text);
    if (!shaped)
        return false;
    for (const ShapedGlyph& g : shaped->glyphs)
        text_.glyphs.push_back({g.glyph, text_.advance + g.x, g.y, cluster + g.cluster});
    text_.advance += shaped->advance;
    return true;
}

const ShapedText* TextShaper::word(const PdfFont& font, const QString& text)
{
    QHash<QString, ShapedText>& recent = recent_.words[&font];
    const auto found = recent.constFind(text);
    if (found != recent.cend())
        return &*found;
    ShapedText shaped;
    QHash<QString, ShapedText>& older = older_.words[&font];
    const auto old = older.find(text);
    if (old != older.end())
        shaped = std::move(*old);
    else if (!shapeWord(font, text, shaped))
        return nullptr;
    if (recent_.size >= kCachedTexts) {
        older_ = std::move(recent_);
        recent_ = {};
    }
    ++recent_.size;
    return &*recent_.words[&font].insert(text, std::move(shaped));
}

bool TextShaper::shapeWord(const PdfFont& font, const QString& text, ShapedText& shaped)
{
    if (anyCharacter(text, [](char32_t code) { return isRightToLeft(code) || !simpleScript(QChar::script(code)); }))
        return false;
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0,
                        int(text.size()));
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(font.harfBuzz(), buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer_, &count);
    shaped.glyphs.reserve(count);
    std::int32_t pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (info[i].codepoint == 0)
            return false;
        shaped.glyphs.push_back({info[i].codepoint, pen + position[i].x_offset, position[i].y_offset, info[i].cluster});
        pen += position[i].x_advance;
    }
    shaped.advance = pen;
    return true;
}

}  // namespace report::pdf
