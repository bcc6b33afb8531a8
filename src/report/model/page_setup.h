#pragma once

#include <QPageLayout>
#include <QPageSize>

namespace report {

// Page size, orientation and margins. Lengths in the engine are thousandths
// of an inch ("mils"); the page set-up window shows margins in inches.
struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int leftMargin = 500;
    int rightMargin = 500;
    int topMargin = 500;
    int bottomMargin = 500;

    int paperWidth() const;   // mils, after orientation
    int paperHeight() const;  // mils, after orientation
    int printableWidth() const { return paperWidth() - leftMargin - rightMargin; }
    int printableHeight() const { return paperHeight() - topMargin - bottomMargin; }
};

}  // namespace report
