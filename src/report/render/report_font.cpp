/*
 * Turns a FontSpec into the QFont to draw with and into a text key that tells such fonts apart.
 */
#include "report/render/report_font.h"

#include "report/model/report_object.h"

#include <algorithm>
#include <cmath>

namespace report {

QFont reportFont(const FontSpec& spec)
{
    QFont font(spec.family);
    // Mils from points: 12 pt give 166.67, rounded to 167. QFont refuses sizes below 1.
    font.setPixelSize(std::max(1, int(std::lround(spec.pointSize * 1000.0 / 72.0))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

QString fontKey(const FontSpec& spec)
{
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(spec.family)
        .arg(spec.pointSize)
        .arg(int(spec.bold))
        .arg(int(spec.italic))
        .arg(int(spec.underline));
}

}  // namespace report
