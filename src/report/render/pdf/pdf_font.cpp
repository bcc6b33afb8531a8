/*
 * Rebuilds a font from the tables Qt hands out, measures it with HarfBuzz and embeds the part of
 * it that was used in a PDF. use() collects glyphs with the text they stand for; write() then puts
 * out the font dictionaries, the widths, the subset font program and the map back to Unicode,
 * drawing on that collection, so it has to come after the last use(). Glyph ids stay those of the
 * full font throughout, which lets content streams be written before the subset exists.
 */
#include "report/render/pdf/pdf_font.h"

#include "report/render/pdf/pdf_file.h"
#include "report/render/pdf/pdf_syntax.h"

#include <QCryptographicHash>
#include <QRawFont>

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <cmath>

namespace report::pdf {

namespace {

// The tables a face is rebuilt from: Qt hands out tables, not files, and a
// font of a collection (.ttc) comes out as a file of its own.
constexpr const char* kTables[] = {"cmap", "head", "hhea", "hmtx", "maxp", "name", "OS/2", "post", "glyf", "loca",
                                   "cvt ", "fpgm", "prep", "gasp", "CFF ", "VORG", "GDEF", "GSUB", "GPOS", "kern"};

hb_tag_t tagOf(const char* name)
{
    return HB_TAG(name[0], name[1], name[2], name[3]);
}

void destroyByteArray(void* data)
{
    delete static_cast<QByteArray*>(data);
}

hb_blob_t* faceBlob(const QRawFont& raw)
{
    hb_face_t* builder = hb_face_builder_create();
    for (const char* name : kTables) {
        auto* table = new QByteArray(raw.fontTable(name));
        // Empty for a table the face lacks, such as glyf in a CFF font.
        if (table->isEmpty()) {
            delete table;
            continue;
        }
        // The table's bytes live in a heap QByteArray that the blob owns and deletes through
        // destroyByteArray. The builder keeps its own reference, so the one held here can be
        // dropped at once.
        hb_blob_t* blob = hb_blob_create(table->constData(), unsigned(table->size()), HB_MEMORY_MODE_READONLY, table,
                                         destroyByteArray);
        hb_face_builder_add_table(builder, tagOf(name), blob);
        hb_blob_destroy(blob);
    }
    hb_blob_t* blob = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    return blob;
}

// PDF font metrics are in thousandths of the em: 1229 units of 2048 become 600.
int scaled(int value, unsigned unitsPerEm)
{
    return int(std::lround(value * 1000.0 / unitsPerEm));
}

// Font tables are big-endian, and the values read here are signed: bytes FF 38 give -200.
std::int16_t readInt16(const char* at)
{
    return std::int16_t((std::uint8_t(at[0]) << 8) | std::uint8_t(at[1]));
}

void appendHex(QByteArray& out, std::uint32_t value, int digits)
{
    static const char hex[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.append(hex[(value >> shift) & 15]);
}

}  // namespace

PdfFont::PdfFont(const QRawFont& raw, QByteArray resource) : resource_(std::move(resource))
{
    blob_ = faceBlob(raw);
    face_ = hb_face_create(blob_, 0);
    font_ = hb_font_create(face_);
    unitsPerEm_ = std::max(1u, hb_face_get_upem(face_));
    // With the scale equal to the em, HarfBuzz reports positions in font units, as scaled()
    // expects. The font is frozen next, so the scale has to be set before.
    hb_font_set_scale(font_, int(unitsPerEm_), int(unitsPerEm_));
    hb_font_make_immutable(font_);
    cff_ = !raw.fontTable("CFF ").isEmpty();

    char name[128];
    unsigned size = sizeof name;
    // The call sets size to the bytes written and returns 0 for a font without such a name, in
    // which case family and style stand in.
    if (hb_ot_name_get_utf8(face_, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name) > 0)
        postScriptName_ = plainName(QString::fromUtf8(name, int(size)));
    else
        postScriptName_ = plainName(raw.familyName() + u'-' + raw.styleName());

    const unsigned glyphs = hb_face_get_glyph_count(face_);
    widths_.resize(glyphs);
    for (unsigned g = 0; g < glyphs; ++g)
        widths_[g] = std::int16_t(scaled(hb_font_get_glyph_h_advance(font_, g), unitsPerEm_));
}

PdfFont::~PdfFont()
{
    hb_font_destroy(font_);
    hb_face_destroy(face_);
    hb_blob_destroy(blob_);
}

std::uint32_t PdfFont::glyphOf(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_, character, &glyph) ? glyph : 0;
}

void PdfFont::use(std::uint32_t glyph, const QString& text)
{
    // A glyph keeps the text it was first given; later calls change nothing.
    used_.try_emplace(glyph, text);
}

QByteArray PdfFont::subset() const
{
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    for (const auto& [glyph, text] : used_)
        hb_set_add(glyphs, glyph);
    // The reader needs outlines and metrics only; shaping is done.
    hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* name : {"GSUB", "GPOS", "GDEF", "kern", "VORG"})
        hb_set_add(dropped, tagOf(name));
    // Without retained ids the subset would renumber its glyphs, and the codes in the content
    // streams would show others.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
    hb_face_t* result = hb_subset_or_fail(face_, input);
    hb_subset_input_destroy(input);
    // If subsetting fails the whole font is embedded: larger, but with the same glyph ids.
    if (!result) {
        unsigned length = 0;
        const char* data = hb_blob_get_data(blob_, &length);
        return QByteArray(data, qsizetype(length));
    }
    hb_blob_t* blob = hb_face_reference_blob(result);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    QByteArray bytes(data, qsizetype(length));
    hb_blob_destroy(blob);
    hb_face_destroy(result);
    return bytes;
}

