/*
 * Turns draw items into the operators of a PDF page content stream. A page runs from start()
 * through add() for each item to finish(), with lines, boxes and underlines gathered in one buffer
 * and text in another, joined at the end. Text goes through the shaper or, where that gives
 * nothing, through Qt's layout; both paths end in showGlyphs(), which tracks the position and font
 * the reader will hold. Glyphs not yet in the shared seen table are collected on the way and have
 * to be taken before the next start() clears them.
 */
#include "report/render/pdf/page_content.h"

#include "report/model/report_object.h"
#include "report/render/pdf/pdf_font.h"
#include "report/render/pdf/pdf_fonts.h"
#include "report/render/pdf/pdf_syntax.h"
#include "report/render/pdf/text_shaper.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

namespace report::pdf {

namespace {

double roundedToHundredths(double v)
{
    return roundedInteger(v * 100) / 100.0;
}

// Four digits make one two-byte character code, so glyph 0x1A2 becomes 01A2; bits above the
// sixteenth would be lost.
char* putGlyph(char* out, std::uint32_t glyph)
{
    static const char hex[] = "0123456789ABCDEF";
    out[0] = hex[(glyph >> 12) & 15];
    out[1] = hex[(glyph >> 8) & 15];
    out[2] = hex[(glyph >> 4) & 15];
    out[3] = hex[glyph & 15];
    return out + 4;
}

char* put(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The most one glyph adds to a TJ array: a new positioning or an offset,
// its hex digits, the array's end.
constexpr qsizetype kMostPerGlyph = 96;

}  // namespace

PageContent::PageContent(PdfFonts& fonts, TextShaper& shaper, SeenGlyphs& seen, double paperHeight)
    : fonts_(fonts), shaper_(shaper), seen_(seen), paperHeight_(paperHeight)
{
    text_.reserve(32 * 1024);  // a ledger page's worth
}

// A new content stream begins with the reader's default state, so the remembered line width and
// font are reset and the first use writes them again. The seen glyphs and the faces stay.
void PageContent::start()
{
    paths_.resize(0);
    text_.resize(0);
    lineWidth_ = -1;
    font_ = nullptr;
    size_ = 0;
    lineX_ = 0;
    lineY_ = 0;
    glyphs_.clear();
}

void PageContent::setLineWidth(double width)
{
    if (width == lineWidth_)
        return;
    appendNumber(paths_, width);
    paths_.append(" w\n");
    lineWidth_ = width;
}

void PageContent::add(const DrawItem& item)
{
    const QRect& r = item.rect;
    switch (item.kind) {
    case DrawItem::Kind::Text:
        addText(item);
        break;
    case DrawItem::Kind::Line:
        // As the screen draws it: from the top-left corner to one past the bottom-right.
        setLineWidth(item.object->penWidth);
        appendInteger(paths_, r.left());
        paths_.append(' ');
        // PDF counts y upwards from the bottom edge: on paper 11000 high, a top of 1000 becomes
        // 10000.
        appendNumber(paths_, paperHeight_ - r.top());
        paths_.append(" m ");
        appendInteger(paths_, r.left() + r.width());
        paths_.append(' ');
        appendNumber(paths_, paperHeight_ - (r.top() + r.height()));
        paths_.append(" l S\n");
        break;
    case DrawItem::Kind::Box:
        setLineWidth(item.object->penWidth);
        appendInteger(paths_, r.left());
        paths_.append(' ');
        // The re operator takes the lower-left corner, hence the box's bottom edge, with width and
        // height going right and up.
        appendNumber(paths_, paperHeight_ - (r.top() + r.height()));
        paths_.append(' ');
        appendInteger(paths_, r.width());
        paths_.append(' ');
        appendInteger(paths_, r.height());
        paths_.append(" re S\n");
        break;
    }
}

void PageContent::addText(const DrawItem& item)
{
    const QString& text = item.text;
    if (text.isEmpty() || item.deferred)
        return;
    const FontSpec& spec = item.object->font;
    // Looked up by the address of the FontSpec, so the report objects must stay in place as long
    // as this object is in use.
    auto known = faces_.find(&spec);
    if (known == faces_.end())
        known = faces_.emplace(&spec, &fonts_.face(spec)).first;
    const FontFace& face = *known->second;

    std::vector<Run> runs;
    double width = 0;
    const ShapedText* shaped = shaper_.shape(*face.font, text);
    const bool laidOut = !shaped;
    if (shaped) {
        PdfFont& font = *face.font;
        // From font units to mils: at size 125 and 1000 units per em, an advance of 600 becomes
        // 75.
        const double scale = face.size / font.unitsPerEm();
        width = shaped->advance * scale;
        placed_.clear();
        const auto& glyphs = shaped->glyphs;
        // useGlyph() below grows this same vector, so a glyph that occurs twice in the text is
        // reported at its first place only.
        const std::vector<bool>& seen = seen_[&font];
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            placed_.push_back({glyphs[i].glyph, glyphs[i].x * scale, glyphs[i].y * scale});
            if (isSeen(seen, glyphs[i].glyph))
                continue;
            // A glyph stands for the characters of its cluster.
            qsizetype end = text.size();
            // Clusters are indexes into the text. In a text of 4 characters with clusters 0, 1, 1
            // and 3, the second glyph stands for characters 1 and 2, the third for none and the
            // last for character 3.
            for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
                if (glyphs[j].cluster > glyphs[i].cluster) {
                    end = glyphs[j].cluster;
                    break;
                }
            }
            const bool first = i == 0 || glyphs[i - 1].cluster != glyphs[i].cluster;
            useGlyph(font, glyphs[i].glyph, first ? text.mid(glyphs[i].cluster, end - glyphs[i].cluster) : QString());
        }
    } else {
        width = layOut(text, face, runs);
    }

