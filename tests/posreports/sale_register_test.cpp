/*
 * Drives the sales register screen, which prints four different reports from one set of ranges and
 * offers lookups for some of its boxes. SetUp opens a single screen, and within a test its boxes
 * and lists keep their contents from one print to the next, so the order of steps matters. One
 * group of tests compares the launch as text, another draws the reports over the base fixture's
 * sales, and the last opens the lookups and reads their tables.
 */
#include "sales_report_test.h"

#include "pos/reports/sale_register_dialog.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QDialog>
#include <QTableView>

#include <functional>

using uidriver::click;
using uidriver::type;

namespace {

class SaleRegisterTest : public SalesReportTest {
protected:
    void SetUp() override
    {
        SalesReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        screen_ = openRecording<pos::SaleRegisterDialog>("QvPSRPTS.ctlSaleRegister", "SALES");
        ASSERT_TRUE(screen_);
    }

    // Positions count from 0. For the report they are register, document detail, instalments and
    // returns; for additional tax they are no condition, with it, and without it.
    static void choose(QComboBox* list, int index)
    {
        list->setFocus();
        list->setCurrentIndex(index);
    }

    // The parameters of a fresh screen, from the fiscal year start to today.
    QString freshParameters() const
    {
        // Untouched boxes send the widest range, and the lower item bound goes out as its blank
        // mask, underscores included. The start date is the fixed first day of the fiscal year,
        // while the end date moves with the day of the run.
        return "FROMDATE=01/01/2026:QString, TODATE=" + QDate::currentDate().toString("MM/dd/yyyy")
               + ":QString, FROMTYPEID=:QString, TOTYPEID=ZZZZ:QString, FROMSUBACCID=0:int, TOSUBACCID=999999:int,"
                 " FROMDOC=0:int, TODOC=999999:int, FROMLOC=0:int, TOLOC=99999:int,"
                 " FROMITEM=__-__-__-____:QString, TOITEM=99-99-99-9999:QString";
    }

    pos::SaleRegisterDialog* screen_ = nullptr;
};

// One change to the screen with the launch text expected after it. The actions refer to the test's
// local variables, so steps must not outlive the test.
struct Step {
    const char* what;
    std::function<void()> act;
    QString printed;
};

TEST_P(SaleRegisterTest, PrintSendsTheRangesAndAppendsTheTaxConditions)
{
    pos::SaleRegisterDialog* d = screen_;
    const QString fresh = freshParameters();
    // Added behind the file's own formula, hence the leading "and". A and Z are the tax classes a
    // fresh screen starts with.
    const QString classes = " and {ICITEMV.Stax} in 'A' to 'Z'";
    const Step steps[] = {
        {"fresh", [] {}, "PSSale.rpt | Sales Register | " + fresh + " | own" + classes},
        {"yes", [&] { choose(d->cboAddSTax, 1); },
         "PSSale.rpt | Sales Register | " + fresh + " | own" + classes + " and {PSSALEHV.AddTax}<>0 "},
        {"no, detail", [&] { choose(d->cboAddSTax, 2); choose(d->cboReport, 1); },
         "PSSaleD.rpt | Document Wise Sales Detail | " + fresh + " | own" + classes + " and {PSSALEHV.AddTax}=0 "},
        {"instalments keep their own formula", [&] { retype(d->txtFromSTax, "'"); choose(d->cboReport, 2); },
         "PSInstl.rpt | Installments Detail | " + fresh + " | own"},
        {"returns, a quote doubled and an empty from-class",
         [&] {
             // The previous step printed instalments, which take neither the class range nor the
             // tax condition although both were set. The quote typed there must still be in the
             // box, and emptying it gives '' as the lower class.
             choose(d->cboReport, 3);
             choose(d->cboAddSTax, 0);
             EXPECT_EQ(d->txtFromSTax->text(), "'");
             retype(d->txtFromSTax, "");
         },
         "PSSale1.rpt | Sales Return Register | " + fresh + " | own and {ICITEMV.Stax} in '' to 'Z'"},
        {"ranges reversed reach the report unchanged",
         [&] {
             // Within the formula a quote is doubled and then enclosed in quotes, so the single
             // character ' is written as ''''.
             retype(d->txtFromSTax, "'");
             choose(d->cboReport, 0);
             retype(d->txtTypeID[0], "hire");
             retype(d->txtLocID[0], "5");
             retype(d->txtLocID[1], "2");
             // The item box has a mask, so the cursor is put at its start and only the first group
             // is typed. The remaining groups stay blank: 02-__-__-____.
             d->txtItemID[0]->setFocus();
             d->txtItemID[0]->home(false);
             type("02");
         },
         "PSSale.rpt | Sales Register | "
             + QString(fresh)
                   .replace("FROMTYPEID=:", "FROMTYPEID=hire:")
                   .replace("FROMLOC=0:int, TOLOC=99999", "FROMLOC=5:int, TOLOC=2")
                   .replace("FROMITEM=__-__-__-____", "FROMITEM=02-__-__-____")
             + " | own and {ICITEMV.Stax} in '''' to 'Z'"},
    };
    // Every step starts from what the earlier ones left on the screen, so they cannot be reordered
    // or run singly.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(printed(d->cmdPrint), s.printed) << s.what;
    }
}

