/*
 * Opens each dialog in a host window, fills its boxes as a user would, and compares the print
 * request it makes with an expected line of text. That line holds the report file, the title, the
 * parameters in order with their types and, for the purchase registers, the selection formula. A
 * refused print is checked by its message and caption instead. The document printing tests also
 * close and reopen the dialog, because its choices pass from one opening to the next through the
 * application settings.
 */
#include "stock_report_test.h"

#include "inventory/reports/consumptions_dialog.h"
#include "inventory/reports/document_printing_dialog.h"
#include "inventory/reports/gate_pass_details_dialog.h"
#include "inventory/reports/items_listing_dialog.h"
#include "inventory/reports/purchase_history_dialog.h"
#include "inventory/reports/purchase_register_dialog.h"
#include "inventory/reports/transfer_register_dialog.h"
#include "platform/settings/app_settings.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QCheckBox>

namespace {

// The register, document, transfer, consumption, gate pass and history
// dialogs as a user prints them, recorded instead of previewed.
class RegisterDialogsTest : public StockReportTest {
protected:
    // Deleting the host takes the dialog inside it along, which is when document printing stores
    // its choices. A dialog pointer from before this call is dead and has to be fetched again with
    // openRecording.
    void hostClosed() { delete host_; }

    static QString storedChoice(const char* key)
    {
        // The default tells a key that was never written from one stored as empty text.
        return platform::AppSettings().get("QvICRPTS", "Docs", key, "(none)");
    }
    static void storeChoice(const char* key, const QString& text)
    {
        platform::AppSettings().save("QvICRPTS", "Docs", key, text);
    }

