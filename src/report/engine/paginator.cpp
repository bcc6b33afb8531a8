/*
 * Turns a stream of rows into pages by working through a queue of steps. When the queue is empty,
 * readRow() takes one row and queues the sections it calls for; run() then places the section of
 * the front step. If the page is full, place() closes it and returns false, the step stays queued,
 * and the next nextPage() call retries it on a fresh page. Headers and details draw from current_,
 * group and report footers from previous_, and the page footer from the row lastPlaced_ points to.
 */
#include "report/engine/paginator.h"

#include "report/engine/formula_set.h"
#include "report/engine/report_scope.h"
#include "report/engine/row_stream.h"
#include "report/engine/totals.h"
#include "report/model/report_definition.h"
#include "report/render/font_widths.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Two nulls match, so consecutive rows with a null key share a group, while a null next to a value
// starts a new one.
bool sameGroupValue(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return compareValues(a, b) == 0;
}

}  // namespace

// plan() uses formulas_ and across_, so both must stay declared, and thereby initialized, ahead of
// the section plans.
Paginator::Paginator(const ReportDefinition& definition, const FormulaSet& formulas, ReportScope& scope,
                     Totals& totals, RowStream& rows, SubreportDrawer subreports)
    : definition_(definition), formulas_(formulas), scope_(scope), totals_(totals), rows_(rows),
      subreports_(std::move(subreports)), across_(definition), reportHeader_(plan(definition.reportHeader)),
      pageHeader_(plan(definition.pageHeader)), detail_(plan(definition.detail)),
      pageFooter_(plan(definition.pageFooter, false)), reportFooter_(plan(definition.reportFooter))
{
    for (const GroupDefinition& group : definition.groups) {
        groupHeaders_.push_back(plan(group.header));
        groupFooters_.push_back(plan(group.footer));
    }
}

Paginator::SectionPlan Paginator::plan(const Section& section, bool mayGrow) const
{
    SectionPlan plan{&section, formulas_.sectionCondition(section), {}};
    for (const ReportObject& o : section.objects) {
        ObjectPlan object;
        object.object = &o;
        object.placed = across_.place(o.rect, 0);
        if (o.kind == ReportObject::Kind::Field) {
            object.formula = formulas_.objectFormula(o);
            object.needsPageCount = object.formula && formulas_.needsPageCount(*object.formula);
            object.format = ValueFormat(o.format, o.blankWhenZero);
        }
        if (o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::Field) {
            object.font = &FontWidths::of(o.font);
            // A page count is known only once every page is laid out.
            object.grows = o.canGrow && mayGrow && !object.needsPageCount;
        }
        if (o.kind == ReportObject::Kind::Text) {
            if (object.grows) {
                // A label's text does not depend on the row, so it is wrapped once here. One that
                // cannot grow gets a single line, which draw() takes with front().
                for (const QString& line : wrapToBox(o.text, *object.font, object.placed.width()))
                    object.label.push_back(fitToBox(line, *object.font, object.placed.width(), false));
            } else {
                object.label.push_back(fitToBox(o.text, *object.font, object.placed.width(), false));
            }
        }
        plan.grows = plan.grows || object.grows;
        plan.objects.push_back(std::move(object));
    }
    return plan;
}

std::unique_ptr<Page> Paginator::nextPage()
{
    // closePage() fills finished_, which ends the loop and leaves the remaining steps for the next
    // call. complete_ is already true when the last page is returned; a further call gives
    // nullptr.
    while (!complete_ && !finished_) {
        if (steps_.empty())
            readRow();
        if (run(steps_.front()))
            steps_.pop_front();
    }
    return std::move(finished_);
}