    // The baseline and the start as the screen puts them.
    const Qt::Alignment align = item.object->alignment;
    double x = item.rect.left();
    if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
        const double room = item.rect.width() - width;
        x += align & Qt::AlignRight ? room : room / 2;
    }
    const double baseline = paperHeight_ - (item.rect.top() + (item.rect.height() - face.height) / 2 + face.ascent);
    // Right-to-left glyphs go in the order they are seen, which readers turn
    // back into reading order from their characters; an /ActualText would be
    // turned around with them.
    const bool actualText = laidOut && !TextShaper::hasRightToLeft(text);
    if (actualText)
        text_.append("/Span << /ActualText ").append(textString(text)).append(" >> BDC\n");
    if (shaped)
        showGlyphs(*face.font, face.size, x, baseline, placed_);
    for (const Run& run : runs)
        showGlyphs(*run.font, run.size, x, baseline, run.glyphs);
    if (actualText)
        text_.append("EMC\n");
    if (spec.underline) {
        // A filled bar rather than a stroke, which leaves the line width of the paths alone. Its
        // lower edge is half a thickness below the underline's centre.
        appendNumber(paths_, x);
        paths_.append(' ');
        appendNumber(paths_, baseline - face.underlinePosition - face.lineWidth / 2);
        paths_.append(' ');
        appendNumber(paths_, width);
        paths_.append(' ');
        appendNumber(paths_, face.lineWidth);
        paths_.append(" re f\n");
    }
}

double PageContent::layOut(const QString& text, const FontFace& face, std::vector<Run>& runs)
{
    QTextLayout layout(text, face.qfont);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return 0;
    // What each glyph stands for: the character drawn with it, or the
    // characters next to each other that it joins (a ligature); a glyph
    // keeps what it first stood for.
    using GlyphKey = std::pair<PdfFont*, std::uint32_t>;
    std::map<GlyphKey, QString> characters;
    GlyphKey previous{nullptr, 0};
    bool joining = false;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is one character and is asked for as a whole.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QList<QGlyphRun> drawn = layout.glyphRuns(int(i), int(length));
        if (!drawn.isEmpty() && !drawn.first().glyphIndexes().isEmpty()) {
            const GlyphKey key{&fonts_.font(drawn.first().rawFont()), drawn.first().glyphIndexes().first()};
            if (key == previous) {
                if (joining)
                    characters[key] += text.mid(i, length);
            } else {
                joining = characters.emplace(key, text.mid(i, length)).second;
                previous = key;
            }
        }
        i += length;
    }
    const double ascent = line.ascent();
    for (const QGlyphRun& glyphRun : layout.glyphRuns()) {
        const QRawFont raw = glyphRun.rawFont();
        PdfFont& font = fonts_.font(raw);
        Run run{&font, raw.pixelSize(), {}};
        const QList<quint32> ids = glyphRun.glyphIndexes();
        const QList<QPointF> positions = glyphRun.positions();
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // Qt's positions run down from the top of the layout; taken from the line's ascent
            // they become heights above the baseline, negative for a glyph below it.
            run.glyphs.push_back({ids[i], positions[i].x(), ascent - positions[i].y()});
            if (!isSeen(seen_[&font], ids[i])) {
                const auto found = characters.find({&font, ids[i]});
                useGlyph(font, ids[i], found == characters.end() ? QString() : found->second);
            }
        }
        runs.push_back(std::move(run));
    }
    return line.naturalTextWidth();
}

