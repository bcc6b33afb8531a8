/*
 * Follows a bundle of cheques from calculation to screen. createSeries() is tested without a
 * database: it turns a number range, an amount and a start date into rows of text, or into a
 * refusal. ChequeStore then saves such rows together with a ChequeEntry that holds what they
 * share, and lists the pending ones. The last test drives the window through the same path, from
 * typing the entry to creating, saving and listing the series.
 */
#include "core/error.h"
#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/backend_fixture.h"
#include "support/widget_driver.h"
#include "tools/remitta/cheque_series.h"
#include "tools/remitta/cheque_store.h"
#include "tools/remitta/remitta_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableWidget>

namespace {

using remitta::ChequeEntry;
using remitta::ChequeStore;

struct SeriesRowCase {
    const char* chequeNo;
    QDate date;
    const char* englishDay;
};

TEST(ChequeSeries, MonthsCountFromTheStartAndFridaysMoveToSaturday)
{
    // Each date is the start plus k months, not the previous date plus one: 31 January gives 28
    // February, yet March is back on the 31st. 30 April 2010 is a Friday and becomes 1 May, which
    // does not shift the cheque after it.
    const std::vector<SeriesRowCase> expected{
        {"101", QDate(2010, 1, 31), "Sunday"},   {"102", QDate(2010, 2, 28), "Sunday"},
        {"103", QDate(2010, 3, 31), "Wednesday"}, {"104", QDate(2010, 5, 1), "Saturday"},
        {"105", QDate(2010, 5, 31), "Monday"}};
    // The rows carry dates and day names as text in the given locale, so chequeDateOf() has to
    // read them back with the same one.
    for (const QLocale& locale : {QLocale(QLocale::English), QLocale(QLocale::German)}) {
        const auto series = remitta::createSeries("101", "105", "5000", QDate(2010, 1, 31), locale);
        ASSERT_TRUE(series.refusal.isEmpty());
        ASSERT_EQ(series.rows.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const auto& row = series.rows[k];
            EXPECT_EQ(row.serialNo, QString::number(k + 1));
            EXPECT_EQ(row.chequeNo, QLatin1String(expected[k].chequeNo));
            EXPECT_EQ(remitta::chequeDateOf(row.chequeDate, locale), expected[k].date) << row.chequeDate.toStdString();
            EXPECT_EQ(row.day, locale.toString(expected[k].date, QStringLiteral("dddd")));
            EXPECT_EQ(row.amount, QStringLiteral("5000"));
        }
        // The total is 5 times 5000, with a comma between thousands under the German locale too.
        EXPECT_EQ(series.countLabel, QStringLiteral("5 cheques (25,000)"));
    }
    // The loop above compares parsed dates and would not notice another text format, so the exact
    // text is pinned here.
    const auto english = remitta::createSeries("101", "101", "5000", QDate(2010, 1, 31), QLocale(QLocale::English));
    EXPECT_EQ(english.rows.front().chequeDate, QStringLiteral("31-Jan-2010"));
    EXPECT_EQ(english.rows.front().day, QStringLiteral("Sunday"));
}

TEST(ChequeSeries, EdgesOfTheRangeAndTheInput)
{
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        const char* amount;
        QDate start;
        const char* refusal;
        std::size_t rows;
        const char* label;
        QDate firstDate;
    };
    const QDate friday(2010, 4, 30);
    // Both ends of the range count, so 7 to 7 is one cheque. A last number below the first is no
    // refusal but an empty series, and a total of zero leaves the brackets empty. A range that is
    // too wide gets the same message as a number that cannot be read. 4 January 2010 is a Monday,
    // so those dates stay unmoved.
    const std::vector<Case> cases{
        {"one cheque on a Friday", "7", "7", "100", friday, "", 1, "1 cheques (100)", QDate(2010, 5, 1)},
        {"last below first", "9", "7", "100", friday, "", 0, "0 cheques ()", QDate()},
        {"twelve of 10000", "1", "12", "10000", QDate(2010, 1, 4), "", 12, "12 cheques (120,000)", QDate(2010, 1, 4)},
        {"zero amount", "1", "2", "0", QDate(2010, 1, 4), "", 2, "2 cheques ()", QDate(2010, 1, 4)},
        {"cheque no. not a number", "x1", "5", "100", friday, "Invalid cheque no.", 0, "", QDate()},
        {"amount not a number", "1", "5", "abc", friday, "Invalid cheque amount.", 0, "", QDate()},
        {"a range too wide to be a bundle", "1", "5000000", "100", friday, "Invalid cheque no.", 0, "", QDate()},
    };
    for (const Case& c : cases) {
        const auto series = remitta::createSeries(c.from, c.to, c.amount, c.start, QLocale(QLocale::English));
        EXPECT_EQ(series.refusal, QLatin1String(c.refusal)) << c.what;
        EXPECT_EQ(series.rows.size(), c.rows) << c.what;
        // The label is compared only for a series that was accepted.
        if (series.refusal.isEmpty())
            EXPECT_EQ(series.countLabel, QLatin1String(c.label)) << c.what;
        if (!series.rows.empty())
            EXPECT_EQ(remitta::chequeDateOf(series.rows.front().chequeDate, QLocale(QLocale::English)), c.firstDate)
                << c.what;
    }
    // 2012 is a leap year, so 30 January plus one month is 29 February. The third cheque moves on
    // to 31 March, and the fourth is back on the 30th.
    const auto monthEnds = remitta::createSeries("1", "4", "1", QDate(2012, 1, 30), QLocale(QLocale::English));
    EXPECT_EQ(remitta::chequeDateOf(monthEnds.rows[1].chequeDate, QLocale(QLocale::English)), QDate(2012, 2, 29));
    EXPECT_EQ(remitta::chequeDateOf(monthEnds.rows[2].chequeDate, QLocale(QLocale::English)), QDate(2012, 3, 31))
        << "30 March 2012 is a Friday";
    EXPECT_EQ(remitta::chequeDateOf(monthEnds.rows[3].chequeDate, QLocale(QLocale::English)), QDate(2012, 4, 30));
}

class ChequeRegisterTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so it has
        // to be checked before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Shop')");
        // CRED leads to an account with a sub-ledger, where customer 7 is kept; CASH leads to one
        // without. Location 2 gets no collection types at all. The refusal test relies on these
        // differences.
        run("INSERT INTO ICTRTYP (TypeID, Descp) VALUES ('CRED', 'Credit'), ('CASH', 'Cash')");
        run("INSERT INTO GLAMF (AccountID, SubLedger) VALUES ('11-001-0001', 1), ('11-001-0002', 0)");
        run("INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName) VALUES ('11-001-0001', 7, 'Amina Khan')");
        run("INSERT INTO PSCOLL (LocID, TypeID, AccountID, HireSale) VALUES (1, 'CRED', '11-001-0001', 0),"
            " (1, 'CASH', '11-001-0002', 0)");
    }

    // Valid as it stands with the rows from SetUp(), so a test can change one field and know what
    // caused the refusal.
    ChequeEntry entry(const QString& customer = QStringLiteral("7"))
    {
        return {QDate(2010, 1, 20), QStringLiteral("City Bank"), QStringLiteral("1"), QStringLiteral("CRED"),
                customer, QStringLiteral("CLERK")};
    }

    int cheques() { return value("SELECT COUNT(*) FROM Remitta").toInt(); }

    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

TEST_P(ChequeRegisterTest, SavesTheSeriesForTheValuesShown)
{
    auto series = remitta::createSeries("101", "105", "5000", QDate(2010, 1, 31));
    // Changed after the series was made, as an edit in the grid would be: the store has to save
    // the row's own amount, not the one the series was created with.
    series.rows[1].amount = QStringLiteral("4500.50");
    ChequeStore(connection()).saveSeries(entry(), series.rows);
    EXPECT_EQ(cheques(), 5);
    // A range instead of an equality, so the check does not hang on how a backend stores the
    // fraction.
    EXPECT_EQ(value("SELECT ChequeNo FROM Remitta WHERE ChequeAmount > 4500 AND ChequeAmount < 4501").toInt(), 102);
    // Every new cheque starts with status 0, empty remarks and no deposit date, and carries the
    // customer, user and bank of the shared entry.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Remitta WHERE Status = 0 AND Remarks = '' AND depositdate IS NULL"
                    " AND CustID = 7 AND UserID = 'CLERK' AND Bank = 'City Bank'")
                  .toInt(),
              5);
    // The move from Friday 30 April to Saturday reaches the table as well.
    EXPECT_EQ(value("SELECT ChequeDate FROM Remitta WHERE ChequeNo = 104").toDate(), QDate(2010, 5, 1));
}

