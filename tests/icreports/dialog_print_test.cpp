/*
 * Clicks through six inventory report dialogs and compares what they would print with one line of
 * text. Most tests open a dialog, build the expected line with a local helper, and walk through a
 * table of steps: each step changes some controls, then printed() presses the print button and
 * returns file, title and typed parameters. The steps run on the same dialog, so their changes add
 * up and their order matters. Input that cannot be converted is tested separately with
 * expectStopped, which names the message and its title.
 */
#include "stock_report_test.h"

#include "inventory/reports/activities_dialog.h"
#include "inventory/reports/consolidated_stock_dialog.h"
#include "inventory/reports/item_ledger_dialog.h"
#include "inventory/reports/stock_ageing_dialog.h"
#include "inventory/reports/stock_sheet_dialog.h"
#include "inventory/reports/transaction_summary_dialog.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

class DialogPrintTest : public StockReportTest {
protected:
    // Taken once for each test, as the dialogs open on the current date and the expected lines
    // have to carry the same one.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
};

// One stage of a dialog test. The action runs first and may hold checks of its own; printed is the
// line expected afterwards, with the effects of the earlier steps still in place.
struct Step {
    const char* what;
    std::function<void()> act;
    QString printed;
};

TEST_P(DialogPrintTest, ItemLedgerChoosesItsFileByTheOptions)
{
    auto* d = openRecording<inventory::ItemLedgerDialog>("QvICRPTS.ctlItemLedger", "ITEMS LEDGER");
    ASSERT_TRUE(d);
    const auto line = [&](const char* file, const QString& items, const QString& locs, const char* serial) {
        return QString("%1 | Items Ledger | FROMDATE=2026-01-01:QDate, TODATE=%2:QDate, %3, %4, DESCP=:QString, SRNO=%5:bool")
            .arg(file, today, items, locs, serial);
    };
    // The open range: an untouched mask as lower bound and nines as upper bound.
    const QString allItems = "FROMITEM=__-__-__-____:QString, TOITEM=99-99-99-9999:QString";
    const QString allLocs = "FROMLOC=0:int, TOLOC=999999:int";
    // Two ticks choose the file together. In the quantitative state chkE switches from icledgq.rpt
    // to icledgqe.rpt; in the full state chkE is out of play and chkNeg switches from ICLEDG.rpt
    // to ICLEDGN.rpt. Going back to quantitative gives icledgqe.rpt again, because chkE kept its
    // tick. Typing 7 as first location sets the last one to 7 as well.
    const Step steps[] = {
        {"fresh", [] {}, line("icledgq.rpt", allItems, allLocs, "false")},
        {"empty stock", [&] { tick(d->chkE); }, line("icledgqe.rpt", allItems, allLocs, "false")},
        {"full ledger, empty stock kept but greyed",
         [&] {
             tick(d->chkQ);
             EXPECT_FALSE(d->chkE->isEnabled());
             EXPECT_TRUE(d->chkE->isChecked());
             EXPECT_TRUE(d->chkNeg->isEnabled());
         },
         line("ICLEDG.rpt", allItems, allLocs, "false")},
        {"negative", [&] { tick(d->chkNeg); }, line("ICLEDGN.rpt", allItems, allLocs, "false")},
        {"quantitative again, negative kept", [&] { tick(d->chkQ); }, line("icledgqe.rpt", allItems, allLocs, "false")},
        {"one location", [&] { retype(d->txtLocID[0], "7"); },
         line("icledgqe.rpt", allItems, "FROMLOC=7:int, TOLOC=7:int", "false")},
        {"serial numbers",
         [&] {
             // With serial numbers on, the item box takes free text instead of the item mask, and
             // the upper bound follows what is typed into the lower one.
             tick(d->chkSrNo);
             d->txtItemID[0]->setFocus();
             type("SN-9");
         },
         line("icledgqe.rpt", "FROMITEM=SN-9:QString, TOITEM=SN-9:QString", "FROMLOC=7:int, TOLOC=7:int", "true")},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(printed(d->cmdPrint), s.printed) << s.what;
    }
    // The upper location must fit a 32-bit int. 2147483648 is one more than the largest value,
    // 2147483647, and so gives Overflow, while empty or non-numeric text is a type mismatch.
    for (const char* bad : {"", "x1", "2147483648"}) {
        d->txtLocID[1]->setText(bad);
        expectStopped(d->cmdPrint, QString(bad) == "2147483648" ? "Overflow" : "Type mismatch", "ITEMS LEDGER");
    }
}

