/*
 * Gathers a caller's report settings and turns them into a document that has been run, then shown
 * or printed. Parameters, formulas and the selection formula are only stored when set; the file is
 * read and they are applied at preview or print, so one wrapper can run several times with the
 * same settings. preview and printOut share applyReportSettings, while openReport supplies the
 * caller's rows and applies formulas only. Names are stored decorated, as in "{?CMP}", and matched
 * in that form against the fields of the file. Errors while running a report end in a message box,
 * but setReportSource passes its error to the caller.
 */
#include "common/report_wrapper/vreport.h"

#include "common/company.h"
#include "common/report_wrapper/read_config_value.h"
#include "common/report_wrapper/report_viewer.h"
#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"
#include "report/render/report_printer.h"
#include "widgets/window_position.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPrinter>

namespace common {

namespace {

const QString kParameterCompany = QStringLiteral("CMP");

// Keeps one entry per name: a second value replaces the first in place, so a caller's own "CMP"
// set after the connection overrides the company name. Names differing in case are separate
// entries.
void setEntry(VReport::Entries& entries, const QString& name, const QVariant& value)
{
    for (auto& [n, v] : entries) {
        if (n == name) {
            v = value;
            return;
        }
    }
    entries.emplace_back(name, value);
}

// Callers name their report files as a file system that ignores case would
// take them ("GLAMF.RPT" for GLAMF.rpt); the exact name wins when it exists.
// Two names equal without case leave the choice open: that is an error.
QString reportFileIn(const QString& folder, const QString& fileName)
{
    // The folder setting may end in a slash or not; one join takes both.
    const auto inFolder = [&](const QString& name) { return QDir::cleanPath(folder + u'/' + name); };
    const QDir dir(folder);
    // On a file system that ignores case this already succeeds for "GLAMF.RPT", and the search
    // below is left out.
    if (!dir.exists(fileName)) {
        QStringList matches;
        for (const QString& entry : dir.entryList(QDir::Files)) {
            if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
                matches << entry;
        }
        // No match at all is not an error here: the plain path is returned, and preview reports
        // the missing file.
        if (matches.size() > 1)
            throw core::Error(QStringLiteral("The report name %1 fits both %2 and %3.")
                                  .arg(fileName, matches.at(0), matches.at(1)));
        if (matches.size() == 1)
            return inFolder(matches.front());
    }
    return inFolder(fileName);
}

void reportError(const core::Error& error, const QString& title)
{
    platform::Prompts::message(error.description(), title, platform::MessageIcon::Critical);
}

// Applies each entry to the report's field of exactly that decorated name;
// entries that name no field are left out.
template <class Fields, class Apply>
void applyEntries(const VReport::Entries& entries, const Fields& fields, const char* decoration, Apply apply)
{
    for (const auto& [name, value] : entries) {
        for (const auto& field : fields) {
            // With decoration "?" the field CMP is compared as "{?CMP}", so "{?cmp}" does not fit.
            // Both places are filled in one arg call, which keeps a "%1" inside a field name from
            // being replaced.
            if (QStringLiteral("{%1%2}").arg(QLatin1String(decoration), field.name) == name)
                apply(field.name, value);
        }
    }
}

void applyFormulas(report::ReportDocument& document, const VReport::Entries& formulas)
{
    // A copy, so that the loop does not walk a list of the document while setFormulaText changes
    // that document.
    const auto fields = document.definition().formulas;
    applyEntries(formulas, fields, "@", [&](const QString& name, const QVariant& value) {
        document.setFormulaText(name, VReport::formulaConstant(value.toString()));
    });
}

}  // namespace

VReport::VReport() = default;

VReport::~VReport() = default;

// The value 5" pipe becomes "5"" pipe", and an empty value becomes "". Inner quotes are doubled
// before the outer ones are added; otherwise the outer pair would be doubled too.
QString VReport::formulaConstant(const QString& value)
{
    QString doubled = value;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

void VReport::setConnection(db::Connection& connection)
{
    // Only the address is kept: the connection must outlive every later preview or print of this
    // wrapper.
    connection_ = &connection;
    try {
        connection.ensureOpen();
        db::Query setup(connection, QStringLiteral("SELECT CompanyID, CompanyName FROM GLSetup"));
        setup.exec();
        // Without a row the id and name keep what they had, which is empty on a new wrapper.
        if (setup.next()) {
            companyId_ = setup.text(QStringLiteral("CompanyID")).trimmed();
            companyName_ = setup.text(QStringLiteral("CompanyName")).trimmed();
        }
    } catch (const core::Error&) {
        // The report still runs; its title and CMP stay without the company.
    }
    setParam(kParameterCompany, companyName_);
}

void VReport::setReportSource(const QString& fileName)
{
    const Company company;
    // Parameters, formulas and the selection formula already set stay: a
    // caller that wants none of them makes a new wrapper.
    reportFile_ = reportFileIn(company.reportsPath(), fileName);
}

void VReport::setReportTitle(const QString& title)
{
    // Built at once from the id known now: "01" and "Trial Balance" give "01-Trial Balance". A
    // connection set later does not change a title already made.
    title_ = companyId_ + u'-' + title;
}

void VReport::setParam(const QString& paraName, const QVariant& paraValue)
{
    setEntry(parameters_, QStringLiteral("{?%1}").arg(paraName), paraValue);
}

void VReport::setFormula(const QString& formulaName, const QVariant& formulaValue)
{
    setEntry(formulas_, QStringLiteral("{@%1}").arg(formulaName), formulaValue);
}

void VReport::setReplaceSelectionFormula(const QString& formula)
{
    selectionFormula_ = formula;
}

void VReport::setNumberOfCopies(std::int16_t copies)
{
    copies_ = copies;
}

// Reads the file on each call and ignores selectionFormula_, so text a caller has appended and set
// back does not show up here. An unreadable file gives the same empty string as a file without a
// formula.
QString VReport::replaceSelectionFormula() const
{
    try {
        return report::readReportFile(reportFile_).selectionFormula;
    } catch (const core::Error&) {
        return {};
    }
}

std::shared_ptr<report::ReportDocument> VReport::openFile() const
{
    return std::make_shared<report::ReportDocument>(report::readReportFile(reportFile_));
}

void VReport::applyReportSettings()
{
    // Dropped first, so that after a failure document() is null and not the report of an earlier
    // run. The new one is stored only once run has succeeded.
    document_.reset();
    auto document = openFile();
    const auto parameters = document->definition().parameters;
    applyEntries(parameters_, parameters, "?", [&](const QString& name, const QVariant& value) {
        try {
            document->setParameter(name, value);
        } catch (const core::Error&) {
            // A value that cannot be of the parameter's type leaves the file's default.
        }
    });
    applyFormulas(*document, formulas_);
    if (!selectionFormula_.isEmpty())
        document->setSelectionFormula(selectionFormula_);
    if (!connection_)
        throw core::Error(QStringLiteral("The report has no database connection."));
    // Comes after all settings, since the run has to see the parameters, formulas and selection.
    document->run(*connection_);
    document_ = std::move(document);
}

ReportViewer* VReport::viewer() const
{
    return viewer_.data();
}

ReportViewer& VReport::viewerWindow()
{
    // The pointer turns null when a closed window deletes itself, and the next call then makes a
    // new one; a window still open is used again. It has no parent and is not deleted by the
    // wrapper.
    if (!viewer_) {
        viewer_ = new ReportViewer();
        widgets::centreOnOpener(*viewer_);
    }
    return *viewer_;
}

void VReport::preview()
{
    const QFileInfo file(reportFile_);
    // An empty path, as when no source was set, is no file either and ends here.
    if (!file.isFile() || file.isHidden()) {
        platform::Prompts::message(QStringLiteral("Report file not found.\n\n") + reportFile_, QStringLiteral("Open"),
                                   platform::MessageIcon::Critical);
        return;
    }
    try {
        applyReportSettings();
        ReportViewer& viewer = viewerWindow();
        // The view shares ownership of the document, so the report stays alive in the window after
        // the wrapper is gone.
        viewer.setDocument(document_);
        viewer.setWindowTitle(QStringLiteral(" %1 (%2)").arg(title_, reportFile_));
        viewer.show();
        viewer.raise();
    } catch (const core::Error& error) {
        reportError(error, QStringLiteral("Report Error"));
    }
}

void VReport::printOut(bool promptUser)
{
    if (copies_ == 0)
        copies_ = 1;
    bool showsCopies = false;
    const int setting = readConfigValue(QStringLiteral("ReportsShowCopies")).trimmed().toInt(&showsCopies);
    // The caller's choice holds only when the setting is a number other than 0. With "1" a false
    // stays false; "0", an empty value or other text forces the prompt.
    if (!showsCopies || setting == 0)
        promptUser = true;
    try {
        applyReportSettings();
        // A fresh printer for each call; one chosen in the viewer window is not used here.
        QPrinter printer(QPrinter::HighResolution);
        report::printDocument(*document_, printer, copies_, promptUser);
    } catch (const core::Error& error) {
        reportError(error, QStringLiteral("Report Error"));
    }
}

void VReport::openReport(report::RowSet rows, bool preview)
{
    const QString title = QStringLiteral("Open ADO Report Error");
    std::shared_ptr<report::ReportDocument> document;
    try {
        document = openFile();
        // The rows go in before the run. A connection is still required below, although the rows
        // come from the caller.
        document->setRows(std::move(rows));
        applyFormulas(*document, formulas_);
        if (!connection_)
            throw core::Error(QStringLiteral("The report has no database connection."));
        document->run(*connection_);
    } catch (const core::Error& error) {
        reportError(error, title);
        return;
    }
    // Reached only after a successful run, so a failed openReport leaves the former document and
    // window as they were.
    document_ = document;
    ReportViewer& viewer = viewerWindow();
    viewer.setDocument(document_);
    if (!preview) {
        viewer.printReport();
        return;
    }
    viewer.setWindowTitle(title_);
    // Set before show, because Qt applies a changed modality only when the window is next shown.
    viewer.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&viewer, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Either signal ends the wait: closed when the user closes the window, destroyed when it is
    // deleted without a close event. Until then the caller stays blocked in loop.exec.
    QObject::connect(&viewer, &ReportViewer::closed, &loop, &QEventLoop::quit);
    viewer.show();
    loop.exec();
}

}  // namespace common
