#include "report/engine/box_text.h"

#include "report/formula/value.h"
#include "report/model/report_object.h"
#include "report/render/font_widths.h"

namespace report {

namespace {

// A code or a number held as text (an item code, a document number): cut,
// it too reads as another.
bool readsAsFigure(QStringView text)
{
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!QStringView(u"-/.,: ").contains(c))
            return false;
    }
    return digit;
}

}  // namespace

BoxLine fitToBox(const QString& text, const FontWidths& font, int room, bool figure)
{
    const qsizetype fits = font.fitting(text, room);
    if (fits == text.size())
        return {text, DrawItem::Fit::Whole};
    if (figure || readsAsFigure(text)) {
        static const QString hashes(200, u'#');
        return {hashes.first(font.fitting(hashes, room)), DrawItem::Fit::TooWide};
    }
    return {text.first(fits), DrawItem::Fit::Cut};
}

bool isFigure(const Value& value, const ReportObject& field)
{
    const Value::Type type = value.type();
    return type == Value::Type::Number || type == Value::Type::Date || type == Value::Type::DateTime
        || !field.format.isEmpty();
}

std::vector<QString> wrapToBox(const QString& text, const FontWidths& font, int room)
{
    std::vector<QString> lines;
    for (const QStringView paragraph : QStringView(text).split(u'\n')) {
        QStringView rest = paragraph;
        do {
            qsizetype fits = font.fitting(rest, room);
            if (fits == 0) {
                // A box too narrow for one character: the rest is one line, cut.
                lines.push_back(rest.toString());
                break;
            }
            if (fits < rest.size()) {
                // Back to the last blank that fits, which stays on this line.
                const qsizetype blank = rest.first(fits + 1).lastIndexOf(u' ');
                if (blank > 0)
                    fits = blank + 1;
            }
            lines.push_back(rest.first(fits).trimmed().toString());
            rest = rest.sliced(fits);
            while (!rest.isEmpty() && rest[0] == u' ')
                rest = rest.sliced(1);
        } while (!rest.isEmpty());
    }
    return lines;
}

}  // namespace report
