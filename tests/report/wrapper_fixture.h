#pragma once

#include "support/settings_database_test.h"
#include "support/builders/company_options.h"

#include "platform/db/query.h"
#include "report/render/report_printer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <vector>

#include <gtest/gtest.h>

namespace report::test {

// Prints into a PDF file of the test instead of a printer, and counts the
// print dialogs that would have been shown.
class PdfPrintDialogs : public PrintDialogs {
public:
    explicit PdfPrintDialogs(QString path) : path_(std::move(path)) { PrintDialogs::install(this); }
    ~PdfPrintDialogs() override { PrintDialogs::install(nullptr); }

    bool choosePrinter(QPrinter&, QWidget*) override
    {
        ++dialogs;
        return true;
    }
    void prepare(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        copies = printer.copyCount();
        ++prints;
    }

    int dialogs = 0;
    int prints = 0;
    int copies = 0;

private:
    QString path_;
};

// The shared settings and company fixture with the suite's report files in
// its reports folder and the company's GLSetup row. Viewer windows left open
// are closed at the end.
class WrapperTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(reportsFolder());
        const QDir installed(QCoreApplication::applicationDirPath() + QStringLiteral("/reports"));
        for (const QString& name : installed.entryList({QStringLiteral("*.rpt")}, QDir::Files))
            QFile::copy(installed.filePath(name), reportsFolder() + u'/' + name);
        testsupport::CompanyOptions::blank(" KX ")
            .companyName(" Kestrix Traders ")
            .signs({"Prepared", "Checked", "Approved", "Posted", "Cashier", "Receiver"})
            .fiscalYear(QDate(2025, 7, 1), QDate(2026, 6, 30))
            .segmentNames("Region", "Branch")
            .insert(connection());
    }

    void TearDown() override
    {
        std::vector<QPointer<QWidget>> viewers;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("frmReport"))
                viewers.emplace_back(w);
        }
        for (const QPointer<QWidget>& w : viewers)
            delete w.data();
        SettingsDatabaseTest::TearDown();
    }

    void writeReport(const QString& name, const QString& text) const
    {
        QFile file(reportsFolder() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
};

}  // namespace report::test
