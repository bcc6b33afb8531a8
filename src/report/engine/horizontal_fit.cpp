/*
 * Maps designed coordinates to page coordinates. The constructor finds the rightmost edge over the
 * report's sections, group headers and footers included, and both place() overloads send
 * horizontal positions through x(), which shrinks them when that edge passes the printable width.
 * Vertical positions are only moved down by the section's top.
 */
#include "report/engine/horizontal_fit.h"

#include "report/model/report_definition.h"

#include <algorithm>
#include <cstdint>

namespace report {

namespace {

int rightEdge(const Section& section)
{
    int right = 0;
    for (const ReportObject& o : section.objects) {
        // A line's rectangle runs from point to point: it ends at its right(),
        // where a box of that width would end a mil further on.
        if (o.kind == ReportObject::Kind::Line)
            right = std::max({right, o.rect.left(), o.rect.right()});
        else
            right = std::max({right, o.rect.x(), o.rect.x() + o.rect.width()});
    }
    return right;
}

}  // namespace

HorizontalFit::HorizontalFit(const ReportDefinition& definition)
    : left_(definition.page.leftMargin), printable_(std::max(0, definition.page.printableWidth()))
{
    for (const Section* section : {&definition.reportHeader, &definition.pageHeader, &definition.detail,
                                   &definition.pageFooter, &definition.reportFooter})
        contentRight_ = std::max(contentRight_, rightEdge(*section));
    for (const GroupDefinition& group : definition.groups)
        contentRight_ = std::max({contentRight_, rightEdge(group.header), rightEdge(group.footer)});
}

int HorizontalFit::x(int designed) const
{
    if (contentRight_ <= printable_)
        return left_ + designed;
    // contentRight_ exceeds printable_ here, so the divisor is above zero. With 7500 printable and
    // 10000 of content, 5000 lands 3750 past the margin.
    return left_ + int(std::int64_t(designed) * printable_ / contentRight_);
}

QRect HorizontalFit::place(const QRect& designed, int top) const
{
    const int from = x(designed.x());
    // The width is the distance between two mapped edges, so boxes that touch in the design still
    // touch after rounding.
    return QRect(from, designed.y() + top, x(designed.x() + designed.width()) - from, designed.height());
}

QPoint HorizontalFit::place(const QPoint& designed, int top) const
{
    return QPoint(x(designed.x()), designed.y() + top);
}

}  // namespace report
