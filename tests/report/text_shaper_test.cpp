#include "report/model/report_object.h"
#include "report/render/pdf/pdf_fonts.h"
#include "report/render/pdf/text_shaper.h"

#include <QStringList>

#include <gtest/gtest.h>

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