    // Dialogs open with the current date as the upper date. The purchase and transfer registers
    // send it as text in this form, the others as a QDate, which the record shows in ISO form.
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    const QString todayIso = QDate::currentDate().toString(Qt::ISODate);
};

TEST_P(RegisterDialogsTest, TheHostCaptionAloneChoosesTheRegister)
{
    // Each parameter reads NAME=value:type, so a number sent as text, or a changed order, fails
    // the comparison. The part after the last bar is the formula that narrows the tax classes.
    const QString ranges = "FROMDATE=01/01/2026:QString, TODATE=" + today
                           + ":QString, FROMACCID=__-___-____:QString, TOACCID=99-999-9999:QString,"
                             " FROMSUBACCID=0:int, TOSUBACCID=999999:int, FROMDOC=0:int, TODOC=999999:int,"
                             " FROMLOC=0:int, TOLOC=99999:int, FROMITEM=__-__-__-____:QString,"
                             " TOITEM=99-99-99-9999:QString | + and {ICITEMV.Stax} in 'A' to 'Z'";
    const QString purchases = "ICRec.rpt | Purchase Register | " + ranges;
    const QString returns = "ICRet.rpt | Purchase Return Register | " + ranges;
    // The caption is compared exactly: other letter case or one trailing space already gives the
    // return register, which is the choice for everything but PURCHASE REGISTER.
    const struct {
        const char* caption;
        QString printed;
    } cases[] = {
        {"PURCHASE REGISTER", purchases},
        {"PURCHASE RETURN REGISTER", returns},
        {"Purchase Register", returns},
        {"PURCHASE REGISTER ", returns},
    };
    for (const auto& c : cases) {
        auto* d = openRecording<inventory::PurchaseRegisterDialog>("QvICRPTS.ctlICRec", c.caption);
        ASSERT_TRUE(d) << c.caption;
        EXPECT_EQ(printed(d->cmdPrint), c.printed) << c.caption;
        // Renaming the host later changes nothing.
        d->window()->setWindowTitle("PURCHASE REGISTER");
        // The choice is made when the dialog opens. A return register whose host is renamed to
        // PURCHASE REGISTER still prints ICRet.rpt.
        EXPECT_EQ(printed(d->cmdPrint), c.printed) << c.caption;
        hostClosed();
    }
}

TEST_P(RegisterDialogsTest, TheRegisterSendsItsBoxesAndQuotesTheTaxClasses)
{
    auto* d = openRecording<inventory::PurchaseRegisterDialog>("QvICRPTS.ctlICRec", "PURCHASE REGISTER");
    ASSERT_TRUE(d);
    d->dtpFromDate->setDate(QDate(2026, 3, 5));
    d->txtAccountID[0]->setFocus();
    d->txtAccountID[0]->setCursorPosition(0);
    // Unlike the item boxes of some other dialogs, the upper account box stays at 99-999-9999 when
    // the lower one is typed into, and so does the upper sub account at 999999.
    type("02");
    retype(d->txtSubAccID[0], "4");
    retype(d->txtDocNo[1], "12");
    retype(d->txtLocID[0], "2");
    // A quote within the value is doubled inside the quoted text, so O' is sent as 'O''' and
    // cannot end the text early.
    retype(d->txtFromSTax, "O'");
    retype(d->txtToSTax, "b");
    EXPECT_EQ(printed(d->cmdPrint),
              "ICRec.rpt | Purchase Register | FROMDATE=03/05/2026:QString, TODATE=" + today
                  + ":QString, FROMACCID=02-___-____:QString, TOACCID=99-999-9999:QString, FROMSUBACCID=4:int,"
                    " TOSUBACCID=999999:int, FROMDOC=0:int, TODOC=12:int, FROMLOC=2:int, TOLOC=99999:int,"
                    " FROMITEM=__-__-__-____:QString, TOITEM=99-99-99-9999:QString"
                    " | + and {ICITEMV.Stax} in 'O''' to 'b'");
    // Document numbers have to fit a signed 32-bit integer. 2147483648 is one above its largest
    // value and overflows, while empty text and letters are no number at all.
    for (const char* bad : {"", "x", "2147483648"}) {
        d->txtDocNo[0]->setText(bad);
        expectStopped(d->cmdPrint, QString(bad) == "2147483648" ? "Overflow" : "Type mismatch", "PURCHASE REGISTER");
    }
}

TEST_P(RegisterDialogsTest, TheRegisterLooksUpWhatItsOwnHeadersName)
{
    run("INSERT INTO GLAMF (AccountID, AccountName) VALUES ('02-001-0001', 'Creditors')");
    run("INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName) VALUES ('02-001-0001', 7, 'Ravi Traders')");
    // The return register's lookups offer what return headers name, so this row is what makes
    // location 2 the pick below.
    run("INSERT INTO ICRETH (LocID, DocNo, AccountID, SubAccID) VALUES (2, 1, '02-001-0001', 7)");
    auto* d = openRecording<inventory::PurchaseRegisterDialog>("QvICRPTS.ctlICRec", "PURCHASE RETURN REGISTER");
    ASSERT_TRUE(d);
    EXPECT_EQ(pickInLookup(d->cmdFindAcc[1]), "Finder - Accounts");
    EXPECT_EQ(d->txtAccountID[1]->text(), "02-001-0001");
    EXPECT_EQ(pickInLookup(d->cmdFindLoc[0]), "Finder - Locations");
    EXPECT_EQ(d->txtLocID[0]->text(), "2");
    EXPECT_EQ(d->txtLocID[1]->text(), "99999");
    // The entries of the lower account only: none while it is empty.
    EXPECT_EQ(pickInLookup(d->cmdFindSubAcc[0]), "Finder - Sub Ledger");
    EXPECT_EQ(d->txtSubAccID[0]->text(), "0");
    d->txtAccountID[0]->setText("02-001-0001");
    // With the lower account set, entry 7 is found and goes into the upper box only.
    pickInLookup(d->cmdFindSubAcc[1]);
    EXPECT_EQ(d->txtSubAccID[1]->text(), "7");
    EXPECT_EQ(d->txtSubAccID[0]->text(), "0");
}

TEST_P(RegisterDialogsTest, DocumentPrintingRemembersItsChoicesPerUser)
{
    auto* d = openRecording<inventory::DocumentPrintingDialog>("QvICRPTS.ctlPOs", "DOCUMENTS PRINTING");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cboRpt->currentText(), "Purchase Orders");
    EXPECT_EQ(d->cboRpt->count(), 6);
    // These are the values of a first opening, before anything has been stored.
    EXPECT_EQ(QStringList({d->txtLocID->text(), d->txtDocNo[0]->text(), d->txtDocNo[1]->text(), d->txtRpt->text()}),
              QStringList({"1", "1", "99999", "ICPO.rpt"}));
    EXPECT_EQ(printed(d->cmdPrint), "ICPO.rpt | Purchase Order | FROMDOC=1:int, TODOC=99999:int, LOCID=1:int");
    choose(d->cboRpt, 1);
    retype(d->txtLocID, "3");
    retype(d->txtDocNo[0], "10");
    retype(d->txtDocNo[1], "12");
    // A typed file name replaces the file but not the title, which still comes from the chosen
    // kind.
    retype(d->txtRpt, "ICRCP2.rpt");
    EXPECT_EQ(printed(d->cmdPrint), "ICRCP2.rpt | Receiving Slip | FROMDOC=10:int, TODOC=12:int, LOCID=3:int");
    hostClosed();
    EXPECT_EQ(storedChoice("Rpt"), "1");

