#pragma once

#include "platform/db/value.h"
#include "report/engine/row_set.h"
#include "report/model/report_definition.h"
#include "report/render/draw_list.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace report {

// One report, opened from its file and run against a company database.
// The values a caller sets (parameters, formula texts, selection formula)
// are kept for every later run. run() reads on a connection of its own to
// the caller's database, so the document outlives the caller's connection
// and a refresh reads again. Pages are laid out as they are asked for.
class ReportDocument {
public:
    explicit ReportDocument(ReportDefinition definition);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // The report as read; page set-up changes its margins, which take
    // effect at the next run or refresh.
    ReportDefinition& definition() { return definition_; }
    const ReportDefinition& definition() const { return definition_; }

    // Throws core::Error when the report has no such parameter or the
    // value cannot be of its type.
    void setParameter(const QString& name, const QVariant& value);
    // Replaces a formula field's text (parsed at the next run); throws
    // core::Error when the report has no such formula.
    void setFormulaText(const QString& name, const QString& text);
    // Empty: the file's own formula.
    void setSelectionFormula(const QString& formula);
    // Rows to lay out instead of the report's source (a caller's result set).
    void setRows(RowSet rows);

    // Opens the rows and lays out the first page. Throws FormulaError for a
    // formula that does not parse, core::Error for a source that cannot be
    // read (the report then shows nothing).
    void run(const db::Connection& connection);
    void run(const QString& connectionString);
    void refresh();
    bool hasRun() const;

    // Laid out on demand.
    const Page* page(int index);
    int pageCount();
    int pagesLaidOut() const;
    bool isComplete() const;

    // Lays out up to `pages` more pages; true once every page is laid out.
    bool layOutMore(int pages);
    // Hands every page to `visit` in order, as its own, laying out the rest
    // as it goes. Pages laid out for it are not kept, so a long export holds
    // a few pages at a time; asking for one of them later runs the report
    // again.
    void forEachPage(const std::function<void(Page page)>& visit);

    enum class PageCount { Wait, Pending };
    // A drawn text. A field that shows the page count is filled in after
    // every page is laid out (Wait), or shown without the count while it is
    // not yet known (Pending: the first page of a preview at once).
    QString text(const DrawItem& item, PageCount pageCount = PageCount::Wait);
    QStringList pageTexts(int index);
    QStringList allTexts();
    // The SELECT of the last run (empty for procedures and given rows).
    QString statement() const;
    std::vector<db::Value> statementValues() const;

private:
    struct Run;
    void layOutThrough(int index);
    void drawSubreport(const ReportObject& object, const std::vector<Value>& links, const QPoint& origin,
                       std::vector<DrawItem>& out);
    // A file named by the report, beside it.
    QString pathInFolder(const QString& file) const;

    ReportDefinition definition_;
    std::vector<std::pair<QString, QVariant>> parameters_;
    QString selectionFormula_;
    std::optional<RowSet> rows_;
    QString connectionString_;
    std::unique_ptr<Run> run_;
    // The report files this one is drawn in as a subreport, outermost first.
    QStringList drawnIn_;
};

}  // namespace report
