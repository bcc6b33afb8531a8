#pragma once

#include "report/render/draw_list.h"

#include <QByteArray>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace report::pdf {

class PdfFont;
class PdfFonts;
class TextShaper;
struct FontFace;

// A glyph a page shows, and the text it stands for.
struct GlyphUse {
    PdfFont* font;
    std::uint32_t glyph;
    QString text;
};

// The glyphs a thread has reported already, by glyph id.
using SeenGlyphs = std::unordered_map<const PdfFont*, std::vector<bool>>;

// The content streams of a worker's pages, one at a time, built from their
// draw items (their texts final): lines and boxes as paths, every text as
// one positioning and one TJ array with kerning as offsets. Right-to-left
// and complex scripts, and glyphs the font lacks, go through Qt's text
// layout with its fallback fonts and carry their text as /ActualText.
// Items that wait for the page count are left out. The buffers are kept
// from page to page.
class PageContent {
public:
    // `paperHeight` in mils; glyphs in `seen` are not reported again.
    PageContent(PdfFonts& fonts, TextShaper& shaper, SeenGlyphs& seen, double paperHeight);

    // Begins the next page.
    void start();
    void add(const DrawItem& item);
    // The page's content, valid until the next start().
    QByteArrayView finish();
    // The glyphs first shown here.
    std::vector<GlyphUse> takeGlyphs() { return std::move(glyphs_); }

private:
    struct Placed {
        std::uint32_t glyph;
        double x;  // mils from the text's origin
        double y;  // mils above the baseline
    };

    struct Run {
        PdfFont* font;
        double size;
        std::vector<Placed> glyphs;
    };

    void addText(const DrawItem& item);
    // Lays the text out with Qt, fallback fonts and all; returns its width.
    double layOut(const QString& text, const FontFace& face, std::vector<Run>& runs);
    void showGlyphs(PdfFont& font, double size, double x, double baseline, const std::vector<Placed>& glyphs);
    static bool isSeen(const std::vector<bool>& seen, std::uint32_t glyph)
    {
        return glyph < seen.size() && seen[glyph];
    }
    void useGlyph(PdfFont& font, std::uint32_t glyph, const QString& text);
    void setLineWidth(double width);

    PdfFonts& fonts_;
    TextShaper& shaper_;
    SeenGlyphs& seen_;
    double paperHeight_;
    QByteArray paths_;
    QByteArray text_;
    QByteArray content_;
    double lineWidth_ = -1;
    const PdfFont* font_ = nullptr;
    double size_ = 0;
    double lineX_ = 0;
    double lineY_ = 0;
    std::vector<Placed> placed_;
    std::vector<GlyphUse> glyphs_;
    std::unordered_map<const FontSpec*, const FontFace*> faces_;
};

}  // namespace report::pdf