    d = openRecording<inventory::DocumentPrintingDialog>("QvICRPTS.ctlPOs", "DOCUMENTS PRINTING");
    ASSERT_TRUE(d);
    // The kind, the location and both numbers come back, but the file name does not: it is set
    // again from the kind, so ICRCP2.rpt is gone.
    EXPECT_EQ(QStringList({d->cboRpt->currentText(), d->txtLocID->text(), d->txtDocNo[0]->text(),
                           d->txtDocNo[1]->text(), d->txtRpt->text()}),
              QStringList({"Receipts", "3", "10", "12", "ICRCP.rpt"}));
    hostClosed();

    // A stored kind that names no entry leaves the first.
    storeChoice("Rpt", "9");
    // The six kinds have the indexes 0 to 5, so 9 is out of range.
    d = openRecording<inventory::DocumentPrintingDialog>("QvICRPTS.ctlPOs", "DOCUMENTS PRINTING");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cboRpt->currentIndex(), 0);
    EXPECT_EQ(d->txtRpt->text(), "ICPO.rpt");
    hostClosed();

    // A dialog closed before its first focus stores its boxes' design
    // values and no entry; the next opening selects none and sets no title.
    delete new inventory::DocumentPrintingDialog;
    EXPECT_EQ(QStringList({storedChoice("LocID"), storedChoice("FromDoc"), storedChoice("ToDoc"), storedChoice("Rpt")}),
              QStringList({"0", "0", "999999", "-1"}));
    d = openRecording<inventory::DocumentPrintingDialog>("QvICRPTS.ctlPOs", "DOCUMENTS PRINTING");
    ASSERT_TRUE(d);
    // A stored -1 is taken as it is, unlike the 9 above, which fell back to the first entry.
    EXPECT_EQ(d->cboRpt->currentIndex(), -1);
    EXPECT_EQ(d->txtRpt->text(), "ICPO.rpt");
    // The title between the bars is empty since no kind is selected, yet the print still goes out
    // with the file name left in its box.
    EXPECT_EQ(printed(d->cmdPrint), "ICPO.rpt |  | FROMDOC=0:int, TODOC=999999:int, LOCID=0:int");
    hostClosed();
}

TEST_P(RegisterDialogsTest, DocumentPrintingSendsTheGatePassTypeAndRefusesAPathAsAName)
{
    // The two addresses in the gate pass parameters are read from this setup row.
    run("UPDATE GLSetup SET Address1 = 'Mall Road', Address2 = 'Lahore'");
    auto* d = openRecording<inventory::DocumentPrintingDialog>("QvICRPTS.ctlPOs", "DOCUMENTS PRINTING");
    ASSERT_TRUE(d);
    // Kinds 4 and 5 print the same file under the same title, and only TYPEID tells them apart: 1
    // for the first, 0 for the second. They alone send the addresses.
    const struct {
        int kind;
        QString printed;
    } kinds[] = {
        {2, "ICRET.rpt | Retrun Slip | FROMDOC=1:int, TODOC=99999:int, LOCID=1:int"},
        {3, "ICREQ.RPT | Requisitions | FROMDOC=1:int, TODOC=99999:int, LOCID=1:int"},
        {4, "ICNSGP.rpt | Inward/Outward Gate Passes | ADDRESS1=Mall Road:QString, ADDRESS2=Lahore:QString,"
            " TYPEID=1:int, FROMDOC=1:int, TODOC=99999:int, LOCID=1:int"},
        {5, "ICNSGP.rpt | Inward/Outward Gate Passes | ADDRESS1=Mall Road:QString, ADDRESS2=Lahore:QString,"
            " TYPEID=0:int, FROMDOC=1:int, TODOC=99999:int, LOCID=1:int"},
    };
    for (const auto& k : kinds) {
        choose(d->cboRpt, k.kind);
        EXPECT_EQ(printed(d->cmdPrint), k.printed) << k.kind;
    }
    // A parent folder, an absolute path and a backslash are each refused, so the name can only
    // mean a file directly in the reports folder.
    for (const char* name : {"../x.rpt", "/tmp/x.rpt", "sub\\x.rpt"}) {
        retype(d->txtRpt, name);
        expectStopped(d->cmdPrint, QString("The report name %1 is not a file name of the reports folder.").arg(name),
                      "DOCUMENTS PRINTING");
    }
    // A valid name goes back first, so that the next refusal can only come from the number.
    retype(d->txtRpt, "ICNSGP.rpt");
    retype(d->txtDocNo[1], "9x");
    expectStopped(d->cmdPrint, "Type mismatch", "DOCUMENTS PRINTING");
}

