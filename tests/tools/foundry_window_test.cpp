/*
 * Drives the company-creation window through its widgets, page by page, and then opens the store
 * and the new company database to check what was written. The base fixture supplies the store, the
 * scripted prompts and the connection fields; this one adds the window and short helpers for
 * typing and pressing. Answers to message boxes are queued in prompts_ before the press that
 * raises them.
 */
#include "foundry_test_company.h"

#include "database/database_id.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "security/security_store.h"
#include "support/backend_fixture.h"
#include "support/widget_driver.h"
#include "tools/foundry/foundry_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace foundry_test {

namespace {

using uidriver::child;

class FoundryWindowTest : public FoundryTest {
protected:
    void SetUp() override
    {
        FoundryTest::SetUp();
        // A skip or fatal failure in the base SetUp() ends only that function, so without this
        // check the window would be built on a store that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        window_ = std::make_unique<foundry::FoundryWindow>(creation(), database::companySchemaScriptPath());
        ASSERT_TRUE(uidriver::showActive(*window_));
    }

    void typeInto(const char* box, const QString& text)
    {
        // Selecting the old text first makes the typed keys replace it, so a box can be typed into
        // twice in one test.
        auto* edit = child<QLineEdit>(window_.get(), QLatin1String(box));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QString caption() const { return window_->findChild<QLabel*>(QStringLiteral("lblCap1"))->text(); }
    QString nextCaption() const { return window_->findChild<QPushButton*>(QStringLiteral("cmdNext"))->text(); }
    void press(const char* button) { uidriver::click(child<QPushButton>(window_.get(), QLatin1String(button))); }

    std::unique_ptr<foundry::FoundryWindow> window_;
};

TEST_P(FoundryWindowTest, CreatesACompanyThroughItsFivePages)
{
    EXPECT_EQ(caption(), QStringLiteral("Kestrix Login Information"));
    EXPECT_FALSE(child<QPushButton>(window_.get(), "cmdPrev")->isEnabled());
    // A wrong password keeps the window on page 0, empties the box and leaves the focus there, so
    // the right one can be typed at once.
    typeInto("ssAdmin", QStringLiteral("wrong"));
    prompts_->answer(platform::MessageAnswer::Ok);
    press("cmdNext");
    EXPECT_EQ(prompts_->messages().back(), QStringLiteral("Password is incorrect."));
    EXPECT_EQ(window_->page(), 0);
    EXPECT_TRUE(child<QLineEdit>(window_.get(), "ssAdmin")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(window_.get(), "ssAdmin")->hasFocus());
    typeInto("ssAdmin", QStringLiteral("admin secret"));
    press("cmdNext");
    ASSERT_EQ(window_->page(), 1);

    // The database ID is left empty because the window works out its own below; just the
    // connection fields are used. On PostgreSQL this call also notes the database name for
    // TearDown().
    const auto fields = profile(QString(), QStringLiteral("wizard"));
    child<QComboBox>(window_.get(), "cboDatabaseType")->setCurrentIndex(fields.connection.databaseType);
    // Three letters give no ID yet, while the longer description gives its first four, "Acme".
    typeInto("txtDescription", QStringLiteral("Acm"));
    EXPECT_TRUE(child<QLineEdit>(window_.get(), "txtDatabaseID")->text().isEmpty());
    typeInto("txtDescription", QStringLiteral("Acme Trading"));
    EXPECT_EQ(child<QLineEdit>(window_.get(), "txtDatabaseID")->text(), QStringLiteral("Acme"));
    if (GetParam() == db::Backend::PostgreSQL) {
        typeInto("txtServerName", fields.connection.serverName);
        typeInto("txtPort", fields.connection.port);
        typeInto("txtLoginID", fields.connection.loginName);
        typeInto("txtPassword", fields.connection.password);
    }
    typeInto("txtDatabase", fields.connection.database);
    // Next is refused with a message until Create has been pressed, after which the same button
    // moves on to page 2.
    prompts_->answer(platform::MessageAnswer::Ok);
    press("cmdNext");
    EXPECT_EQ(window_->page(), 1) << "the database does not exist yet";
    press("cmdCreate");
    press("cmdNext");
    ASSERT_EQ(window_->page(), 2);
    EXPECT_EQ(caption(), QStringLiteral("Company Setup"));
    // Two presses lead from page 2 to page 4, the last, where the button reads "Finish"; going
    // back to page 3 must restore "Next >>".
    press("cmdNext");
    press("cmdNext");
    EXPECT_EQ(nextCaption(), QStringLiteral("Finish"));
    press("cmdPrev");
    EXPECT_EQ(window_->page(), 3);
    EXPECT_EQ(nextCaption(), QStringLiteral("Next >>"));
    press("cmdNext");
    // Moving the bar has to update the box; the 9 shown here is read back from PSOPT at the end.
    auto* copies = child<QScrollBar>(window_.get(), "vscInv");
    copies->setValue(copies->minimum());
    EXPECT_EQ(child<QLineEdit>(window_.get(), "txtInvCopies")->text(), QStringLiteral("9"));
    press("cmdNext");
    EXPECT_EQ(window_->result(), QDialog::Accepted);
    EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();

    security::SecurityStore store(environment_.storeConnectionString());
    // The ID shown as "Acme" is looked up in capitals.
    const auto stored = store.profile(QStringLiteral("ACME"), seal());
    ASSERT_TRUE(stored);
    db::Connection company(stored->connectionString);
    company.open();
    EXPECT_NE(database::getDbId(company), 0);
    EXPECT_EQ(db::scalar(company, "SELECT InvCopies FROM PSOPT").toInt(), 9);
}

TEST_P(FoundryWindowTest, AStoreWithoutTheAdministratorRefuses)
{
    db::Connection store(environment_.storeConnectionString());
    store.open();
    // The window is already open when the users are deleted, so the refusal shows that Next looks
    // in the store at the press and not at start-up.
    db::execute(store, "DELETE FROM Users");
    prompts_->answer(platform::MessageAnswer::Ok);
    typeInto("ssAdmin", QStringLiteral("admin secret"));
    press("cmdNext");
    // Comparing the whole list also proves that no second message came up.
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("User does not exist.")});
    EXPECT_EQ(window_->page(), 0);
}

KESTRIX_BOTH_BACKENDS(FoundryWindowTest);

}  // namespace

}  // namespace foundry_test
