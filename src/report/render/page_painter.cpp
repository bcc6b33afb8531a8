/*
 * Draws a page's items in list order through QPainter, fetching each text from the document at
 * paint time so that page counts can be filled in. Font and metrics carry over from one text to
 * the next and change only when the font differs. The painter's state is saved first and restored
 * at the end.
 */
#include "report/render/page_painter.h"

#include "report/engine/report_document.h"
#include "report/render/draw_list.h"
#include "report/render/report_font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <optional>

namespace report {

namespace {

bool sameFont(const FontSpec& a, const FontSpec& b)
{
    return a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
        && a.family == b.family;
}

}  // namespace

void paintPage(QPainter& painter, ReportDocument& document, const Page& page, bool complete)
{
    const auto pageCount = complete ? ReportDocument::PageCount::Wait : ReportDocument::PageCount::Pending;
    painter.save();
    const FontSpec* font = nullptr;
    std::optional<QFontMetricsF> metrics;
    for (const DrawItem& item : page.items) {
        switch (item.kind) {
        case DrawItem::Kind::Text: {
            const QString text = document.text(item, pageCount);
            if (text.isEmpty())
                break;
            if (!font || !sameFont(*font, item.object->font)) {
                painter.setFont(reportFont(item.object->font));
                metrics.emplace(painter.font());
                font = &item.object->font;
            }
            painter.setPen(Qt::black);
            // Drawn at its baseline rather than laid out in a clipped box:
            // the same place, at a fraction of the cost on a long report.
            const Qt::Alignment align = item.object->alignment;
            qreal x = item.rect.left();
            if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
                // Negative for a text wider than its box: right-aligned it then starts left of the
                // box, centred it sticks out equally on both sides.
                const qreal room = item.rect.width() - metrics->horizontalAdvance(text);
                x += align & Qt::AlignRight ? room : room / 2;
            }
            const qreal y = item.rect.top() + (item.rect.height() - metrics->height()) / 2 + metrics->ascent();
            painter.drawText(QPointF(x, y), text);
            break;
        }
        case DrawItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.object->penWidth));
            // QRect's bottomRight() lies one short of left + width and top + height; without the
            // added point a line of height 0 would slant upwards.
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight() + QPoint(1, 1));
            break;
        case DrawItem::Kind::Box:
            painter.setPen(QPen(Qt::black, item.object->penWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        }
    }
    painter.restore();
}

}  // namespace report