TEST_P(RegisterDialogsTest, TheDocumentLookupFindsTheNumbersOfTheKindAtTheLocation)
{
    // One receipt at each of two locations: a lookup that ignored the location box could offer 30
    // as well as 25.
    run("INSERT INTO ICRECH (LocID, DocNo) VALUES (2, 25), (1, 30)");
    // The two passes differ in type, so the pick of 42 for kind 5 shows that the lookup keeps to
    // type 0.
    run("INSERT INTO ICNSGPH (TypeID, DocNo) VALUES (1, 41), (0, 42)");
    auto* d = openRecording<inventory::DocumentPrintingDialog>("QvICRPTS.ctlPOs", "DOCUMENTS PRINTING");
    ASSERT_TRUE(d);
    choose(d->cboRpt, 1);
    // The lookup reads the leading digits and takes 2x as location 2, where a print refuses such
    // text with a type mismatch.
    retype(d->txtLocID, "2x");
    EXPECT_EQ(pickInLookup(d->cmdFindDoc[0]), "Finder - Receipts");
    // A pick for the lower number is copied into the upper one; the pick for the upper number
    // further down leaves the lower at 25.
    EXPECT_EQ(QStringList({d->txtDocNo[0]->text(), d->txtDocNo[1]->text()}), QStringList({"25", "25"}));
    choose(d->cboRpt, 5);
    pickInLookup(d->cmdFindDoc[1]);
    EXPECT_EQ(QStringList({d->txtDocNo[0]->text(), d->txtDocNo[1]->text()}), QStringList({"25", "42"}));
    EXPECT_EQ(pickInLookup(d->cmdFindLoc), "Finder - Locations");
    EXPECT_EQ(d->txtLocID->text(), "1");
}

TEST_P(RegisterDialogsTest, ItemsListingAndTransfersSendTheirRanges)
{
    auto* items = openRecording<inventory::ItemsListingDialog>("QvICRPTS.ctlItems", "ITEMS LISTING");
    ASSERT_TRUE(items);
    items->txtItemID[0]->setFocus();
    items->txtItemID[0]->setCursorPosition(0);
    type("01");
    // The upper item box does not follow the lower one in this dialog.
    EXPECT_EQ(items->txtItemID[1]->text(), "99-99-99-9999");
    // The leading space is sent along: this dialog does not trim the description.
    retype(items->txtDescp, " oil");
    EXPECT_EQ(printed(items->cmdPrint),
              "ICItems.rpt | Items Listing | SEG1ID=Group:QString, SEG2ID=Family:QString, SEG3ID=Kind:QString,"
              " FROMITEM=01-__-__-____:QString, TOITEM=99-99-99-9999:QString, DESCP= oil:QString");
    hostClosed();

    auto* d = openRecording<inventory::TransferRegisterDialog>("QvICRPTS.ctlICTranRpt", "TRANSFER REGISTER");
    ASSERT_TRUE(d);
    // The placeholder stands for the upper receiving location, the one value that changes between
    // the two prints.
    const QString ranges = "FROMDATE=01/01/2026:QString, TODATE=" + today
                           + ":QString, FROMDOC=0:int, TODOC=999999:int, FROMLOC1=0:int, TOLOC1=99999:int,"
                             " FROMLOC2=0:int, TOLOC2=%1:int, FROMITEM=__-__-__-____:QString,"
                             " TOITEM=99-99-99-9999:QString";
    EXPECT_EQ(printed(d->cmdPrint), "ICTrans.rpt | Transfer Register | " + ranges.arg(99999));
    choose(d->cboRpt, 1);
    // Index 3 is the upper receiving location, so the picked 1 turns up as TOLOC2 and the other
    // bounds stay.
    EXPECT_EQ(pickInLookup(d->cmdFindLoc[3]), "Finder - ICLOC");
    EXPECT_EQ(printed(d->cmdPrint), "ICTrInv.rpt | Transfer Note | " + ranges.arg(1));
    retype(d->txtLocID[2], "A");
    expectStopped(d->cmdPrint, "Type mismatch", "TRANSFER REGISTER");
}

