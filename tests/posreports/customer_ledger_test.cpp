/*
 * Tests the customer ledger dialog from its fields to the finished reports. One group of tests
 * reads the labels, lookups and checked accounts. Another compares the report file, title,
 * parameters and selection formula that a print hands over, and the last draws the reports and
 * looks for the amounts. The checked type is the state that joins them: a type lookup sets its
 * accounts, later prints use them, and they outlive edits of the fields until another check
 * replaces them. The fixture's data is complete before the dialog opens.
 */
#include "sales_report_test.h"

#include "database/debtor_balance.h"
#include "finder/finder_dialog.h"
#include "finder/finder_model.h"
#include "pos/reports/customer_ledger_dialog.h"
#include "widgets/date_picker.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QTableView>
#include <QTimer>

namespace {

// Besides the sales of the base fixture (customer 7 under CASH owes 245 from
// 2 March and 100 less from 9 March):
//   CASH has no second account, HIRE the second account 02-001-0003;
//   location 3 "Depot" has no collection types; HIRE is set up at location 2
//   too, with hire customer 20 "Zia" there;
//   adjustments of location 1: 1-1 a discount of 20 (15 + 5) to customer 7
//   on 20 March, 1-2 a write-off of 3 on 21 March, 1-3 a transfer of 30 on
//   25 March that customer 7 takes over from hire customer 8.
class CustomerLedgerTest : public SalesReportTest {
protected:
    void SetUp() override
    {
        SalesReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        using namespace testsupport;
        addLocation(connection(), 3, "Depot");
        // The blank mask means that there is no second account. The ledger then runs from the
        // first account to the same account, while HIRE runs from 02-001-0002 to 02-001-0003.
        run("UPDATE PSCOLL SET AccountIDR = '__-___-____' WHERE TypeID = 'CASH'");
        run("UPDATE PSCOLL SET AccountIDR = '02-001-0003' WHERE TypeID = 'HIRE'");
        CollectionType(2, "HIRE", "02-001-0002").hireSale().hireDebtorAccount("02-001-0003").insert(connection());
        addSubAccount(connection(), "02-001-0002", 20, "Zia");
        run("INSERT INTO PSCUS (LocID, TypeID, CustID) VALUES (1, 'HIRE', 8), (2, 'HIRE', 20)");
        // A sale counts as a positive total and a return as a negative one, so the two together
        // leave 145 before any adjustment.
        run("UPDATE PSSALEH SET totamt = 245 WHERE LocID = 1 AND DocNo = 1");
        run("UPDATE PSSALEH SET totamt = -100 WHERE LocID = 1 AND DocNo = 3");
        // Here transType 1 is the discount, 0 the write-off and 2 the transfer. For each of them
        // principal and rent add up to the amount.
        const struct {
            int docNo, day, transType;
            const char *amount, *principal, *rent;
            bool transfer;
        } adjustments[] = {{1, 20, 1, "20", "15", "5", false}, {2, 21, 0, "3", "3", "0", false},
                           {3, 25, 2, "30", "30", "0", true}};
        for (const auto& a : adjustments) {
            run("INSERT INTO PSADJ (LocID, DocNo, DocDate, TransType, TrTypeID1, CustID1, Amount1, PrAmt1, RtAmt1)"
                " VALUES (1, ?, ?, ?, 'CASH', 7, ?, ?, ?)",
                {a.docNo, QDate(2026, 3, a.day), a.transType, dec(a.amount), dec(a.principal), dec(a.rent)});
            // Only a transfer has a second side. Its 30 is split differently there, 25 and 5
            // against 30 and 0, so a report that mixed up the sides would show it.
            if (a.transfer)
                run("UPDATE PSADJ SET LocID2 = 1, TrTypeID2 = 'HIRE', CustID2 = 8, PrAmt2 = 25, RtAmt2 = 5"
                    " WHERE LocID = 1 AND DocNo = ?",
                    {a.docNo});
        }
        d_ = openRecording<pos::CustomerLedgerDialog>("QvPSRPTS.ctlCustLedg", "CUSTOMER LEDGER");
        ASSERT_TRUE(d_);
    }

    void choose(int entry)
    {
        d_->cboRpt->setFocus();
        d_->cboRpt->setCurrentIndex(entry);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so it is
        // emitted by hand to reach code that listens to it.
        emit d_->cboRpt->activated(entry);
    }

