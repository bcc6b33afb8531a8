#pragma once

#include "report/formula/evaluator.h"
#include "report/model/report_object.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace report {

struct Node;

// What one page draws, in mils from the paper's top-left corner. The same
// list feeds the screen, the printer and PDF, and tests read its texts.
// Font, alignment, pen and format come from the report object drawn, which
// lives as long as the run that laid the page out.
struct DrawItem {
    enum class Kind : std::uint8_t { Text, Line, Box };
    // How a text met its box: whole, cut at the box's edge, or a figure too
    // wide for it, drawn as '#' across the box (a figure cut would read as
    // another figure).
    enum class Fit : std::uint8_t { Whole, Cut, TooWide };

    // In this order the item packs into 80 bytes: a long report keeps
    // hundreds of thousands of them.
    QRect rect;
    Kind kind = Kind::Text;
    Fit fit = Fit::Whole;
    // A field that shows the page count is computed once the count is known.
    int deferredPage = 0;
    QString text;
    const ReportObject* object = nullptr;
    const Node* deferred = nullptr;
    std::shared_ptr<const Row> deferredRow;
};
static_assert(sizeof(void*) != 8 || sizeof(DrawItem) <= 80);

// A group that starts on a page, for the viewer's group tree.
struct GroupStart {
    int level = 0;  // 0 for the outermost group
    QString caption;
};

struct Page {
    int number = 0;
    std::vector<DrawItem> items;
    std::vector<GroupStart> groups;
};

}  // namespace report