TEST_P(SaleRegisterTest, ABoxThatIsNoWholeNumberStopsThePrint)
{
    pos::SaleRegisterDialog* d = screen_;
    // The numbers are sent as int. 2147483648 is one more than a 32-bit int holds, so it is
    // reported as an overflow, while an empty box or trailing letters are a type mismatch.
    const struct {
        QLineEdit* box;
        const char* text;
        const char* message;
    } cases[] = {
        {d->txtSubAccID[0], "", "Type mismatch"},
        {d->txtDocNo[1], "12x", "Type mismatch"},
        {d->txtLocID[0], "2147483648", "Overflow"},
    };
    for (const auto& c : cases) {
        // The old text is put back after each case so that only one box is wrong at a time. The
        // print after the loop shows that the screen works again.
        const QString kept = c.box->text();
        retype(c.box, c.text);
        expectStopped(d->cmdPrint, c.message, "SALES");
        retype(c.box, kept);
    }
    EXPECT_EQ(printed(d->cmdPrint).left(10), "PSSale.rpt");
}

// The files drawn over the fixture, by what each lists.
TEST_P(SaleRegisterTest, TheRegistersListTheirLinesOfTheSalesInTheRanges)
{
    pos::SaleRegisterDialog* d = screen_;
    retype(d->txtSubAccID[1], "999999");
    // Sets both lists on every call, so a drawing does not depend on the choices of the one
    // before. The ranges do carry over.
    const auto drawn = [&](int report, int addTax) {
        choose(d->cboReport, report);
        choose(d->cboAddSTax, addTax);
        click(d->cmdPrint);
        return preview(launches_.back()).join(u'|');
    };
    // Takes in the fixture's sales of 2026 whatever day the test is run.
    d->dtpToDate->setDate(QDate(2026, 12, 31));
    const QString register_ = drawn(0, 0);
    EXPECT_TRUE(register_.contains("1-1|Asif Traders|01-01-01-0001 Basmati Rice|2.00|200.00")) << register_;
    EXPECT_TRUE(register_.contains("1-2|Bilal Khan")) << register_;
    // No collection row at location 2: listed, without a customer name.
    EXPECT_TRUE(register_.contains("2-1||01-02-01-0001 Corn Oil|3.00|150.00")) << register_;
    EXPECT_FALSE(register_.contains("Soap")) << "a tax class outside A to Z";
    EXPECT_FALSE(register_.contains("1-3")) << "a return";
    // 200 of sale 1-1, 100 of sale 1-2 and 150 of sale 2-1.
    EXPECT_TRUE(register_.contains("Grand Total|450.00")) << register_;

    const QString withTax = drawn(0, 1);
    EXPECT_TRUE(withTax.contains("1-1|")) << withTax;
    EXPECT_FALSE(withTax.contains("1-2|") || withTax.contains("2-1|")) << withTax;

    // A returned line's quantity, amount and tax all shown returned, with one sign.
    run("UPDATE PSSALED SET TaxAmt = -17 WHERE LocID = 1 AND DocNo = 3");
    // The return is stored with negative figures, yet quantity, amount and tax are all drawn
    // positive: -17 is shown as 17.00.
    const QString returns = drawn(3, 0);
    EXPECT_TRUE(returns.contains("1-3|Asif Traders|01-01-01-0001 Basmati Rice|1.00|100.00|17.00|")) << returns;
    EXPECT_FALSE(returns.contains("1-1|")) << returns;

    const QString detail = drawn(1, 2);
    EXPECT_TRUE(detail.contains("Document 1-2 HIRE")) << detail;
    EXPECT_FALSE(detail.contains("Document 1-1")) << "bears additional tax";

    // Additional tax is set to "with" here, and sale 1-2 bears none, as the register above showed.
    // Its plan is listed all the same, because the instalments report ignores that choice.
    const QString instalments = drawn(2, 1);
    EXPECT_TRUE(instalments.contains("1-2 Bilal Khan|1|05/04/2026|40.00|0.00|40.00|0.00|2|05/05/2026")) << instalments;
    EXPECT_TRUE(instalments.contains("110.00")) << instalments;

    // Types typed in upper case take in the lower-case one.
    // A preview's viewer takes the keyboard: the boxes are set directly.
    d->txtTypeID[0]->setText("CR");
    d->txtTypeID[1]->setText("CR");
    // The sale's type is stored as "cr" and typed as "CR", so the range has to compare without
    // regard to case on both back ends.
    const QString credit = drawn(0, 0);
    EXPECT_TRUE(credit.contains("2-1|")) << credit;
    EXPECT_FALSE(credit.contains("1-1|")) << credit;
}

