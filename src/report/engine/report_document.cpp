/*
 * Runs a report definition against a database and lays out its pages as they are asked for.
 * refresh() builds a Run, in which rows pass from the reader to the paginator with formulas,
 * parameters and totals sharing one scope, and lays out the first page. layOutThrough() pulls
 * further pages for page(), pageCount() and layOutMore(), while forEachPage() pulls them itself
 * and does not keep them. Items whose value is deferred are evaluated in text(), against the same
 * scope. The caller's settings stay in the document and go into each new Run.
 */
#include "report/engine/report_document.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "report/engine/box_text.h"
#include "report/engine/data_reader.h"
#include "report/engine/formula_set.h"
#include "report/engine/paginator.h"
#include "report/engine/parameter_values.h"
#include "report/engine/report_scope.h"
#include "report/engine/row_stream.h"
#include "report/engine/totals.h"
#include "report/model/report_reader.h"
#include "report/render/font_widths.h"
#include "report/render/value_format.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <map>

namespace report {

namespace {

// Rethrows the error being handled so that it names the report file, and
// for a database's fault the statement it ran: the viewer shows only the
// description. An error that names the file already passes as it is.
[[noreturn]] void rethrowNamingReport(const QString& file, const QString& statement)
{
    // Works only inside a catch block, since it rethrows the current exception to sort it by type.
    // Types not listed below pass through unchanged.
    try {
        throw;
    } catch (const db::DatabaseError& error) {
        if (error.description().startsWith(file))
            throw;
        if (statement.isEmpty())
            throw core::Error(QStringLiteral("%1: %2").arg(file, error.description()), error.number());
        throw core::Error(QStringLiteral("%1, statement %2: %3").arg(file, statement, error.description()),
                          error.number());
    } catch (const core::Error& error) {
        // A subreport's error starts with the subreport's file name, so the outer report puts its
        // own name in front and the message shows the path to the fault.
        if (error.description().startsWith(file))
            throw;
        throw core::Error(QStringLiteral("%1: %2").arg(file, error.description()), error.number());
    }
}

}  // namespace

// Everything of one run; its parts point into `definition`, a copy of the
// document's report with the caller's formulas in place.
struct ReportDocument::Run {
    explicit Run(const ReportDefinition& d)
        : definition(d), formulas(definition), parameters(definition.parameters),
          totals(definition.totals, formulas), scope(formulas, parameters, totals), reader(definition, formulas, scope)
    {
    }

