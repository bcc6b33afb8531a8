#pragma once

#include "report/engine/box_text.h"
#include "report/engine/horizontal_fit.h"
#include "report/formula/evaluator.h"
#include "report/render/draw_list.h"
#include "report/render/value_format.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class FontWidths;
class FormulaSet;
class ReportScope;
class RowStream;
class Totals;
struct ReportDefinition;
struct ReportObject;
struct Section;

// Lays a report out page by page, reading rows only as far as the page in
// hand needs: a section's height follows from its own row, so a page is
// done as soon as its rows are read. Group footers see the last row of
// their group and the totals up to it; headers and details see their own
// row.
class Paginator {
public:
    // Draws a subreport object at `origin` for the values of its links.
    using SubreportDrawer = std::function<void(const ReportObject& object, const std::vector<Value>& links,
                                               const QPoint& origin, std::vector<DrawItem>& out)>;

    Paginator(const ReportDefinition& definition, const FormulaSet& formulas, ReportScope& scope,
              Totals& totals, RowStream& rows, SubreportDrawer subreports);

    // Lays out the next page; nullptr once the report is complete.
    std::unique_ptr<Page> nextPage();
    bool isComplete() const { return complete_; }

private:
    struct Step {
        enum class Kind { ReportHeader, GroupHeader, Detail, GroupFooter, ReportFooter, End };
        Kind kind;
        int group = 0;  // 0-based, for group headers and footers
        bool prepared = false;
    };

    // What drawing an object takes, looked up once per run rather than
    // once per row.
    struct ObjectPlan {
        const ReportObject* object = nullptr;
        QRect placed;  // across the page, its section's top at 0
        const Node* formula = nullptr;
        bool needsPageCount = false;
        ValueFormat format{QString(), false};
        // Text and field: the font's widths, and whether the text wraps and
        // grows the section rather than being cut at the box's edge.
        const FontWidths* font = nullptr;
        bool grows = false;
        // A label's lines as its box shows them.
        std::vector<BoxLine> label;
    };
    struct SectionPlan {
        const Section* section = nullptr;
        const Node* condition = nullptr;
        std::vector<ObjectPlan> objects;
        bool grows = false;
    };
    // `mayGrow`: false for the page footer, whose place is fixed.
    SectionPlan plan(const Section& section, bool mayGrow = true) const;

    void readRow();
    // Keeps the last placed row's values before previous_ is overwritten
    // and, when `currentBecomesPrevious`, current_ moves into it.
    void keepLastPlaced(bool currentBecomesPrevious);
    // Runs one step; false when the page filled first and the step waits.
    bool run(Step& step);
    bool isShown(const SectionPlan& section, const Row& row) const;
    // Places the section, on a new page when it does not fit; false when the
    // page closed first. onPlace runs once the section has its page.
    template <class OnPlace>
    bool place(const SectionPlan& section, const Row& row, OnPlace onPlace);
    bool place(const SectionPlan& section, const Row& row);
    void openPage(const Row& row);
    void closePage();
    // Draws the section with its top at `top`; returns its height, grown
    // by the fields that wrap.
    int draw(const SectionPlan& section, const Row& row, int top);
    // The section's height for the row, before it is drawn.
    int height(const SectionPlan& section, const Row& row);
    // The lines of the growing objects, and what each grows by.
    int wrapGrowing(const SectionPlan& section, const Row& row);
    // How far a growing object above `y` (designed, in its section) moves it down.
    int shiftAt(const SectionPlan& section, std::size_t object, int y) const;
    // From one wrapped line's top to the next.
    static int lineStep(const ObjectPlan& object);
    QString fieldText(const ObjectPlan& object, const Row& row, bool& figure) const;
    void addText(const ObjectPlan& object, const QRect& rect, const BoxLine& line);
    void recordGroupStart(int level);

    const ReportDefinition& definition_;
    const FormulaSet& formulas_;
    ReportScope& scope_;
    Totals& totals_;
    RowStream& rows_;
    SubreportDrawer subreports_;
    HorizontalFit across_;
    SectionPlan reportHeader_;
    SectionPlan pageHeader_;
    SectionPlan detail_;
    SectionPlan pageFooter_;
    SectionPlan reportFooter_;
    std::vector<SectionPlan> groupHeaders_;
    std::vector<SectionPlan> groupFooters_;

    std::deque<Step> steps_;
    Row current_;
    Row previous_;
    // The row of the latest section placed (current_, previous_ or, once
    // rows move on, placedKept_), for the page footer.
    const Row* lastPlaced_ = nullptr;
    Row placedKept_;
    std::vector<Value> groupValues_;
    // Storage kept for the next row read.
    Row spare_;
    std::vector<Value> spareGroupValues_;
    bool started_ = false;
    bool exhausted_ = false;
    bool complete_ = false;

    std::unique_ptr<Page> page_;
    std::unique_ptr<Page> finished_;
    int y_ = 0;
    int footerTop_ = 0;
    bool bodyPlaced_ = false;
    bool breakPending_ = false;
    std::size_t sectionStart_ = 0;
    // For the section being drawn: each growing object's lines and how far
    // it grows.
    std::vector<std::vector<BoxLine>> grownLines_;
    std::vector<int> grownBy_;
    std::size_t itemsPerPage_ = 64;
};

}  // namespace report