TEST_P(DialogPrintTest, ConsolidatedStockChoosesItsFileAndSendsTheTicks)
{
    auto* d = openRecording<inventory::ConsolidatedStockDialog>("QvICRPTS.ctlConsStock", "CONSOLIDATED STOCK");
    ASSERT_TRUE(d);
    // The upper location here is 99999, one digit shorter than in the item ledger dialog.
    const auto line = [&](const char* file, const char* items, const char* zero, const char* group) {
        return QString("%1 | Consolidated Stock | FROMDATE=2026-01-01:QDate, TODATE=%2:QDate, %3, FROMLOC=0:int,"
                       " TOLOC=99999:int, DESCP=:QString, NOZERO=%4:bool, NOGRP=%5:bool")
            .arg(file, today, items, zero, group);
    };
    const char* all = "FROMITEM=__-__-__-____:QString, TOITEM=99-99-99-9999:QString";
    // Summary picks ICCONSS.rpt over ICCONS.rpt, and segment 2 overrides both. The zero and group
    // ticks never change the file; they travel as NOZERO and NOGRP.
    const Step steps[] = {
        {"fresh", [] {}, line("ICCONS.rpt", all, "false", "false")},
        {"summary", [&] { tick(d->chkSum); }, line("ICCONSS.rpt", all, "false", "false")},
        {"no group totals, no zeros", [&] { tick(d->chkGrp); tick(d->chkZero); }, line("ICCONSS.rpt", all, "true", "true")},
        {"segment 2 greys both, ticks kept",
         [&] {
             // Greying the boxes does not clear them: NOGRP is still sent as true while chkGrp is
             // disabled.
             tick(d->chkSeg2);
             EXPECT_FALSE(d->chkSum->isEnabled());
             EXPECT_FALSE(d->chkGrp->isEnabled());
         },
         line("ICCONSeg2.rpt", all, "true", "true")},
        {"segment 2 off",
         [&] {
             // A second tick switches segment 2 off, and the kept summary tick brings ICCONSS.rpt
             // back.
             tick(d->chkSeg2);
             EXPECT_TRUE(d->chkSum->isEnabled() && d->chkSum->isChecked());
             EXPECT_TRUE(d->chkGrp->isEnabled() && d->chkGrp->isChecked());
         },
         line("ICCONSS.rpt", all, "true", "true")},
        {"typed 3",
         [&] {
             d->txtItemID[0]->setFocus();
             // The digit must land in the first place of the mask. A 3 there gives 3_-__-__-____
             // as lower bound, and the upper bound becomes 39-99-99-9999, so the range covers the
             // codes that begin with 3.
             d->txtItemID[0]->setCursorPosition(0);
             type("3");
         },
         line("ICCONSS.rpt", "FROMITEM=3_-__-__-____:QString, TOITEM=39-99-99-9999:QString", "true", "true")},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(printed(d->cmdPrint), s.printed) << s.what;
    }
    d->txtLocID[0]->clear();
    expectStopped(d->cmdPrint, "Type mismatch", "CONSOLIDATED STOCK");
}

TEST_P(DialogPrintTest, StockSheetSendsSevenParametersToEitherFile)
{
    auto* d = openRecording<inventory::StockSheetDialog>("QvICRPTS.ctlStkSheet", "STOCK TAKING SHEET");
    ASSERT_TRUE(d);
    // The stock quantities are the last two parameters and go as double, unlike the locations, so
    // -5.5 arrives with its fraction.
    const auto line = [&](const char* file, const char* quantities) {
        return QString("%1 | Physical Stock Taking Sheet | TODATE=%2:QDate, FROMITEM=__-__-__-____:QString,"
                       " TOITEM=99-99-99-9999:QString, FROMLOC=0:int, TOLOC=99999:int, %3")
            .arg(file, today, quantities);
    };
    const Step steps[] = {
        {"fresh", [] {}, line("ICSTKSHT.rpt", "FROMQTY=-999999999:double, TOQTY=999999999:double")},
        {"last purchase rate", [&] { choose(d->cboRpt, 1); },
         line("ICCSLPR.rpt", "FROMQTY=-999999999:double, TOQTY=999999999:double")},
        {"negative bounds", [&] { retype(d->txtStock[0], "-5.5"); retype(d->txtStock[1], "-1"); },
         line("ICCSLPR.rpt", "FROMQTY=-5.5:double, TOQTY=-1:double")},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(printed(d->cmdPrint), s.printed) << s.what;
    }
    retype(d->txtStock[1], "abc");
    expectStopped(d->cmdPrint, "Type mismatch", "STOCK TAKING SHEET");
    // Puts a valid number back, so that the next refusal can come only from the emptied location
    // box.
    retype(d->txtStock[1], "1");
    retype(d->txtLocID[1], "");
    expectStopped(d->cmdPrint, "Type mismatch", "STOCK TAKING SHEET");
}