    // The order of these members matters: they are built from top to bottom out of those above,
    // and destroyed in reverse, so that the paginator goes before the rows it reads and the rows
    // before their connection.
    ReportDefinition definition;
    FormulaSet formulas;
    ParameterValues parameters;
    Totals totals;
    ReportScope scope;
    DataReader reader;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<RowStream> rows;
    std::unique_ptr<Paginator> paginator;
    // A null entry stands for a page that forEachPage() handed out without keeping it.
    std::vector<std::unique_ptr<Page>> pages;
    // Subreports read once per run; each drawn one stays, as its page's items point into it.
    std::map<QString, ReportDefinition> subreportFiles;
    std::vector<std::unique_ptr<ReportDocument>> subreports;
};

ReportDocument::ReportDocument(ReportDefinition definition) : definition_(std::move(definition)) {}

ReportDocument::~ReportDocument() = default;

void ReportDocument::setParameter(const QString& name, const QVariant& value)
{
    const ParameterDefinition* d = definition_.parameter(name);
    if (!d)
        throw core::Error(QStringLiteral("%1: the report has no parameter {?%2}").arg(definition_.fileName, name));
    ParameterValues::convert(*d, value);  // a value that cannot serve fails here, where it is set
    // A name set before, in whatever case, has its value replaced, so the list holds one entry per
    // parameter.
    for (auto& [n, v] : parameters_) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    parameters_.emplace_back(name, value);
}

void ReportDocument::setFormulaText(const QString& name, const QString& text)
{
    FormulaDefinition* f = definition_.formula(name);
    if (!f)
        throw core::Error(QStringLiteral("%1: the report has no formula field {@%2}").arg(definition_.fileName, name));
    // Overwrites the text in the document's own definition, so it holds for later runs; the run in
    // progress works on its copy.
    f->text = text;
}

void ReportDocument::setSelectionFormula(const QString& formula)
{
    selectionFormula_ = formula;
}

void ReportDocument::setRows(RowSet rows)
{
    rows_ = std::move(rows);
}

void ReportDocument::run(const db::Connection& connection)
{
    run(connection.connectionString());
}

void ReportDocument::run(const QString& connectionString)
{
    connectionString_ = connectionString;
    refresh();
}

void ReportDocument::refresh()
{
    // The old run goes first, so pages and items obtained from it are invalid from here on, even
    // if the new run fails.
    run_.reset();
    // The caller's selection formula goes into a copy, so that clearing it later brings back the
    // one in the definition.
    ReportDefinition effective = definition_;
    if (!selectionFormula_.trimmed().isEmpty())
        effective.selectionFormula = selectionFormula_;
    // Declared outside the try so that the handler can ask it for the statement; it is still null
    // when building the Run itself failed.
    std::unique_ptr<Run> run;
    try {
        run = std::make_unique<Run>(effective);
        for (const auto& [name, value] : parameters_)
            run->parameters.set(name, value);
        // Opened by what reads on it (a PostgreSQL source reads on a
        // connection of its own, beside the layout).
        run->connection = std::make_unique<db::Connection>(connectionString_);
        run->rows = run->reader.open(*run->connection, rows_);
    } catch (...) {
        rethrowNamingReport(definition_.fileName, run ? run->reader.statement() : QString());
    }
    run->paginator = std::make_unique<Paginator>(
        run->definition, run->formulas, run->scope, run->totals, *run->rows,
        [this](const ReportObject& o, const std::vector<Value>& links, const QPoint& origin, std::vector<DrawItem>& out) {
            drawSubreport(o, links, origin, out);
        });
    // Laying out works through run_, as does drawSubreport(), so the run must be in place before
    // the first page. Only the pointer moves; the references the parts hold to one another stay
    // valid.
    run_ = std::move(run);
    try {
        layOutThrough(0);
    } catch (...) {
        run_.reset();  // a run that failed shows nothing
        throw;
    }
}

// A subreport shows its first page in the object's box, its margins left
// out; what does not fit the box is cut off.
void ReportDocument::drawSubreport(const ReportObject& object, const std::vector<Value>& links, const QPoint& origin,
                                   std::vector<DrawItem>& out)
{
    // The key is the name as the object gives it, so a subreport drawn again in this run is not
    // read from disk again.
    auto found = run_->subreportFiles.find(object.subreportFile);
    if (found == run_->subreportFiles.end()) {
        const QString path = pathInFolder(object.subreportFile);
        // A report drawn inside itself would draw itself again without end.
        const QString file = QFileInfo(path).canonicalFilePath();
        // The canonical path is empty for a file that does not exist. Without this check two
        // missing files would compare equal and be reported as a report drawn inside itself.
        if (!file.isEmpty() && (file == QFileInfo(pathInFolder(definition_.fileName)).canonicalFilePath()
                                || drawnIn_.contains(file)))
            throw core::Error(QStringLiteral("%1, subreport %2: the subreport is this report or one it is drawn in")
                                  .arg(definition_.fileName, object.subreportFile));
        found = run_->subreportFiles.emplace(object.subreportFile, readReportFile(path)).first;
    }
    auto sub = std::make_unique<ReportDocument>(found->second);
    // The chain grows by one file per level: when A draws B and B draws C, C holds A and B, and so
    // refuses to draw either.
    sub->drawnIn_ = drawnIn_;
    sub->drawnIn_ << QFileInfo(pathInFolder(definition_.fileName)).canonicalFilePath();
    // Link values pair with the subreport's parameters by position; a surplus on either side is
    // ignored.
    for (std::size_t i = 0; i < links.size() && i < object.links.size(); ++i)
        sub->setParameter(object.links[i].second, links[i].toVariant());
    sub->run(connectionString_);
    const Page* page = sub->page(0);
    if (!page)
        return;
    // Moves the subreport's margin corner onto the origin: with a left margin of 40 and an origin
    // at 300, an item at 50 lands at 310.
    const QPoint offset = origin - QPoint(found->second.page.leftMargin, found->second.page.topMargin);
    const int bottom = origin.y() + object.rect.height();
    for (const DrawItem& item : page->items) {
        DrawItem moved = item;
        moved.rect.translate(offset);
        // An item that reaches below the box is left out whole, not clipped.
        if (moved.rect.bottom() > bottom)
            continue;
        // The text is settled now, in the subreport's own run. The deferred parts are then
        // cleared, as the outer document's text() would evaluate them in the wrong scope.
        moved.text = sub->text(item);
        moved.deferred = nullptr;
        moved.deferredRow.reset();
        out.push_back(std::move(moved));
    }
    run_->subreports.push_back(std::move(sub));
}

QString ReportDocument::pathInFolder(const QString& file) const
{
    return definition_.folder.isEmpty() ? file : definition_.folder + u'/' + file;
}

bool ReportDocument::hasRun() const
{
    return run_ != nullptr;
}

void ReportDocument::layOutThrough(int index)
{
    if (!run_)
        return;
    try {
        // nextPage() may give no page, so completion is tested again on each turn. An index past
        // the end just lays out all there is.
        while (int(run_->pages.size()) <= index && !run_->paginator->isComplete()) {
            if (auto page = run_->paginator->nextPage())
                run_->pages.push_back(std::move(page));
        }
    } catch (...) {
        rethrowNamingReport(definition_.fileName, run_->reader.statement());
    }
    // The total is known only now; deferred items read it through the scope.
    if (run_->paginator->isComplete())
        run_->scope.pageCount = int(run_->pages.size());
}

const Page* ReportDocument::page(int index)
{
    // The refresh replaces the whole run, so pointers that page() returned earlier become invalid.
    // It lays out the first page only, and the call below goes on to the one asked for.
    if (run_ && index >= 0 && index < int(run_->pages.size()) && !run_->pages[std::size_t(index)])
        refresh();  // forEachPage() let it go
    layOutThrough(index);
    if (!run_ || index < 0 || index >= int(run_->pages.size()))
        return nullptr;
    return run_->pages[std::size_t(index)].get();
}

int ReportDocument::pageCount()
{
    // An index no report reaches, so the loop ends only when the paginator is complete.
    layOutThrough(std::numeric_limits<int>::max() - 1);
    return pagesLaidOut();
}

int ReportDocument::pagesLaidOut() const
{
    return run_ ? int(run_->pages.size()) : 0;
}

bool ReportDocument::isComplete() const
{
    return run_ && run_->paginator->isComplete();
}

bool ReportDocument::layOutMore(int pages)
{
    if (run_)
        layOutThrough(int(run_->pages.size()) + pages - 1);
    return isComplete();
}

void ReportDocument::forEachPage(const std::function<void(Page page)>& visit)
{
    if (!run_)
        return;
    if (std::find(run_->pages.begin(), run_->pages.end(), nullptr) != run_->pages.end())
        refresh();  // an earlier visit let pages go
    for (std::size_t i = 0;; ++i) {
        if (i < run_->pages.size()) {
            // A page that was already laid out is passed as a copy and stays in the run.
            visit(*run_->pages[i]);
            continue;
        }
        std::unique_ptr<Page> page;
        try {
            while (!page && !run_->paginator->isComplete())
                page = run_->paginator->nextPage();
        } catch (...) {
            rethrowNamingReport(definition_.fileName, run_->reader.statement());
        }
        if (!page)
            break;
        visit(std::move(*page));
        run_->pages.push_back(nullptr);
    }
    // The loop above bypasses layOutThrough(), so the total is set here as well.
    run_->scope.pageCount = int(run_->pages.size());
}

QString ReportDocument::text(const DrawItem& item, PageCount pageCount)
{
    // An item that is not deferred got its final text during layout.
    if (!item.deferred || !run_)
        return item.text;
    if (pageCount == PageCount::Wait)
        this->pageCount();
    // The page number the item was laid out on is what PageNumber shows.
    const int saved = run_->scope.pageNumber;
    // Deferred items are evaluated with the row and page kept at layout, while the scope may have
    // moved on to later pages.
    run_->scope.pageNumber = item.deferredPage;
    QString shown;
    bool figure = false;
    try {
        const Value value = evaluate(*item.deferred, *item.deferredRow, run_->scope);
        figure = isFigure(value, *item.object);
        shown = formatValue(value, item.object->format, item.object->blankWhenZero);
    } catch (...) {
        // With PageCount::Pending the layout may still have pages to do in this scope, so its page
        // number is put back after a failure too.
        run_->scope.pageNumber = saved;
        rethrowNamingReport(definition_.fileName, {});
    }
    run_->scope.pageNumber = saved;
    // Layout could not fit a text it did not know yet, so a deferred one is fitted to its box
    // here.
    return fitToBox(shown, FontWidths::of(item.object->font), item.rect.width(), figure).text;
}

QStringList ReportDocument::pageTexts(int index)
{
    QStringList texts;
    // text() may lay out all remaining pages meanwhile; the page stays where it is, since the run
    // holds its pages by pointer.
    if (const Page* p = page(index)) {
        for (const DrawItem& item : p->items) {
            if (item.kind == DrawItem::Kind::Text)
                texts << text(item);
        }
    }
    return texts;
}

QStringList ReportDocument::allTexts()
{
    QStringList texts;
    // Counting lays out the whole report. If forEachPage() let pages go, the first of them asked
    // for below runs the report again.
    const int count = pageCount();
    for (int i = 0; i < count; ++i)
        texts << pageTexts(i);
    return texts;
}

QString ReportDocument::statement() const
{
    // Empty after a failed run as well, since refresh() then leaves no Run.
    return run_ ? run_->reader.statement() : QString();
}

std::vector<db::Value> ReportDocument::statementValues() const
{
    return run_ ? run_->reader.statementValues() : std::vector<db::Value>();
}

}  // namespace report