void Paginator::readRow()
{
    const int groups = int(definition_.groups.size());
    Row row = std::move(spare_);  // the row before last lends its storage
    if (exhausted_ || !rows_.next(row)) {
        exhausted_ = true;
        if (!started_) {
            // No row at all: the sections show their fields empty.
            current_.assign(std::size_t(formulas_.fields().size()), Value());
            steps_.push_back({Step::Kind::ReportHeader});
        }
        if (started_) {
            for (int g = groups - 1; g >= 0; --g)
                steps_.push_back({Step::Kind::GroupFooter, g});
        }
        // Comes before previous_ is overwritten, since lastPlaced_ may point at it. The copy then
        // lets the closing footers, which read previous_, see the final row.
        keepLastPlaced(false);
        previous_ = current_;
        steps_.push_back({Step::Kind::ReportFooter});
        steps_.push_back({Step::Kind::End});
        started_ = true;
        return;
    }
    keepLastPlaced(true);
    // The queue is empty whenever a row is read, so no waiting step still needs the rows being
    // replaced.
    spare_ = std::move(previous_);
    previous_ = std::move(current_);
    current_ = std::move(row);
    scope_.layOutRow(current_);
    std::vector<Value> values = std::move(spareGroupValues_);
    values.clear();
    for (int g = 0; g < groups; ++g)
        values.push_back(evaluate(*formulas_.groupKey(g), current_, scope_));
    // The outermost level whose value differs; it and every level inside it close and reopen.
    // Going from (A, 1, x) to (A, 2, x) gives changed = 1: footers 2 and 1, headers 1 and 2, then
    // the detail, although x itself stayed the same.
    int changed = 0;
    if (!started_) {
        steps_.push_back({Step::Kind::ReportHeader});
    } else {
        while (changed < groups && sameGroupValue(values[std::size_t(changed)], groupValues_[std::size_t(changed)]))
            ++changed;
        for (int g = groups - 1; g >= changed; --g)
            steps_.push_back({Step::Kind::GroupFooter, g});
    }
    for (int g = changed; g < groups; ++g)
        steps_.push_back({Step::Kind::GroupHeader, g});
    steps_.push_back({Step::Kind::Detail});
    spareGroupValues_ = std::move(groupValues_);
    groupValues_ = std::move(values);
    started_ = true;
}

// lastPlaced_ must keep naming the same values while the rows move on. A row about to be lost from
// previous_ is copied to placedKept_; one moving from current_ to previous_ only needs the pointer
// to follow.
void Paginator::keepLastPlaced(bool currentBecomesPrevious)
{
    if (lastPlaced_ == &previous_) {
        placedKept_ = previous_;
        lastPlaced_ = &placedKept_;
    } else if (currentBecomesPrevious && lastPlaced_ == &current_) {
        lastPlaced_ = &previous_;
    }
}

bool Paginator::run(Step& step)
{
    switch (step.kind) {
    case Step::Kind::ReportHeader:
        return place(reportHeader_, current_);
    case Step::Kind::GroupHeader: {
        const auto& group = definition_.groups[std::size_t(step.group)];
        // The break is asked for once per step, not again on a retry. If the header is hidden, the
        // request stays pending for the next section shown.
        if (!step.prepared && group.newPage && bodyPlaced_)
            breakPending_ = true;
        step.prepared = true;
        if (!place(groupHeaders_[std::size_t(step.group)], current_))
            return false;
        recordGroupStart(step.group);
        return true;
    }
    case Step::Kind::Detail: {
        // A row counts in the totals of the page it is drawn on; a hidden
        // detail still counts.
        const auto count = [this] {
            ++scope_.recordNumber;
            totals_.add(current_, scope_);
        };
        if (!isShown(detail_, current_)) {
            count();
            return true;
        }
        return place(detail_, current_, count);
    }
    case Step::Kind::GroupFooter:
        if (!place(groupFooters_[std::size_t(step.group)], previous_))
            return false;
        // Reset only once the footer is placed, because a footer that has to wait for the next
        // page still needs its group's totals.
        totals_.resetGroup(step.group + 1);
        return true;
    case Step::Kind::ReportFooter:
        return place(reportFooter_, previous_);
    case Step::Kind::End:
        // No section was shown, so a page is opened here: even an empty report yields one, and
        // closePage() needs it.
        if (!page_)
            openPage(previous_);
        closePage();
        complete_ = true;
        return true;
    }
    return true;
}

bool Paginator::isShown(const SectionPlan& plan, const Row& row) const
{
    if (plan.section->height <= 0)
        return false;
    return !plan.condition || selects(plan.condition, row, scope_);
}

bool Paginator::place(const SectionPlan& plan, const Row& row)
{
    return place(plan, row, [] {});
}

