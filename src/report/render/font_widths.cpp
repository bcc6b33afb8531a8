/*
 * Tells how many leading characters of a text fit a given width in a report font. The first
 * request for a font builds its table of Latin-1 advances, which later requests share. Fitting
 * sums table entries and, on meeting a character without one, measures whole starts of the text
 * through Qt's metrics instead.
 */
#include "report/render/font_widths.h"

#include "report/model/report_object.h"
#include "report/render/report_font.h"

#include <QRawFont>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace report {

const FontWidths& FontWidths::of(const FontSpec& spec)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<FontWidths>> fonts;
    const QString key = fontKey(spec);
    std::lock_guard lock(mutex);
    auto found = fonts.find(key);
    if (found == fonts.end())
        found = fonts.emplace(key, std::unique_ptr<FontWidths>(new FontWidths(spec))).first;
    // Entries are never removed and each sits behind its own unique_ptr, so the reference stays
    // valid after the lock is released.
    return *found->second;
}

FontWidths::FontWidths(const FontSpec& spec) : metrics_(reportFont(spec)), lineSpacing_(metrics_.lineSpacing())
{
    // The face's own advances, read at once: asked one by one through the
    // metrics, 256 characters take milliseconds.
    QString characters;
    for (std::size_t c = 0; c < latin1_.size(); ++c)
        characters += QChar(char16_t(c));
    const QRawFont face = QRawFont::fromFont(reportFont(spec));
    const QList<quint32> glyphs = face.glyphIndexesForString(characters);
    const QList<QPointF> advances = face.advancesForGlyphIndexes(glyphs);
    for (std::size_t c = 0; c < latin1_.size(); ++c) {
        const auto i = qsizetype(c);
        // Glyph 0 stands for a character the face lacks; its width says nothing about the fallback
        // font that will draw it, so it counts as unknown.
        latin1_[c] = i < glyphs.size() && i < advances.size() && glyphs[i] != 0 ? float(advances[i].x()) : kUnknown;
    }
}

qsizetype FontWidths::fitting(QStringView text, double room) const
{
    double sum = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const float advance = c < latin1_.size() ? latin1_[c] : kUnknown;
        if (advance == kUnknown)
            break;
        sum += advance;
        // With advances 60, 70 and 50 and room for 140, the sum reaches 180 at the third character
        // and 2 is returned.
        if (sum > room)
            return i;
    }
    if (i == text.size())
        return i;
    // The longest start that fits, never ending inside a surrogate pair.
    std::vector<qsizetype> ends;
    for (qsizetype end = 1; end <= text.size(); ++end) {
        if (end == text.size() || !text[end].isLowSurrogate())
            ends.push_back(end);
    }
    qsizetype fit = 0;
    std::size_t low = 0;
    std::size_t high = ends.size();
    // The search counts on a longer start being no narrower than a shorter one; fit stays 0 when
    // not even the first character fits.
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (metrics_.horizontalAdvance(text.first(ends[middle]).toString()) <= room) {
            fit = ends[middle];
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return fit;
}

}  // namespace report
