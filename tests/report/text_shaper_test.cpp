#include "report/model/report_object.h"
#include "report/render/pdf/pdf_font.h"
#include "report/render/pdf/pdf_fonts.h"
#include "report/render/pdf/text_shaper.h"

#include <QStringList>

#include <memory>

#include <gtest/gtest.h>
#include <hb.h>

namespace report::pdf {
namespace {

// What a shaper that has seen nothing before makes of the text.
ShapedText shapedAfresh(const PdfFont& font, const QString& text)
{
    TextShaper shaper;
    const ShapedText* shaped = shaper.shape(font, text);
    return shaped ? *shaped : ShapedText{};
}

TEST(TextShaper, CachedWordsShapeAsNewOnesAcrossFontsAndAfterTheCacheStartsAfresh)
{
    PdfFonts fonts;
    FontSpec bold;
    bold.bold = true;
    const std::vector<const PdfFont*> faces = {fonts.face(FontSpec{}).font, fonts.face(bold).font};
    const QStringList texts = {QStringLiteral("Kerning: AVATAR WAVE Tj"), QStringLiteral("Café Müller, Überweisung Nº 7"),
                               QStringLiteral("01-Jan-2026"), QStringLiteral("1,234.50"),
                               QStringLiteral("  two  spaces "), QStringLiteral("Ledger line 7")};
    TextShaper shaper;
    for (int round = 0; round < 3; ++round) {
        for (const PdfFont* font : faces) {
            for (const QString& text : texts) {
                const ShapedText expected = shapedAfresh(*font, text);
                const ShapedText* shaped = shaper.shape(*font, text);
                ASSERT_NE(shaped, nullptr) << text.toStdString();
                EXPECT_EQ(shaped->advance, expected.advance) << text.toStdString() << " round " << round;
                EXPECT_TRUE(shaped->glyphs == expected.glyphs) << text.toStdString() << " round " << round;
            }
        }
        // More words than the cache holds.
        for (int i = 0; i < 20000; ++i)
            ASSERT_NE(shaper.shape(*faces[std::size_t(i % 2)], QString::number(i * 7919)), nullptr);
    }
}

// HarfBuzz's own shaping of the whole text (Latin-1 here), as the reference.
ShapedText shapedByHarfBuzz(const PdfFont& font, const QString& text)
{
    const QByteArray latin1 = text.toLatin1();
    std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_latin1(buffer.get(), reinterpret_cast<const uint8_t*>(latin1.constData()), int(latin1.size()), 0,
                         int(latin1.size()));
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape_full(font.harfBuzz(), buffer.get(), nullptr, 0, nullptr);
    const unsigned count = hb_buffer_get_length(buffer.get());
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), nullptr);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    ShapedText shaped;
    std::int32_t pen = 0;
    for (unsigned i = 0; i < count; pen += position[i++].x_advance)
        shaped.glyphs.push_back({info[i].codepoint, pen + position[i].x_offset, position[i].y_offset, info[i].cluster});
    shaped.advance = pen;
    return shaped;
}

// Numbers are put together from their characters' glyphs: the same glyphs
// and places as HarfBuzz gives the whole number.
TEST(TextShaper, NumbersShapeAsHarfBuzzShapesThem)
{
    PdfFonts fonts;
    FontSpec bold;
    bold.bold = true;
    FontSpec large;
    large.pointSize = 14;
    large.italic = true;
    for (const FontSpec& spec : {FontSpec{}, bold, large}) {
        const PdfFont& font = *fonts.face(spec).font;
        for (const char* number : {"0", "7", "-12", "1,234.50", "-0.0005", "2026", "9,999,999.99", "10-20", "11",
                                   "1.1", "--", ",,", "..", "7,007.70", "0123456789"}) {
            const QString text = QString::fromLatin1(number);
            const ShapedText expected = shapedByHarfBuzz(font, text);
            const ShapedText shaped = shapedAfresh(font, text);
            EXPECT_EQ(shaped.advance, expected.advance) << number;
            EXPECT_TRUE(shaped.glyphs == expected.glyphs) << number;
        }
    }
}

TEST(TextShaper, RightToLeftAndJoiningScriptsAreLeftToQtsLayout)
{
    PdfFonts fonts;
    const PdfFont& font = *fonts.face(FontSpec{}).font;
    TextShaper shaper;
    for (const char* text : {"دفعة نقدية", "Mixed و text", "नमस्ते"})
        EXPECT_EQ(shaper.shape(font, QString::fromUtf8(text)), nullptr) << text;
    EXPECT_NE(shaper.shape(font, QStringLiteral("plain")), nullptr);
}

}  // namespace
}  // namespace report::pdf