// The mark outlives the page while glyphs_ does not: a glyph recorded here and never taken would
// not be reported again.
void PageContent::useGlyph(PdfFont& font, std::uint32_t glyph, const QString& text)
{
    std::vector<bool>& seen = seen_[&font];
    if (seen.size() <= glyph)
        seen.resize(glyph + 1);
    seen[glyph] = true;
    glyphs_.push_back({&font, glyph, text});
}

// One positioning for the text and one TJ array, the offsets between
// glyphs saying where each lands against the font's own advance; a glyph
// raised or lowered starts a new positioning.
void PageContent::showGlyphs(PdfFont& font, double size, double x, double baseline, const std::vector<Placed>& glyphs)
{
    if (glyphs.empty())
        return;
    // All the page's text shares one BT block, so a font set by Tf holds until another is needed.
    if (&font != font_ || size != size_) {
        text_.append('/').append(font.resource()).append(' ');
        appendNumber(text_, size);
        text_.append(" Tf\n");
        font_ = &font;
        size_ = size;
    }
    // Written in place: the text's worst case is made room for first.
    const qsizetype at = text_.size();
    // Nothing below checks the buffer's end; whatever a glyph adds has to stay within
    // kMostPerGlyph.
    text_.resize(at + qsizetype(glyphs.size()) * kMostPerGlyph);
    char* const begin = text_.data();
    char* out = begin + at;
    bool open = false;
    bool inString = false;
    double pen = 0;
    double rowY = 0;
    for (const Placed& g : glyphs) {
        const double gx = x + g.x;
        const double gy = baseline + g.y;
        if (!open || std::abs(gy - rowY) > 0.005) {
            if (open)
                out = put(out, inString ? "> ] TJ\n" : "] TJ\n");
            // Td moves from the start of the previous line, not from the pen. Adding up the
            // rounded steps keeps errors from piling up: for targets 10.004 and 20.008 the steps
            // are 10 and 10.01.
            const double dx = roundedToHundredths(gx - lineX_);
            const double dy = roundedToHundredths(gy - lineY_);
            out = putNumber(out, dx);
            *out++ = ' ';
            out = putNumber(out, dy);
            out = put(out, " Td [");
            lineX_ += dx;
            lineY_ += dy;
            // The reader's pen stands at the rounded place, so the offsets are reckoned from
            // there.
            pen = lineX_;
            rowY = gy;
            open = true;
            inString = false;
        } else {
            // Rounding leaves the pen a thousandth of the size off at times:
            // it is carried on rather than written.
            const long long offset = roundedInteger((pen - gx) * 1000 / size);
            // A TJ number moves the pen back by thousandths of the size: at size 100, a pen at 50
            // and a glyph due at 48 give 20, which takes 2 off the pen.
            if (offset > 1 || offset < -1) {
                if (inString)
                    out = put(out, "> ");
                out = putInteger(out, offset);
                *out++ = ' ';
                inString = false;
                pen -= offset * size / 1000;
            }
        }
        if (!inString) {
            *out++ = '<';
            inString = true;
        }
        out = putGlyph(out, g.glyph);
        // This is the width the font's /W array also tells the reader, which keeps this pen in
        // step with the reader's.
        pen += font.width(g.glyph) * size / 1000;
    }
    out = put(out, inString ? ">] TJ\n" : "] TJ\n");
    text_.resize(out - begin);
}

QByteArrayView PageContent::finish()
{
    content_.resize(0);
    // 0.072 turns mils into points, 1000 mils being 72 points. Paths come first, so text is drawn
    // over them.
    content_.append("q 0.072 0 0 0.072 0 0 cm 0 g 0 G\n");
    content_.append(paths_);
    if (!text_.isEmpty())
        content_.append("BT\n").append(text_).append("ET\n");
    content_.append("Q\n");
    return content_;
}

}  // namespace report::pdf