// Consecutive ids share one bracket: glyphs 3, 4 and 9 with widths 500, 600 and 250 give [3 [500
// 600] 9 [250]].
QByteArray PdfFont::widths() const
{
    QByteArray out("[");
    // Not -1, after which glyph 0 would pass for the next of a run that was never opened.
    std::int64_t run = -2;
    for (const auto& [glyph, text] : used_) {
        if (std::int64_t(glyph) != run + 1) {
            if (run >= 0)
                out.append("] ");
            appendInteger(out, glyph);
            out.append(" [");
        } else {
            out.append(' ');
        }
        appendInteger(out, width(glyph));
        run = glyph;
    }
    if (run >= 0)
        out.append(']');
    out.append(']');
    return out;
}

QByteArray PdfFont::toUnicode() const
{
    QByteArray map("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    std::vector<std::pair<std::uint32_t, const QString*>> mapped;
    for (const auto& [glyph, text] : used_) {
        // A glyph without text, such as the second of a cluster, gets no entry rather than an
        // empty one.
        if (!text.isEmpty())
            mapped.emplace_back(glyph, &text);
    }
    // A bfchar block holds at most 100 entries, so 250 glyphs go out as 100, 100 and 50.
    for (std::size_t from = 0; from < mapped.size(); from += 100) {
        const std::size_t to = std::min(mapped.size(), from + 100);
        appendInteger(map, static_cast<long long>(to - from));
        map.append(" beginbfchar\n");
        for (std::size_t i = from; i < to; ++i) {
            map.append('<');
            appendHex(map, mapped[i].first, 4);
            map.append("> <");
            // In UTF-16 units: an fi ligature maps to 00660069, and a character beyond the first
            // plane to its surrogate pair.
            for (const QChar c : *mapped[i].second)
                appendHex(map, c.unicode(), 4);
            map.append(">\n");
        }
        map.append("endbfchar\n");
    }
    map.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    return map;
}

// Six capitals that tell this subset from another of the same font.
QByteArray PdfFont::subsetTag() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(postScriptName_);
    for (const auto& [glyph, text] : used_)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&glyph), sizeof glyph));
    const QByteArray digest = hash.result();
    QByteArray tag;
    // The letters depend on the name and the glyph ids, not on the texts; a digest byte of 200
    // leaves 18 and gives S.
    for (int i = 0; i < 6; ++i)
        tag.append(char('A' + std::uint8_t(digest[i]) % 26));
    return tag;
}

