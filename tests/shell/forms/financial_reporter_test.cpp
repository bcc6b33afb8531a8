/*
 * Drives the financial reporter launcher through its menu entry and calls openFinancialReporter
 * directly, with a recording function in place of the real workbook opener. The fixture logs in as
 * ADMIN, collects each opened path in opened_ and puts the earlier opener back at the end.
 * connectionProperty reads a file back from disk, so the tests check what was written as well as
 * which file was opened. The first test covers the path through the window, the second the cases
 * where a step cannot be done.
 */
#include "shell/dispatching_shell_test.h"

#include "platform/db/connection.h"
#include "platform/spreadsheet/workbook_opener.h"
#include "shell/company_session.h"
#include "shell/forms/financialreports/financial_reporter.h"
#include "shell/forms/financialreports/financial_reporter_window.h"
#include "support/widget_driver.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The text of the workbook's document property "myconnection"; "none"
// when it has none.
QString connectionProperty(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    // Reading goes forward token by token and stops at the first match. atEnd() also turns true on
    // a parse error, so a file that is not well-formed XML ends the loop and gives "none" unless
    // the property came before the error.
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        reader.readNext();
        // The element is matched by local name, but its attribute needs the full namespace,
        // because the prefix used in the file is not part of the match.
        if (reader.isStartElement() && reader.name() == u"user-defined"
            && reader.attributes().value(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0"),
                                         QStringLiteral("name")) == u"myconnection")
            return reader.readElementText();
    }
    return QStringLiteral("none");
}

// The launcher over the program folder's add-in, the workbooks it opens
// recorded instead of shown.
class FinancialReporterTest : public shell_test::DispatchingShellTest {
protected:
    void SetUp() override
    {
        DispatchingShellTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before logging in.
        if (IsSkipped() || HasFatalFailure())
            return;
        logIn(QStringLiteral("ADMIN"));
        // The opener is installed process-wide and captures this fixture, so the one it replaces
        // is kept and put back in TearDown. Otherwise a later opening would call into a destroyed
        // fixture.
        previous_ = platform::installWorkbookOpener([this](const QString& path) {
            opened_ << path;
            return true;
        });
    }
    void TearDown() override
    {
        platform::installWorkbookOpener(previous_);
        DispatchingShellTest::TearDown();
    }

    QString copy() const { return QDir(folder_.path()).filePath("user/FR.fods"); }

    QTemporaryDir folder_;
    QStringList opened_;
    platform::WorkbookOpener previous_;
};

TEST_P(FinancialReporterTest, TheMenuOpensTheLauncherOnceAndItOpensTheAddInWithTheCompanysConnection)
{
    // Opening the module twice must leave a single launcher among the open windows, which the
    // count below checks.
    for (int time = 0; time < 2; ++time)
        dispatcher_->openModule(QStringLiteral("FRDesign"));
    std::vector<shell::forms::FinancialReporterWindow*> launchers;
    for (QWidget* window : open()) {
        if (auto* launcher = qobject_cast<shell::forms::FinancialReporterWindow*>(window))
            launchers.push_back(launcher);
    }
    ASSERT_EQ(launchers.size(), 1u);
    shell::forms::FinancialReporterWindow* launcher = launchers.front();
    EXPECT_EQ(launcher->windowTitle(), "Financial Reporter");
    EXPECT_EQ(launcher->cmdOpen->text(), "Open Microsft Excel");
    EXPECT_EQ(launcher->cmdClose->text(), "Close");
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());

    // Each click opens the user's copy again, with the company of the moment.
    uidriver::click(launcher->cmdOpen);
    uidriver::click(launcher->cmdOpen);
    EXPECT_EQ(opened_, QStringList({shell::forms::reporterCopyPath(), shell::forms::reporterCopyPath()}));
    EXPECT_EQ(connectionProperty(shell::forms::reporterCopyPath()), session_->connection()->connectionString());
    // The mask leaves out the owner's bits, so the check passes only when group and others can
    // neither read nor write the copy.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(shell::forms::reporterCopyPath()) & others) << "it holds the password";
    EXPECT_EQ(connectionProperty(shell::forms::reporterAddInPath()), "") << "the add-in itself stays as it was";
    uidriver::click(launcher->cmdClose);
    EXPECT_FALSE(launcher->isVisible());
}

// A copy that others could read is made anew for the user alone; an
// add-in without the property opens as it is; no add-in opens nothing.
// None of it says a word.
TEST_P(FinancialReporterTest, EveryStepThatFailsIsPassedOverSilently)
{
    // QFile does not create folders, so "user" must exist before the earlier copy can be written
    // into it.
    QDir().mkpath(QDir(folder_.path()).filePath("user"));
    QFile earlier(copy());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("old");
    earlier.close();
    // ReadOther is the bit that matters: if the old file were merely overwritten in place, it
    // would keep this permission and the check below would fail.
    earlier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    shell::forms::openFinancialReporter(shell::forms::reporterAddInPath(), copy(), "Provider=SQLite;Data Source=/a.db");
    EXPECT_EQ(connectionProperty(copy()), "Provider=SQLite;Data Source=/a.db");
    EXPECT_FALSE(QFile::permissions(copy()) & QFileDevice::ReadOther);

    const QString plain = QDir(folder_.path()).filePath("plain.xla");
    QFile addIn(plain);
    ASSERT_TRUE(addIn.open(QIODevice::WriteOnly));
    // The document is well-formed but has only a root element, so there is no property to put a
    // connection into.
    addIn.write("<?xml version=\"1.0\"?><office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"/>");
    addIn.close();
    shell::forms::openFinancialReporter(plain, copy(), "x");
    shell::forms::openFinancialReporter(QDir(folder_.path()).filePath("missing.xla"), copy(), "x");
    // Three calls give two openings: the first opens the copy, the second the plain add-in under
    // its own path, and the missing add-in adds nothing.
    EXPECT_EQ(opened_, QStringList({copy(), plain}));
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());
}

KESTRIX_BOTH_BACKENDS(FinancialReporterTest);

}  // namespace