TEST_P(DialogPrintTest, TransactionSummarySendsTheKindAsItsDocumentType)
{
    auto* d = openRecording<inventory::TransactionSummaryDialog>("QvICRPTS.ctlTransSum", "TRANSACTION SUMMARY");
    ASSERT_TRUE(d);
    // The dialog opens on stock, which is a state on one day, so the from date and its label are
    // hidden and the remaining date reads As of.
    EXPECT_EQ(d->Label4->text(), "As of Date:");
    EXPECT_TRUE(d->dtpFromDate->isHidden());
    EXPECT_TRUE(d->Label3->isHidden());
    // The title stands in two places, as report title and as the ReportFor formula, and both are
    // filled by %1.
    const auto line = [&](const QString& title, const QString& from, int showValue, int docType) {
        return QString("ICSTKCT.rpt | %1 | FROMDATE=%2:QDate, TODATE=%3:QDate, FROMITEM=__-__-__-____:QString,"
                       " TOITEM=99-99-99-9999:QString, FROMLOC=0:int, TOLOC=999999:int, DESCP=:QString,"
                       " SHOWVAL=%4:short, DOCTYPE=%5:short | ReportFor=%1")
            .arg(title, from, today)
            .arg(showValue)
            .arg(docType);
    };
    // The position in cboTrans is sent as DOCTYPE and the position in cboType as SHOWVAL. The
    // title joins the two choices, so the empty entry at position 8 leaves "Quantitative " with
    // its trailing blank.
    const Step steps[] = {
        {"fresh", [] {}, line("Quantitative Stock", today, 0, 0)},
        {"productions",
         [&] {
             choose(d->cboTrans, 7);
             EXPECT_EQ(d->Label4->text(), "To Date:");
             EXPECT_FALSE(d->dtpFromDate->isHidden());
             // Set while the box is visible; the last step expects this date to be sent after the
             // box is hidden again.
             d->dtpFromDate->setDate(QDate(2026, 2, 1));
         },
         line("Quantitative Productions", "2026-02-01", 0, 7)},
        {"the empty entry", [&] { choose(d->cboTrans, 8); }, line("Quantitative ", "2026-02-01", 0, 8)},
        {"raw material by value", [&] { choose(d->cboTrans, 9); choose(d->cboType, 1); },
         line("Value Wise RM Consumed (Assemblies)", "2026-02-01", 1, 9)},
        {"stock again keeps the hidden from date",
         [&] {
             // Hiding the box does not reset it: FROMDATE remains 2026-02-01, whereas the fresh
             // dialog sent today.
             choose(d->cboTrans, 0);
             EXPECT_TRUE(d->dtpFromDate->isHidden());
         },
         line("Value Wise Stock", "2026-02-01", 1, 0)},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(printed(d->cmdPrint), s.printed) << s.what;
    }
    retype(d->txtLocID[0], "A");
    expectStopped(d->cmdPrint, "Type mismatch", "TRANSACTION SUMMARY");
}

TEST_P(DialogPrintTest, StockAgeingSendsItsPeriodsAndKeepsItsBoxesInLine)
{
    auto* d = openRecording<inventory::StockAgeingDialog>("QvICRPTS.ctlSTKAG", "STOCK AGING");
    ASSERT_TRUE(d);
    // This report takes its date as text with the month first, not as a QDate like the other
    // dialogs here.
    const QString asOf = QDate::currentDate().toString("MM/dd/yyyy");
    const auto line = [&](const char* quantities, const char* periods) {
        return QString("ICSTKAG.rpt | Stock Aging | @AsOfDate=%1:QString, @FromItem=__-__-__-____:QString,"
                       " @ToItem=99-99-99-9999:QString, @FromLoc=0:int, @ToLoc=99999:int, %2, @Descp=:QString, %3")
            .arg(asOf, quantities, periods);
    };
    EXPECT_EQ(printed(d->cmdPrint), line("FromQty=1:double, ToQty=999999999:double",
                                         "@A1=30:int, @A2=60:int, @A3=90:int, @A4=120:int"));
    // The caption of the last column follows the fourth period alone; changing the first one below
    // leaves it at 150.
    retype(d->txtA1[3], "150");
    EXPECT_EQ(d->txtLast->text(), "150 And Over");
    // The periods are sent as whole numbers, with halves rounded to the even neighbour: 2.5
    // becomes 2 and 3.5 becomes 4.
    retype(d->txtA1[0], "2.5");
    EXPECT_EQ(d->txtLast->text(), "150 And Over");
    retype(d->txtA1[1], "3.5");

    // A stock box that turns negative becomes 1; a lone minus sign stays.
    d->txtStock[0]->setFocus();
    d->txtStock[0]->selectAll();
    // The minus sign alone is not yet a number and must be left for the user to go on typing. The
    // 4 makes it -4, which is negative and is replaced by 1.
    type("-");
    EXPECT_EQ(d->txtStock[0]->text(), "-");
    type("4");
    EXPECT_EQ(d->txtStock[0]->text(), "1");
    // Zero is not negative and stays, even though the range then runs from 1 to 0.
    retype(d->txtStock[1], "0");
    EXPECT_EQ(d->txtStock[1]->text(), "0");
    EXPECT_EQ(printed(d->cmdPrint),
              line("FromQty=1:double, ToQty=0:double", "@A1=2:int, @A2=4:int, @A3=90:int, @A4=150:int"));
    retype(d->txtA1[2], "");
    expectStopped(d->cmdPrint, "Type mismatch", "STOCK AGING");
}

