#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class QRawFont;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace report::pdf {

class PdfFile;

// One font face as the PDF embeds it: shaped through HarfBuzz, written as a
// subset that keeps the glyph ids (Identity-H), with a ToUnicode map so its
// text can be searched and copied. Shaping and widths may be asked from
// any thread; use() and write() belong to whichever thread writes the file at
// the time (one at a time).
class PdfFont {
public:
    // `resource` names the font in content streams ("F1").
    PdfFont(const QRawFont& raw, QByteArray resource);
    ~PdfFont();
    PdfFont(const PdfFont&) = delete;
    PdfFont& operator=(const PdfFont&) = delete;

    const QByteArray& resource() const { return resource_; }
    hb_font_t* harfBuzz() const { return font_; }
    unsigned unitsPerEm() const { return unitsPerEm_; }
    // The glyph's advance in thousandths of the font size, as /W gives it.
    int width(std::uint32_t glyph) const { return glyph < widths_.size() ? widths_[glyph] : 0; }
    // 0 when the font has no glyph for the character.
    std::uint32_t glyphOf(char32_t character) const;

    // Records that the file shows `glyph`; `text` is what it stands for
    // (the first text recorded for a glyph stays).
    void use(std::uint32_t glyph, const QString& text);
    bool isUsed() const { return !used_.empty(); }
    // Writes the font's objects; `number` is the Type0 font's object.
    void write(PdfFile& file, int number) const;

private:
    QByteArray subset() const;
    QByteArray widths() const;
    QByteArray toUnicode() const;
    QByteArray subsetTag() const;

    QByteArray resource_;
    QByteArray postScriptName_;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
    unsigned unitsPerEm_ = 1000;
    bool cff_ = false;
    std::vector<std::int16_t> widths_;
    std::map<std::uint32_t, QString> used_;
};

}  // namespace report::pdf