void PdfFont::write(PdfFile& file, int number) const
{
    // Numbers come first, since the dictionaries refer to objects written after them. The number
    // passed in must have been reserved from the same file.
    const int descendant = file.reserve();
    const int descriptor = file.reserve();
    const int program = file.reserve();
    const int unicode = file.reserve();
    const QByteArray name = subsetTag() + '+' + postScriptName_;

    QByteArray dict = "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [";
    appendInteger(dict, descendant);
    dict.append(" 0 R] /ToUnicode ");
    appendInteger(dict, unicode);
    dict.append(" 0 R >>");
    file.writeObject(number, dict);

    dict = "<< /Type /Font /Subtype /" + QByteArray(cff_ ? "CIDFontType0" : "CIDFontType2") + " /BaseFont /" + name
        + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
    appendInteger(dict, descriptor);
    // /DW 0 gives unlisted glyphs no width; the used ones are all in /W.
    dict.append(" 0 R /DW 0 /W ").append(widths());
    if (!cff_)
        dict.append(" /CIDToGIDMap /Identity");
    dict.append(" >>");
    file.writeObject(descendant, dict);

    hb_blob_t* head = hb_face_reference_table(face_, HB_TAG('h', 'e', 'a', 'd'));
    unsigned headLength = 0;
    const char* headData = hb_blob_get_data(head, &headLength);
    int box[4] = {0, 0, 1000, 1000};
    // The bounding box is four 16-bit values from byte 36 of head up to byte 44; a shorter table
    // leaves the default box.
    if (headLength >= 44) {
        for (int i = 0; i < 4; ++i)
            box[i] = scaled(readInt16(headData + 36 + 2 * i), unitsPerEm_);
    }
    hb_blob_destroy(head);
    hb_font_extents_t extents{};
    hb_font_get_h_extents(font_, &extents);
    hb_position_t capHeight = 0;
    // A font without a recorded cap height passes its ascender for it.
    if (!hb_ot_metrics_get_position(font_, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight))
        capHeight = extents.ascender;
    const float italic = hb_style_get_value(font_, HB_STYLE_TAG_SLANT_ANGLE);

    // 4 marks the font as symbolic; 68 adds the italic bit, 64.
    dict = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray(italic != 0 ? "68" : "4")
        + " /FontBBox [";
    for (int i = 0; i < 4; ++i) {
        appendInteger(dict, box[i]);
        dict.append(i < 3 ? " " : "]");
    }
    dict.append(" /ItalicAngle ");
    appendNumber(dict, italic);
    dict.append(" /Ascent ");
    appendInteger(dict, scaled(extents.ascender, unitsPerEm_));
    dict.append(" /Descent ");
    appendInteger(dict, scaled(extents.descender, unitsPerEm_));
    dict.append(" /CapHeight ");
    appendInteger(dict, scaled(capHeight, unitsPerEm_));
    dict.append(" /StemV 80 ");
    dict.append(cff_ ? "/FontFile3 " : "/FontFile2 ");
    appendInteger(dict, program);
    dict.append(" 0 R >>");
    file.writeObject(descriptor, dict);

    const QByteArray bytes = subset();
    // A FontFile2 stream must state its uncompressed size, so the subset is made before its
    // dictionary.
    QByteArray extra = cff_ ? QByteArray("/Subtype /OpenType") : QByteArray("/Length1 ");
    if (!cff_)
        appendInteger(extra, bytes.size());
    file.writeStream(program, extra, bytes);
    file.writeStream(unicode, {}, toUnicode());
}

}  // namespace report::pdf