template <class OnPlace>
bool Paginator::place(const SectionPlan& plan, const Row& row, OnPlace onPlace)
{
    if (!isShown(plan, row))
        return true;
    const Section& section = *plan.section;
    // The bodyPlaced_ tests stop a section taller than a page from closing pages forever: on a
    // fresh page it is placed whatever its height. With footerTop_ at 10000 and y_ at 9000, a
    // height of 1000 still fits and 1001 does not.
    if (page_ && (breakPending_ || (section.newPageBefore && bodyPlaced_)
                  || (bodyPlaced_ && y_ + height(plan, row) > footerTop_))) {
        breakPending_ = false;
        closePage();
        return false;
    }
    if (!page_)
        openPage(row);
    breakPending_ = false;
    // Runs after openPage() has reset the page totals and before draw(), so a detail counts on its
    // own page and its fields see totals that include it. A section sent to the next page has not
    // been counted yet.
    onPlace();
    y_ += draw(plan, row, y_);
    bodyPlaced_ = true;
    // Keeps the address, so the row passed in must be a member such as current_ or previous_, not
    // a temporary.
    lastPlaced_ = &row;
    // Acted on when another section is shown, so a break after the last section adds no blank
    // page.
    if (section.newPageAfter)
        breakPending_ = true;
    return true;
}

void Paginator::openPage(const Row& row)
{
    page_ = std::make_unique<Page>();
    page_->items.reserve(itemsPerPage_);
    page_->number = ++scope_.pageNumber;
    totals_.resetPage();
    y_ = definition_.page.topMargin;
    // The footer's height is set aside even when its condition hides it. Paper 11000 high with a
    // bottom margin of 500 and a footer of 300 leaves the body down to 10200.
    footerTop_ = definition_.page.paperHeight() - definition_.page.bottomMargin - definition_.pageFooter.height;
    bodyPlaced_ = false;
    lastPlaced_ = &row;
    if (isShown(pageHeader_, row))
        y_ += draw(pageHeader_, row, y_);
}

void Paginator::closePage()
{
    if (isShown(pageFooter_, *lastPlaced_))
        draw(pageFooter_, *lastPlaced_, footerTop_);
    itemsPerPage_ = std::max(itemsPerPage_, page_->items.size());
    finished_ = std::move(page_);
}

void Paginator::recordGroupStart(int level)
{
    if (!page_)
        return;
    GroupStart start{level, {}};
    // Items with empty text, such as a page count still to be filled in, are passed over; if none
    // has text, the caption stays empty.
    for (std::size_t i = sectionStart_; i < page_->items.size(); ++i) {
        if (page_->items[i].kind == DrawItem::Kind::Text && !page_->items[i].text.isEmpty()) {
            start.caption = page_->items[i].text;
            break;
        }
    }
    page_->groups.push_back(std::move(start));
}

int Paginator::height(const SectionPlan& plan, const Row& row)
{
    return plan.section->height + (plan.grows ? wrapGrowing(plan, row) : 0);
}

// Fills grownLines_ and grownBy_, which every section shares, so they hold good only until the
// next section is wrapped. The first line is already part of the designed height: three lines with
// a step of 167 grow the section by 334.
int Paginator::wrapGrowing(const SectionPlan& plan, const Row& row)
{
    grownLines_.resize(plan.objects.size());
    grownBy_.assign(plan.objects.size(), 0);
    int most = 0;
    for (std::size_t i = 0; i < plan.objects.size(); ++i) {
        const ObjectPlan& p = plan.objects[i];
        std::vector<BoxLine>& lines = grownLines_[i];
        lines.clear();
        if (!p.grows)
            continue;
        if (p.object->kind == ReportObject::Kind::Text) {
            lines = p.label;
        } else if (p.formula) {
            bool figure = false;
            const int room = p.placed.width();
            for (const QString& line : wrapToBox(fieldText(p, row, figure), *p.font, room))
                lines.push_back(fitToBox(line, *p.font, room, figure));
        }
        grownBy_[i] = int(lines.size() - 1) * lineStep(p);
        most = std::max(most, grownBy_[i]);
    }
    return most;
}

int Paginator::lineStep(const ObjectPlan& p)
{
    // Whole mils, never less than the font's spacing: lines never touch.
    return int(std::ceil(p.font->lineSpacing()));
}