TEST_P(DialogPrintTest, ActivitiesFilterThroughTheirFormula)
{
    // One document of each kind, as the kind and user lists are expected to hold just what occurs
    // in the ledger.
    testsupport::LedgerDocuments documents(connection());
    documents.receipt(1, 1, QDate(2026, 2, 1), "01-01-01-0001", core::Decimal(1), core::Decimal(1), core::Decimal(5));
    documents.consumption(2, 1, QDate(2026, 2, 2), "01-01-01-0001", core::Decimal(1), core::Decimal(1),
                          core::Decimal(5));
    // The doubled quote is SQL for a single one, so the stored name is O'Brien with a blank at
    // either end. The user list must show it trimmed, and the filter must still be built from it.
    run("UPDATE ICRECH SET AuditUser = ' O''Brien '");
    run("UPDATE ICCNSH SET AuditUser = 'ayesha'");
    auto* d = openRecording<inventory::ActivitiesDialog>("QvICRPTS.ctlDailyActivity", "ACTIVITIES REPORT");
    ASSERT_TRUE(d);
    QStringList kinds, users;
    for (int i = 0; i < d->cboDocDesc->count(); ++i)
        kinds << d->cboDocDesc->itemText(i);
    for (int i = 0; i < d->cboUser->count(); ++i)
        users << d->cboUser->itemText(i);
    // The catch-all entry comes first and the rest follow in order, so position 2 is Receipt and
    // position 1 of the users is O'Brien.
    EXPECT_EQ(kinds, QStringList({"All Types", "Consumption", "Receipt"}));
    EXPECT_EQ(users, QStringList({"All Users", "O'Brien", "ayesha"}));

    // Both dates are today and share one placeholder. What follows in each step is the selection
    // formula, where the display type decides between DocDate and SysDate.
    const QString head = QString("ICTRAN.rpt | IC Transactions | FROMDATE=%1:QDate, TODATE=%1:QDate, ").arg(today);
    const Step steps[] = {
        {"fresh", [] {},
         head + "SUMONLY=0:int, DISPTYPE=0:int | {ICLEDG.LocID} in 0 to 999999 and {ICLedg.DocDate} IN {?FROMDATE} TO {?TODATE}"},
        {"by system date, totals only", [&] { choose(d->cboDispType, 1); tick(d->chkSum); },
         head + "SUMONLY=1:int, DISPTYPE=1:int | {ICLEDG.LocID} in 0 to 999999 and {ICLedg.SysDate} IN {?FROMDATE} TO {?TODATE}"},
        {"a kind and a user with a quote",
         [&] {
             choose(d->cboDocDesc, 2);
             choose(d->cboUser, 1);
             // Unlike the other dialogs, this one reads the leading digits and does not stop: 12ab
             // becomes 12 and the empty box 0, which gives the range 12 to 0. The quote in the
             // user name is doubled inside the formula, as it would otherwise end the text there.
             retype(d->txtLocID[0], "12ab");
             retype(d->txtLocID[1], "");
         },
         head + "SUMONLY=1:int, DISPTYPE=1:int | {ICLEDG.LocID} in 12 to 0 and {ICLedg.SysDate} IN {?FROMDATE} TO"
                " {?TODATE} and {ICLedg.DocDesc}='Receipt' and {ICLedg.AuditUser}='O''Brien'"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(printed(d->cmdPrint), s.printed) << s.what;
    }
}

KESTRIX_BOTH_BACKENDS(DialogPrintTest);

}  // namespace
