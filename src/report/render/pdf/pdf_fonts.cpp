/*
 * Hands out the font faces of one PDF, making each at its first request and returning the same
 * object afterwards. face() looks a report font up by its key and gets the embedded font through
 * fontLocked(), which font() also uses, so both share one store under one mutex. The maps own
 * their entries by pointer, so a reference handed out stays valid as long as the PdfFonts lives.
 */
#include "report/render/pdf/pdf_fonts.h"

#include "report/model/report_object.h"
#include "report/render/pdf/pdf_font.h"
#include "report/render/report_font.h"

#include <QFontMetricsF>
#include <QRawFont>

namespace report::pdf {

namespace {

QString faceKey(const QRawFont& raw)
{
    return QStringLiteral("%1|%2|%3|%4").arg(raw.familyName(), raw.styleName()).arg(raw.weight()).arg(int(raw.style()));
}

}  // namespace

PdfFonts::PdfFonts() = default;

PdfFonts::~PdfFonts() = default;

const FontFace& PdfFonts::face(const FontSpec& spec)
{
    std::lock_guard lock(mutex_);
    const QString key = fontKey(spec);
    auto found = faces_.find(key);
    if (found != faces_.end())
        return *found->second;
    auto face = std::make_unique<FontFace>();
    face->qfont = reportFont(spec);
    face->size = face->qfont.pixelSize();
    const QFontMetricsF metrics(face->qfont);
    face->ascent = metrics.ascent();
    face->height = metrics.height();
    face->underlinePosition = metrics.underlinePos();
    face->lineWidth = metrics.lineWidth();
    // The mutex is held already and cannot be locked twice by one thread, so this must not go
    // through font().
    face->font = &fontLocked(QRawFont::fromFont(face->qfont));
    return *faces_.emplace(key, std::move(face)).first->second;
}

PdfFont& PdfFonts::font(const QRawFont& raw)
{
    std::lock_guard lock(mutex_);
    return fontLocked(raw);
}

PdfFont& PdfFonts::fontLocked(const QRawFont& raw)
{
    // The key leaves out the pixel size, so one face at 10 and at 12 pixels shares a PdfFont.
    const QString key = faceKey(raw);
    auto found = byName_.find(key);
    if (found == byName_.end()) {
        auto font = std::make_unique<PdfFont>(raw, "F" + QByteArray::number(qsizetype(order_.size() + 1)));
        order_.push_back(font.get());
        found = byName_.emplace(key, std::move(font)).first;
    }
    return *found->second;
}

std::vector<PdfFont*> PdfFonts::all() const
{
    std::lock_guard lock(mutex_);
    return order_;
}

}  // namespace report::pdf