// Reads grownBy_ as wrapGrowing() left it for this same section. The largest growth counts, not
// the sum: neighbours growing by 167 and 334 move what lies below both by 334.
int Paginator::shiftAt(const SectionPlan& plan, std::size_t object, int y) const
{
    int shift = 0;
    for (std::size_t j = 0; j < plan.objects.size(); ++j) {
        const QRect& grower = plan.objects[j].object->rect;
        if (j != object && grownBy_[j] > 0 && grower.y() + grower.height() <= y)
            shift = std::max(shift, grownBy_[j]);
    }
    return shift;
}

QString Paginator::fieldText(const ObjectPlan& p, const Row& row, bool& figure) const
{
    Value held;
    // The result may refer to held, which therefore has to live until the text is formatted.
    const Value& value = evaluate(*p.formula, row, scope_, held);
    figure = isFigure(value, *p.object);
    return p.format.text(value);
}

void Paginator::addText(const ObjectPlan& p, const QRect& rect, const BoxLine& line)
{
    DrawItem& item = page_->items.emplace_back();
    item.rect = rect;
    item.object = p.object;
    item.text = line.text;
    item.fit = line.fit;
}

int Paginator::draw(const SectionPlan& plan, const Row& row, int top)
{
    sectionStart_ = page_->items.size();
    // Wrapped here even if height() did so before: on a fresh page height() is not called and the
    // page header has used the same buffers, and onPlace may have changed totals the fields show.
    const int grown = plan.grows ? wrapGrowing(plan, row) : 0;
    std::shared_ptr<const Row> snapshot;
    for (std::size_t i = 0; i < plan.objects.size(); ++i) {
        const ObjectPlan& p = plan.objects[i];
        const ReportObject& o = *p.object;
        const int shift = grown > 0 ? shiftAt(plan, i, o.rect.y()) : 0;
        const QRect rect = p.placed.translated(0, top + shift);
        if (p.grows) {
            const std::vector<BoxLine>& lines = grownLines_[i];
            for (std::size_t line = 0; line < lines.size(); ++line)
                addText(p, rect.translated(0, int(line) * lineStep(p)), lines[line]);
            continue;
        }
        switch (o.kind) {
        case ReportObject::Kind::Subreport: {
            std::vector<Value> links;
            for (const NodePtr& link : formulas_.subreportLinks(o))
                links.push_back(evaluate(*link, row, scope_));
            subreports_(o, links, across_.place(o.rect.topLeft(), top + shift), page_->items);
            break;
        }
        case ReportObject::Kind::Line:
        case ReportObject::Kind::Box: {
            DrawItem& item = page_->items.emplace_back();
            item.kind = o.kind == ReportObject::Kind::Line ? DrawItem::Kind::Line : DrawItem::Kind::Box;
            item.rect = rect;
            item.object = &o;
            // Reaching below a growing field, it stretches with the section.
            if (grown > 0) {
                const int bottom = o.kind == ReportObject::Kind::Line ? o.rect.bottom() : o.rect.y() + o.rect.height();
                // The top has moved by shift already, so the bottom gets only the difference. A
                // box from 0 to 500 around a field that ends at 200 and grows by 334 keeps its top
                // and stretches by 334; a box wholly below the field moves by 334 and keeps its
                // height.
                item.rect.setBottom(item.rect.bottom() + shiftAt(plan, i, bottom) - shift);
            }
            break;
        }
        case ReportObject::Kind::Text:
            addText(p, rect, p.label.front());
            break;
        case ReportObject::Kind::Field: {
            if (!p.formula) {
                addText(p, rect, {});
                break;
            }
            if (p.needsPageCount) {
                DrawItem& item = page_->items.emplace_back();
                item.rect = rect;
                item.object = &o;
                // The text is worked out after the rows have moved on, so the item keeps a copy of
                // the row and its page number. One copy serves all such fields of the section.
                if (!snapshot)
                    snapshot = std::make_shared<const Row>(row);
                item.deferred = p.formula;
                item.deferredRow = snapshot;
                item.deferredPage = page_->number;
                break;
            }
            bool figure = false;
            const QString text = fieldText(p, row, figure);
            addText(p, rect, fitToBox(text, *p.font, rect.width(), figure));
            break;
        }
        }
    }
    return plan.section->height + grown;
}

}  // namespace report