    // The labels and which of the to-elements show, as one line.
    QString labels() const
    {
        // One digit per widget in the order of the list below. 000000011 means that only
        // txtLocIDTo and txtTypeID2 show.
        QStringList shown;
        for (QWidget* w : std::initializer_list<QWidget*>{d_->lblToDate, d_->dtpToDate, d_->lblToLoc,
                                                          d_->cmdCustLocID[1], d_->txtToCustName, d_->lblToTran,
                                                          d_->Command1, d_->txtLocIDTo, d_->txtTypeID2})
            shown << (w->isVisible() ? "1" : "0");
        return d_->lblFromdate->text() + " " + d_->lblFromLoc->text() + " " + d_->lblFromTr->text() + " "
               + shown.join("");
    }

    QPointer<pos::CustomerLedgerDialog> d_;
};

// The date boxes start at the current day, and reports receive dates as month/day/year text, so
// the expected parameters are built from today.
const QString kToday = QDate::currentDate().toString("MM/dd/yyyy");

TEST_P(CustomerLedgerTest, TheReportChoiceRelabelsAndHidesTheToFields)
{
    EXPECT_EQ(d_->cboRpt->currentText(), "Customer Ledger Detail");
    EXPECT_EQ(d_->txtSubAccID1->text(), "1");
    EXPECT_EQ(d_->txtSubAccID2->text(), "999999");
    // indexOfMethod gives -1 for a method it can't find. Starting from -1 and asking for a greater
    // index each time checks both that the four exist and that they are declared in this order.
    int previous = -1;
    for (const char* method : {"PrintDetail()", "PrintSummary()", "PrintDisc()", "PrintTransfer()"}) {
        const int at = d_->metaObject()->indexOfMethod(method);
        EXPECT_GT(at, previous) << method;
        previous = at;
    }
    // The entries alternate between hidden and shown to-fields, so each choice has to undo what
    // the one before it did.
    const struct {
        int entry;
        const char* labels;
    } cases[] = {{0, "As of Date: Location: Transaction ID: 000000011"},
                 {2, "From Date: From Location: From Trans. ID: 111111111"},
                 {1, "As of Date: Location: Transaction ID: 000000011"},
                 {3, "From Date: From Location: From Trans. ID: 111111111"}};
    for (const auto& c : cases) {
        choose(c.entry);
        EXPECT_EQ(labels(), c.labels) << c.entry;
    }
}

TEST_P(CustomerLedgerTest, TheScreenNeverShrinksBelowItsDesignSize)
{
    const QSize design = widgets::DesignUnits(d_.data()).size(6960, 4935);
    // expandedTo takes the larger width and the larger height separately, so the layout may push
    // the minimum above the design size but not below it.
    EXPECT_EQ(d_->minimumSizeHint(), design.expandedTo(d_->layout()->minimumSize()));
}

TEST_P(CustomerLedgerTest, TheTypeCheckKeepsTheAccountsUntilAnotherCheckChangesThem)
{
    // Before any check the ledger runs over empty accounts.
    const QString dates = "FROMDATE=" + kToday + ":QString, TODATE=" + kToday + ":QString, ";
    const QString customers = ", FROMSUBACCID=1:double, TOSUBACCID=999999:double | own";
    // Nothing has been checked yet, so both account parameters are empty while the customer range
    // already has its defaults of 1 to 999999.
    EXPECT_EQ(printed(d_->cmdPrint),
              "GLSLedg2.rpt | Customer Ledger | " + dates + "FROMACCID=:QString, TOACCID=:QString" + customers);

    retype(d_->txtCustLocID, "1");
    EXPECT_EQ(d_->txtCustLocName->text(), "Main Store");
    retype(d_->txtTypeID, "hire");
    // The code is raised to upper case before it is looked up.
    EXPECT_EQ(d_->txtTypeID->text(), "HIRE");
    EXPECT_EQ(d_->txtTypeDes->text(), "Hire Sale");
    EXPECT_EQ(d_->checkedType().accountIdR, "02-001-0003");
    EXPECT_TRUE(d_->checkedType().hireSale);

    // No such type: the focus stays, the accounts of the check before stay.
    retype(d_->txtTypeID, "NONE");
    EXPECT_EQ(d_->txtTypeDes->text(), "Type not found.");
    EXPECT_TRUE(d_->txtTypeID->hasFocus());
    EXPECT_EQ(d_->checkedType().accountId, "02-001-0002");

    // Editing the location or emptying the type keeps the checked accounts.
    retype(d_->txtTypeID, "CASH");
    EXPECT_EQ(d_->checkedType().accountId, "02-001-0001");
    // Location 3 has no collection types, yet the CASH accounts survive, because changing the
    // location does not check the type again.
    retype(d_->txtCustLocID, "3");
    EXPECT_EQ(d_->txtCustLocName->text(), "Depot");
    d_->txtTypeID->setText("");
    EXPECT_EQ(printed(d_->cmdPrint), "GLSLedg.rpt | Customer Ledger | " + dates
                                         + "FROMACCID=02-001-0001:QString, TOACCID=02-001-0001:QString" + customers);

    // An unknown location empties the name and keeps the focus.
    retype(d_->txtCustLocID, "9");
    EXPECT_EQ(d_->txtCustLocName->text(), "");
    EXPECT_TRUE(d_->txtCustLocID->hasFocus());
    retype(d_->txtCustLocID, "3");

    // A type without a collection row there: the refusal in a box, the
    // focus kept, the accounts emptied, the hire flag left; the customer
    // lookups then do nothing.
    retype(d_->txtCustLocID, "1");
    // The hire flag has to be true before the failing check, otherwise finding it true afterwards
    // would prove nothing.
    retype(d_->txtTypeID, "HIRE");
    EXPECT_TRUE(d_->checkedType().hireSale);
    retype(d_->txtCustLocID, "3");
    prompts().answer(platform::MessageAnswer::Ok);
    retype(d_->txtTypeID, "CASH");
    const QString notSetUp = "Transaction type must exist in collection types setup for [3] location.";
    EXPECT_EQ(prompts().messages().last(), notSetUp);
    EXPECT_EQ(prompts().calls().last().icon, platform::MessageIcon::Exclamation);
    EXPECT_EQ(prompts().calls().last().title, "CUSTOMER LEDGER");
    EXPECT_TRUE(d_->txtTypeID->hasFocus());
    // Compare with NONE above: an unknown type leaves the accounts alone, whereas a known type
    // that is not set up at the location clears both.
    EXPECT_EQ(d_->checkedType().accountId, "");
    EXPECT_EQ(d_->checkedType().accountIdR, "");
    EXPECT_TRUE(d_->checkedType().hireSale);
}

TEST_P(CustomerLedgerTest, EachPrintPassesItsParametersAndTheLedgerItsNameCondition)
{
    retype(d_->txtCustLocID, "1");
    retype(d_->txtTypeID, "CASH");
    const QString dates = "FROMDATE=" + kToday + ":QString, TODATE=" + kToday + ":QString, ";
    const QString customers = ", FROMSUBACCID=1:double, TOSUBACCID=999999:double | own";
    EXPECT_EQ(printed(d_->cmdPrint), "GLSLedg.rpt | Customer Ledger | " + dates
                                         + "FROMACCID=02-001-0001:QString, TOACCID=02-001-0001:QString" + customers);
    retype(d_->txtTypeID, "HIRE");
    retype(d_->txtCustName, "O'Neil");
    // The apostrophe is doubled inside the formula's quoted text, where a single one would end the
    // text after the O.
    EXPECT_EQ(printed(d_->cmdPrint), "GLSLedg2.rpt | Customer Ledger | " + dates
                                         + "FROMACCID=02-001-0002:QString, TOACCID=02-001-0003:QString" + customers
                                         + " and {GLTRV.SubAccName} like '*O''Neil*' ");

    // After a ledger with a name the others run with their own formulas.
    choose(1);
    // The name typed for the ledger adds no condition here, and the customer range is now passed
    // as int instead of double.
    EXPECT_EQ(printed(d_->cmdPrint), "PSCUSBAL.rpt | Customer Balances | @AsOfDate=" + kToday
                                         + ":QString, @LocID=1:int, @TypeID=HIRE:QString, @FromCustID=1:int,"
                                           " @ToCustID=999999:int | own");
    retype(d_->txtLocIDTo, "2");
    retype(d_->txtTypeID2, "ZZZ");
    // Discounts and transfers take the same ranges, so one expected text serves both and only the
    // report file differs.
    const QString ranges = dates + "FROMLOCID=1:int, TOLOCID=2:int, FROMTYPEID=HIRE:QString, TOTYPEID=ZZZ:QString,"
                                   " FROMCUS=1:int, TOCUS=999999:int | own";
    choose(2);
    EXPECT_EQ(printed(d_->cmdPrint), "PSCUSDISC.rpt | Customer Discounts | " + ranges);
    choose(3);
    EXPECT_EQ(printed(d_->cmdPrint), "PSCUSTRF.rpt | Customer Discounts | " + ranges);
    // An empty location can't be turned into a number, so the print stops with a message.
    retype(d_->txtLocIDTo, "");
    expectStopped(d_->cmdPrint, "Type mismatch", "CUSTOMER LEDGER");
    choose(1);
    // Customer balances take no second location, so the box left empty above can't be what stops
    // this print. The "x" is.
    retype(d_->txtSubAccID1, "x");
    expectStopped(d_->cmdPrint, "Type mismatch", "CUSTOMER LEDGER");
}

// The lookup's row chosen where its first column reads `location`.
void chooseCustomerAt(const QString& location)
{
    // Call this before the click that opens the lookup. The dialog is modal and holds that click
    // until it closes, so the zero timer fires inside the dialog's own event loop and makes the
    // choice there.
    QTimer::singleShot(0, [location] {
        auto* dialog = qobject_cast<finder::FinderDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no lookup dialog is open";
        auto* grid = dialog->findChild<QTableView*>("lstFinder");
        // If no row matches, the selection stays as it was and is still confirmed, so the caller's
        // checks have to notice the wrong customer.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString() == location)
                grid->setCurrentIndex(grid->model()->index(row, 0));
        // This click closes the dialog; without it the caller would wait forever.
        dialog->findChild<QPushButton*>("cmdSelect")->click();
    });
}

TEST_P(CustomerLedgerTest, AHireCustomerPickedBringsHisLocationAndType)
{
    retype(d_->txtCustLocID, "1");
    retype(d_->txtTypeID, "CASH");
    // Under CASH the first column of the lookup holds the account, so an account is passed here.
    // Under HIRE it holds the location, as in the second pick.
    chooseCustomerAt("02-001-0001");
    uidriver::click(d_->cmdFindDoc[1]);
    EXPECT_EQ(d_->txtSubAccID2->text(), "7") << "the sub-ledger number alone";
    EXPECT_EQ(d_->txtCustLocID->text(), "1");

    retype(d_->txtTypeID, "HIRE");
    // Location 1 is entered but the row of location 2 is picked, so the 2 found afterwards can
    // only have come from the picked customer.
    chooseCustomerAt("2");
    uidriver::click(d_->cmdFindDoc[0]);
    EXPECT_EQ(d_->txtSubAccID1->text(), "20");
    EXPECT_EQ(d_->txtTypeID->text(), "HIRE");
    EXPECT_EQ(d_->txtCustLocID->text(), "2");
    EXPECT_EQ(d_->txtTypeDes->text(), "Hire Sale");
    EXPECT_EQ(d_->checkedType().accountId, "02-001-0002");
}

// The files drawn over the fixture.
TEST_P(CustomerLedgerTest, BalancesDiscountsAndTransfersAgreeWithTheAdjustments)
{
    retype(d_->txtCustLocID, "1");
    retype(d_->txtTypeID, "CASH");
    // Every call prints anew and reads the newest launch, so it shows the fields as they are at
    // that moment. Rows are joined with bars, which lets a check span neighbouring columns.
    const auto drawn = [&](int entry) {
        choose(entry);
        uidriver::click(d_->cmdPrint);
        return preview(launches_.back()).join(u'|');
    };
    d_->dtpFromDate->setDate(QDate(2026, 3, 5));
    // On 5 March only the sale of 2 March counts; the return of 9 March and the adjustments are
    // still to come.
    EXPECT_TRUE(drawn(1).contains("7|Asif Traders|245.00")) << drawn(1);
    d_->dtpFromDate->setDate(QDate(2026, 3, 31));
    const QString balances = drawn(1);
    // 245 for the sale, less 100 returned, 20 discount and 3 written off, plus the 30 taken over
    // from customer 8, gives 152.
    EXPECT_TRUE(balances.contains("7|Asif Traders|152.00|")) << balances;
    // The balance function has to reach the same figure as the report, or the screens and the
    // printout would disagree.
    EXPECT_EQ(database::DebtorBalance(connection(), 1, "CASH", 7), dec("152")) << "one computation";

    d_->dtpFromDate->setDate(QDate(2026, 3, 1));
    d_->dtpToDate->setDate(QDate(2026, 3, 31));
    d_->txtLocIDTo->setText("1");
    d_->txtTypeID2->setText("CASH");
    const QString discounts = drawn(2);
    EXPECT_TRUE(discounts.contains("20/03/2026|1-1|1-CASH-7|20.00|15.00|5.00")) << discounts;
    EXPECT_FALSE(discounts.contains("1-2|")) << "a write-off";
    EXPECT_FALSE(discounts.contains("1-3|")) << "a transfer";

    // By its second side alone a transfer is still in range.
    d_->txtTypeID->setText("HIRE");
    d_->txtTypeID2->setText("HIRE");
    const QString transfers = drawn(3);
    // The first side, CASH, lies outside the range HIRE to HIRE. The second side brings the row
    // in, and both sides are then printed in full.
    EXPECT_TRUE(transfers.contains("25/03/2026|1-3|1-CASH-7|30.00|30.00|0.00|1-HIRE-8|25.00|5.00")) << transfers;
    EXPECT_FALSE(transfers.contains("1-1|")) << transfers;
}

KESTRIX_BOTH_BACKENDS(CustomerLedgerTest);

}  // namespace