TEST_P(ChequeRegisterTest, RefusesWhatTheChecksRefuse)
{
    const auto rows = remitta::createSeries("1", "2", "10", QDate(2010, 1, 4)).rows;
    struct Case {
        const char* what;
        std::function<void(ChequeEntry&)> change;
        const char* message;
    };
    // Each case spoils one thing in a valid entry. Customer 8 does not exist, location 2 has no
    // collection types, and customer 7 is not found under CASH because that account has no
    // sub-ledger.
    const std::vector<Case> cases{
        {"no bank", [](auto& e) { e.bank.clear(); }, "Invalid input"},
        {"no customer", [](auto& e) { e.customerId.clear(); }, "Invalid input"},
        {"no type", [](auto& e) { e.typeId.clear(); }, "Invalid input"},
        {"unknown customer", [](auto& e) { e.customerId = QStringLiteral("8"); }, "Customer code not found."},
        {"type without collection setup", [](auto& e) { e.locationId = QStringLiteral("2"); },
         "Transaction type must exist in collection types setup for [2] location."},
        {"customer under an account without sub-ledger", [](auto& e) { e.typeId = QStringLiteral("CASH"); },
         "Customer code not found."},
    };
    for (const Case& c : cases) {
        ChequeEntry changed = entry();
        c.change(changed);
        // Caught by hand instead of with EXPECT_THROW, because the message is compared too.
        try {
            ChequeStore(connection()).saveSeries(changed, rows);
            ADD_FAILURE() << c.what << " was saved";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), QLatin1String(c.message)) << c.what;
        }
    }
    // The counterpart to the last case: customer 0 is accepted where the account has no
    // sub-ledger. The count of 2 also shows that none of the refused saves left a row.
    ChequeEntry cash = entry(QStringLiteral("0"));
    cash.typeId = QStringLiteral("CASH");
    ChequeStore(connection()).saveSeries(cash, rows);
    EXPECT_EQ(cheques(), 2) << "only the customer 0 under the cash type";
}

TEST_P(ChequeRegisterTest, AFailureOnTheThirdOfFiveLeavesNone)
{
    auto rows = remitta::createSeries("101", "105", "5000", QDate(2010, 1, 31)).rows;
    // The two rows before it are valid, so a save that stopped halfway would leave them behind.
    // The count at the end has to be 0 whether the number or the date is at fault.
    rows[2].chequeNo = QStringLiteral("10x");
    EXPECT_THROW(ChequeStore(connection()).saveSeries(entry(), rows), core::Error);
    // The number is put right first, so that the date alone causes the second failure.
    rows[2].chequeNo = QStringLiteral("103");
    rows[2].chequeDate = QStringLiteral("31-Foo-2010");
    EXPECT_THROW(ChequeStore(connection()).saveSeries(entry(), rows), core::Error);
    EXPECT_EQ(cheques(), 0);
}

TEST_P(ChequeRegisterTest, PendingChequesByStatusEmptyDepositDateFirst)
{
    const QDate today = QDate::currentDate();
    struct Row {
        int chequeNo;
        int status;
        QDate due;
        QDate deposit;
    };
    // Statuses 0, 1, 3 and 5 are listed when due by today; 2, 4 and the unknown 9 are not, and
    // cheque 6 is left out because it falls due tomorrow. The order is by status, and within
    // status 1 cheque 2 without a deposit date precedes cheque 1. PostgreSQL sorts nulls last by
    // default and SQLite first, so the query cannot leave that to the backend.
    for (const Row& row : {Row{1, 1, today, today.addDays(-3)}, Row{2, 1, today.addDays(-1), QDate()},
                           Row{3, 2, today, QDate()}, Row{4, 4, today, QDate()}, Row{5, 3, today, QDate()},
                           Row{6, 0, today.addDays(1), QDate()}, Row{7, 0, today.addDays(-9), QDate()},
                           Row{8, 5, today, QDate()}, Row{9, 9, today, QDate()}}) {
        // Only cheque 7 gets a real customer, so the others must show an empty name. An invalid
        // date is stored as NULL.
        run("INSERT INTO Remitta (ChequeNo, DocDate, ChequeAmount, Bank, LocID, TypeID, CustID, ChequeDate,"
            " Status, Remarks, depositdate) VALUES (?, ?, 10, 'B', 1, 'CRED', ?, ?, ?, '', ?)",
            {row.chequeNo, today, row.chequeNo == 7 ? 7 : 0, row.due, row.status,
             row.deposit.isValid() ? db::Value(row.deposit) : db::Value()});
    }
    const auto pending = ChequeStore(connection()).pendingCheques(today);
    std::vector<int> numbers;
    for (const auto& row : pending.rows)
        numbers.push_back(row[0].toInt());
    EXPECT_EQ(numbers, (std::vector<int>{7, 2, 1, 5, 8}));
    const int status = int(pending.columns.indexOf(QStringLiteral("ChequeStatus")));
    const int name = int(pending.columns.indexOf(QStringLiteral("SubAccName")));
    // Row 0 is cheque 7 with status 0, and row 4 is cheque 8 with status 5.
    EXPECT_EQ(pending.rows[0][std::size_t(status)].toString(), QStringLiteral("Collected"));
    EXPECT_EQ(pending.rows[0][std::size_t(name)].toString(), QStringLiteral("Amina Khan"));
    EXPECT_TRUE(pending.rows[1][std::size_t(name)].toString().isEmpty());
    EXPECT_EQ(pending.rows[4][std::size_t(status)].toString(), QStringLiteral("Holded"));
    // A lookup by number also finds a cheque whose status has no name, and shows that status as
    // empty. The column index comes from the pending list, so both results must keep the same
    // column order.
    const auto odd = ChequeStore(connection()).chequesNumbered(9);
    ASSERT_EQ(odd.rows.size(), 1u);
    EXPECT_TRUE(odd.rows[0][std::size_t(status)].toString().isEmpty());
}

