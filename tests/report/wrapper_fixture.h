#pragma once

#include "support/backend_fixture.h"
#include "support/temporary_settings.h"

#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/settings/registry_value.h"
#include "report/render/report_printer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>

#include <optional>
#include <QWidget>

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

// A fresh company database on each back end, settings files of the test's
// own with a reports folder holding the suite's report files, and scripted
// prompts. Viewer windows left open are closed at the end.
class WrapperTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir_.isValid());
        settings_.emplace(dir_.path());
        QDir().mkpath(reportsFolder());
        const QDir installed(QCoreApplication::applicationDirPath() + QStringLiteral("/reports"));
        for (const QString& name : installed.entryList({QStringLiteral("*.rpt")}, QDir::Files))
            QFile::copy(installed.filePath(name), reportsFolder() + u'/' + name);
        setValue(platform::RegistryValue::LocalMachine, QStringLiteral("Reports"), reportsFolder());
        setValue(platform::RegistryValue::LocalMachine, QStringLiteral("SharedData"), dir_.filePath("shared"));
        db::execute(connection(),
                    QStringLiteral("INSERT INTO GLSetup (CompanyID, CompanyName, Sign1, Sign2, Sign3, Sign4, Sign5, "
                                   "Sign6, FiscalStartDate, FiscalEndDate, Seg1Name, Seg2Name) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {" KX ", " Kestrix Traders ", "Prepared", "Checked", "Approved", "Posted", "Cashier", "Receiver",
                     QDate(2025, 7, 1), QDate(2026, 6, 30), "Region", "Branch"});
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
        settings_.reset();
        CompanyDatabaseTest::TearDown();
    }

    static void setValue(int hive, const QString& name, const QString& text)
    {
        platform::RegistryValue value;
        value.setRoot(hive);
        value.setKeyPath(QStringLiteral("SOFTWARE\\Kestrix\\Configuration"));
        value.setValueName(name);
        value.setValue(text);
        value.save();
    }

    QString reportsFolder() const { return dir_.filePath(QStringLiteral("reports")); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    void writeReport(const QString& name, const QString& text) const
    {
        QFile file(reportsFolder() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    platform::ScriptedPrompts& prompts() { return *prompts_; }

private:
    QTemporaryDir dir_;
    std::optional<testsupport::TemporarySettings> settings_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

}  // namespace report::test
