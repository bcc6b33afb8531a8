#pragma once

#include "report/engine/row_set.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace report {
class ReportDocument;
}

namespace common {

class ReportViewer;

// The suite's one entry to reports (ProgID QvCOM.VReport). Callers set, in
// this order: connection, report source, title, parameters and formulas,
// optionally the selection formula (read the file's own, append " and …",
// set it back) and the copies; then preview or print. Every preview and
// print opens the file afresh into a report of this wrapper's own, reads
// the caller's database whatever the file was written against, and applies
// parameters, formulas and the selection formula. The viewer window
// outlives the wrapper.
class VReport {
public:
    static constexpr const char* kProgId = "QvCOM.VReport";

    using Entries = std::vector<std::pair<QString, QVariant>>;

    VReport();
    ~VReport();
    VReport(const VReport&) = delete;
    VReport& operator=(const VReport&) = delete;

    // Reads CompanyID and CompanyName of GLSetup and sets "CMP" to the name.
    void setConnection(db::Connection& connection);
    // A file of the reports folder (Company's reports path), "GLVCH.rpt";
    // else the one file whose name equals it without case. Two such throw
    // core::Error naming both.
    void setReportSource(const QString& fileName);
    // Becomes the company id, "-" and the text: set it after the connection.
    void setReportTitle(const QString& title);
    void setParam(const QString& paraName, const QVariant& paraValue);
    // The value becomes the formula field's text as a text constant.
    void setFormula(const QString& formulaName, const QVariant& formulaValue);
    // Empty: the report file's own formula stays.
    void setReplaceSelectionFormula(const QString& formula);
    void printOut(bool promptUser = false);
    void preview();
    // A report over a caller's rows; no parameters, log-on or selection.
    void openReport(report::RowSet rows, bool preview);
    void setNumberOfCopies(std::int16_t copies);
    // The report file's own selection formula, as stored in the file.
    QString replaceSelectionFormula() const;

    const QString& reportFile() const { return reportFile_; }
    const QString& title() const { return title_; }
    const QString& companyId() const { return companyId_; }
    const Entries& parameters() const { return parameters_; }
    const Entries& formulas() const { return formulas_; }
    ReportViewer* viewer() const;
    // The report of the last preview or print.
    std::shared_ptr<report::ReportDocument> document() const { return document_; }

    // The text constant a formula value becomes: in double quotes, with a
    // double quote inside doubled.
    static QString formulaConstant(const QString& value);

private:
    std::shared_ptr<report::ReportDocument> openFile() const;
    void applyReportSettings();
    ReportViewer& viewerWindow();

    db::Connection* connection_ = nullptr;
    QString companyId_;
    QString companyName_;
    QString reportFile_;
    QString title_;
    QString selectionFormula_;
    std::int16_t copies_ = 0;
    Entries parameters_;
    Entries formulas_;
    std::shared_ptr<report::ReportDocument> document_;
    QPointer<ReportViewer> viewer_;
};

}  // namespace common