TEST_P(ChequeRegisterTest, TheWindowCreatesAndSavesOnce)
{
    remitta::RemittaWindow window(connection(), QStringLiteral("CLERK"), {true, true});
    ASSERT_TRUE(uidriver::showActive(window));
    auto* location = uidriver::child<QLineEdit>(&window, "txtCustLocID");
    // Leaving the box loads the types set up for location 1, the two that SetUp() added.
    uidriver::typeAndLeave(location, QStringLiteral("1"));
    auto* types = uidriver::child<QComboBox>(&window, "cboTypes");
    ASSERT_EQ(types->count(), 2);
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    const int credit = types->findText(QStringLiteral("Credit"));
    // Where the Down key lands depends on the list's order and on what was selected. If it is not
    // Credit, the choice is made here, with activated emitted by hand as setCurrentIndex() does
    // not do it.
    if (types->currentIndex() != credit) {
        types->setCurrentIndex(credit);
        emit types->activated(credit);
    }
    // The name is looked up when the box is left, under the account of the chosen type, so
    // location and type have to come first.
    uidriver::typeAndLeave(uidriver::child<QLineEdit>(&window, "txtCustID"), QStringLiteral("7"));
    EXPECT_EQ(uidriver::text(&window, "txtCustName"), QStringLiteral("Amina Khan"));
    uidriver::typeAndLeave(uidriver::child<QLineEdit>(&window, "txtBank"), QStringLiteral("City Bank"));
    uidriver::typeAndLeave(uidriver::child<QLineEdit>(&window, "txtFromChq"), QStringLiteral("101"));
    uidriver::typeAndLeave(uidriver::child<QLineEdit>(&window, "txtToChq"), QStringLiteral("105"));
    uidriver::typeAndLeave(uidriver::child<QLineEdit>(&window, "txtChqAmt"), QStringLiteral("5000"));
    uidriver::child<QDateEdit>(&window, "dtpStartDate")->setDate(QDate(2010, 1, 31));
    auto* save = uidriver::child<QPushButton>(&window, "cmdSave");
    // Nothing can be saved until a series has been created.
    EXPECT_FALSE(save->isEnabled());
    uidriver::click(uidriver::child<QPushButton>(&window, "cmdCreate"));
    EXPECT_EQ(uidriver::child<QTableWidget>(&window, "grdChq")->rowCount(), 5);
    EXPECT_EQ(uidriver::child<QLabel>(&window, "lblAmount")->text(), QStringLiteral("5 cheques (25,000)"));
    ASSERT_TRUE(save->isEnabled());
    uidriver::click(save);
    EXPECT_EQ(cheques(), 5);
    EXPECT_FALSE(save->isEnabled()) << "a series is saved once";
    EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();

    // The five cheques are dated 2010 and have status 0, so all of them are due and pending.
    uidriver::click(uidriver::child<QPushButton>(&window, "cmdRefreshPending"));
    EXPECT_EQ(uidriver::child<QTableWidget>(&window, "grdRpt")->rowCount(), 5);
}

KESTRIX_BOTH_BACKENDS(ChequeRegisterTest);

}  // namespace