TEST_P(RegisterDialogsTest, ConsumptionsCopyTheLowerCentresAndSendTheSummary)
{
    auto* d = openRecording<inventory::ConsumptionsDialog>("QvICRPTS.ctlConsRpt", "CONSUMPTIONS");
    ASSERT_TRUE(d);
    // The five placeholders are the two centre codes, the two sub centre numbers and the summary
    // flag. The codes are sent as text and the rest as integers, the flag as 0 or 1.
    const QString line = "Consumption.rpt | Consumptions | FROMDATE=2026-01-01:QDate, TODATE=" + todayIso
                         + ":QDate, FROMITEM=__-__-__-____:QString, TOITEM=99-99-99-9999:QString, FROMLOC=0:int,"
                           " TOLOC=99999:int, DESCP=:QString, FROMCCID=%1:QString, TOCCID=%2:QString,"
                           " FROMSUBCCID=%3:int, TOSUBCCID=%4:int, SUMONLY=%5:int";
    EXPECT_EQ(printed(d->cmdPrint), line.arg("", "ZZZZZZZZZZ", "0", "99999", "0"));
    d->txtCCID1->setFocus();
    type("mk");
    EXPECT_EQ(d->txtCCID2->text(), "mk");
    // An edit of the upper code stands and does not reach back to the lower one.
    retype(d->txtCCID2, "PZ");
    EXPECT_EQ(d->txtCCID1->text(), "mk");
    // The 3 is copied to the upper sub centre, hence 3 and 3 in the print below.
    retype(d->txtSubCCID1, "3");
    tick(d->chkSum);
    EXPECT_EQ(printed(d->cmdPrint), line.arg("mk", "PZ", "3", "3", "1"));
    // Emptying the lower box empties the upper one as well, and empty text is no integer, so the
    // print stops.
    retype(d->txtSubCCID1, "");
    EXPECT_EQ(d->txtSubCCID2->text(), "");
    expectStopped(d->cmdPrint, "Type mismatch", "CONSUMPTIONS");
}

TEST_P(RegisterDialogsTest, GatePassDetailsSendHiddenListsToo)
{
    auto* d = openRecording<inventory::GatePassDetailsDialog>("QvICRPTS.ctlGPRpt", "GATE PASS DETAILS");
    ASSERT_TRUE(d);
    const QString line = "icnsgpd.rpt | %1 | FROMDATE=2026-01-01:QDate, TODATE=" + todayIso
                         + ":QDate, FROMITEM=__-__-__-____:QString, TOITEM=99-99-99-9999:QString, DESCP=:QString,"
                           " TYPEID=%2:int, GPTYPE=%3:int, STATUS=%4:int";
    // Gives one digit for each list, the pass type first and the status second, with 1 for
    // visible. Thus 10 means that only the pass type list shows.
    const auto shown = [&] { return QString("%1%2").arg(d->cboGPType->isVisible()).arg(d->cboStatus->isVisible()); };
    EXPECT_EQ(shown(), "00");
    EXPECT_EQ(printed(d->cmdPrint), line.arg("Inward").arg(0).arg(0).arg(0));
    choose(d->cboRptType, 1);
    EXPECT_EQ(shown(), "10");
    // The status list appears only once the second pass type is chosen.
    choose(d->cboGPType, 1);
    EXPECT_EQ(shown(), "11");
    choose(d->cboStatus, 2);
    choose(d->cboRptType, 0);
    EXPECT_EQ(shown(), "00");
    // Both lists are hidden again, but their choices 1 and 2 are still sent; hiding a list does
    // not reset it.
    EXPECT_EQ(printed(d->cmdPrint), line.arg("Inward").arg(0).arg(1).arg(2));
    choose(d->cboRptType, 1);
    // The pass type kept its choice while hidden, so both lists return together.
    EXPECT_EQ(shown(), "11");
    // The upper item box follows the lower one here.
    d->txtItemID[0]->setFocus();
    d->txtItemID[0]->setCursorPosition(0);
    type("02");
    EXPECT_EQ(d->txtItemID[1]->text(), "02-99-99-9999");
}

TEST_P(RegisterDialogsTest, PurchaseHistoryTrimsTheNames)
{
    auto* d = openRecording<inventory::PurchaseHistoryDialog>("QvICRPTS.ctlRecHis", "PURCHASE HISTORY");
    ASSERT_TRUE(d);
    const QString line = "rechist.rpt | Purchase History | FROMDATE=1900-01-01:QDate, TODATE=" + todayIso
                         + ":QDate, ITEM=%1:QString, PARTY=%2:QString";
    EXPECT_EQ(printed(d->cmdPrint), line.arg("", ""));
    // Spaces at both ends are dropped before sending, and a name of spaces only becomes empty
    // text.
    retype(d->txtItem, "  rice ");
    retype(d->txtParty, "   ");
    EXPECT_EQ(printed(d->cmdPrint), line.arg("rice", ""));
}

KESTRIX_BOTH_BACKENDS(RegisterDialogsTest);

}  // namespace