// The lookups beside the boxes, opened by their buttons and cancelled.
TEST_P(SaleRegisterTest, TheCustomerLookupListsTheCustomersOfTheTypedTypes)
{
    pos::SaleRegisterDialog* d = screen_;
    // The handler must be set before the click, since the click does not return while the modal
    // lookup is open. It collects the first column and then closes the dialog. The closing stands
    // outside the table check, so a dialog without a table is closed too and gives an empty text.
    const auto listed = [](QPushButton* button) {
        QStringList firstColumn;
        uidriver::onNextModal([&firstColumn](QWidget* modal) {
            if (auto* grid = modal->findChild<QTableView*>()) {
                for (int row = 0; row < grid->model()->rowCount(); ++row)
                    firstColumn << grid->model()->index(row, 0).data().toString();
            }
            if (auto* box = qobject_cast<QDialog*>(modal))
                box->reject();
        });
        click(button);
        return firstColumn.join(u',');
    };
    // Customer 9's sale has no collection row, so no account to name him by.
    EXPECT_EQ(listed(d->cmdFindSubAcc[0]), "7,8");
    // With both type bounds on HIRE only customer 8 remains, as 7 bought under another type.
    retype(d->txtTypeID[0], "HIRE");
    retype(d->txtTypeID[1], "HIRE");
    EXPECT_EQ(listed(d->cmdFindSubAcc[1]), "8");
    EXPECT_EQ(d->txtSubAccID[1]->text(), "999999") << "a cancelled lookup keeps the text";
    // After cancelling, the keyboard is back in the box that belongs to the button.
    EXPECT_TRUE(d->txtSubAccID[1]->hasFocus());
    // The type lookup still lists every type, although both type boxes hold HIRE.
    EXPECT_EQ(listed(d->cmdTypeID[0]), "CASH,cr,HIRE");
    EXPECT_EQ(listed(d->cmdFindLoc[0]), "1,2");
}

// A credit customer numbered as a cash one is not a customer of the cash sales.
TEST_P(SaleRegisterTest, TheCustomerLookupKeepsToTheCustomersOfTheTypesOwnSales)
{
    // Customer numbers repeat between types: 7 is already a cash customer, and here the credit
    // type gets its own account with a 7 of another name. The sale below makes him a customer of
    // that type.
    testsupport::CollectionType(1, "cr", "02-001-0003").insert(connection());
    testsupport::addSubAccount(connection(), "02-001-0003", 7, "Credit Seven");
    run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID) VALUES (1, 4, ?, 'cr', 7)", {QDate(2026, 3, 12)});
    pos::SaleRegisterDialog* d = screen_;
    // Reads number and name together, because both customers are number 7 and only the name tells
    // them apart.
    const auto names = [](QPushButton* button) {
        QStringList listed;
        uidriver::onNextModal([&listed](QWidget* modal) {
            if (auto* grid = modal->findChild<QTableView*>()) {
                for (int row = 0; row < grid->model()->rowCount(); ++row)
                    listed << grid->model()->index(row, 0).data().toString() + " "
                                  + grid->model()->index(row, 1).data().toString();
            }
            if (auto* box = qobject_cast<QDialog*>(modal))
                box->reject();
        });
        click(button);
        return listed.join(u',');
    };
    retype(d->txtTypeID[0], "CASH");
    retype(d->txtTypeID[1], "CASH");
    EXPECT_EQ(names(d->cmdFindSubAcc[0]), "7 Asif Traders");
    // Typed in capitals while the type is stored as "cr"; the lookup has to find it regardless of
    // case.
    retype(d->txtTypeID[0], "CR");
    retype(d->txtTypeID[1], "CR");
    EXPECT_EQ(names(d->cmdFindSubAcc[0]), "7 Credit Seven");
}

KESTRIX_BOTH_BACKENDS(SaleRegisterTest);

}  // namespace
