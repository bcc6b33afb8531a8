/*
 * Turns a page size and orientation into paper width and height in mils, swapping the two sides
 * for landscape.
 */
#include "report/model/page_setup.h"

#include <QSizeF>

namespace report {

namespace {

QSizeF paperInches(QPageSize::PageSizeId size)
{
    return QPageSize(size).size(QPageSize::Inch);
}

}  // namespace

int PageSetup::paperWidth() const
{
    const QSizeF s = paperInches(size);
    const double w = orientation == QPageLayout::Portrait ? s.width() : s.height();
    // Adding 0.5 rounds to the nearest mil; the cast alone truncates.
    return int(w * 1000 + 0.5);
}

int PageSetup::paperHeight() const
{
    const QSizeF s = paperInches(size);
    const double h = orientation == QPageLayout::Portrait ? s.height() : s.width();
    return int(h * 1000 + 0.5);
}

}  // namespace report
