/*
 * Drives the gate pass screen with simulated keys and clicks and checks both its widgets and the
 * rows a save or delete leaves. A test stores what it needs with storeParty() and storePass(),
 * calls open() for one document type, then works through uidriver. Answers to message boxes are
 * queued in prompts() before the action that raises them, since the box is answered while that
 * action runs. screen_ points into the window host_ holds, so it must not be used after host_ is
 * deleted.
 */
#include "movements_fixture.h"

#include "inventory/movements/gatepasses/gatepass_screen.h"
#include "support/hosted_screen.h"
#include "support/widget_driver.h"
#include "widgets/cell_value.h"
#include "widgets/data_grid.h"
#include "widgets/grid_footing.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace movements_test {
namespace {

using inventory::gatepasses::GatePassScreen;
using inventory::gatepasses::QV_INWARD;
using inventory::gatepasses::QV_OUTWARD;
using platform::MessageAnswer;
using Col = docscreen::DocumentScreen::LineColumn;

class GatePassScreenTest : public MovementsTest {
protected:
    void TearDown() override
    {
        // The window goes before the base takes down what it was opened on. If a test has deleted
        // it already, the QPointer is null and the delete does nothing.
        delete host_;
        MovementsTest::TearDown();
    }

    // Gives null if what was opened is not a GatePassScreen, so callers assert on the result
    // before touching a widget. With `allowEdit` the screen looks up stored passes by number
    // instead of starting new ones.
    GatePassScreen* open(int type, bool allowEdit = false)
    {
        const QString caption = type == QV_INWARD ? "Inward Gate Pass" : "Outward Gate Pass";
        screen_ = qobject_cast<GatePassScreen*>(
            testsupport::openHostedScreen(host_, GatePassScreen::kProgId, caption, connection(),
                                          {{"User", "ayesha"}, {"DocumentType", type}, {"AllowEdit", allowEdit}}));
        return screen_;
    }
    widgets::DataGrid* grid() const { return screen_->grdDetail; }
    int newRow() const { return grid()->model()->rowCount() - 1; }
    // Takes a column alone and reads the row the grid is on, so a check depends on the keys
    // pressed before it.
    QString cell(int col) const { return widgets::cellText(grid()->value(col)); }
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // step.
    void typeInCell(int row, int col, const QString& text) { ASSERT_TRUE(uidriver::typeInCell(grid(), row, col, text)); }
    // Pass `docNo` of the type for party 1, of two lines; `sign2` its approval mark.
    void storePass(int type, int docNo, int gpType = 0, const QVariant& sign2 = {})
    {
        // Written past the store, so none of its rules apply. A null `sign2` goes in as SQL NULL
        // and leaves the pass open; 1 approves it.
        run("INSERT INTO ICNSGPH (TypeID, DocNo, docdate, partyid, gptype, Narration, gpdocno, Sign2)"
            " VALUES (?, ?, ?, 1, ?, 'Pumps', 0, ?)",
            {type, docNo, kMarch2, gpType, sign2.isNull() ? db::Value() : db::Value(sign2.toInt())});
        // Quantities 2 and 1 make the total of 3.00 seen after a copy. Oil comes first although
        // its item code is higher, so a sort by code changes the order.
        run("INSERT INTO ICNSGPD (DocNo, TypeID, ItemID, Unit, Conver, Qty, SrNo, EngNo, Thans) VALUES"
            " (?, ?, '01-01-01-0002', 'Ltr', 1, 2, 'P-7', 'Leaking', 5),"
            " (?, ?, '01-01-01-0001', 'Ctn', 12, 1, '', '', 0)",
            {docNo, type, docNo, type});
    }
    // No id is given: the tests count on the first row of the empty table getting 1, the party
    // storePass() names.
    void storeParty() { run("INSERT INTO ICNSGPP (PartyName) VALUES ('HAMID TRADERS')"); }

    GatePassScreen* screen_ = nullptr;
    QPointer<widgets::HostWindow> host_;
};

TEST_P(GatePassScreenTest, EachKindShowsItsOwnFields)
{
    for (int type : {QV_INWARD, QV_OUTWARD}) {
        ASSERT_NE(open(type), nullptr);
        EXPECT_EQ(screen_->frmRec->isVisible(), type == QV_INWARD) << type;
        EXPECT_EQ(screen_->cboGPType->isVisible(), type == QV_OUTWARD) << type;
        EXPECT_FALSE(screen_->txtLocID->isVisible());
        EXPECT_EQ(screen_->txtDocNo->text(), "1");
        EXPECT_EQ(screen_->cmdSave->text(), "&Add");
        EXPECT_EQ(host_->windowTitle(), type == QV_INWARD ? "Inward Gate Pass" : "Outward Gate Pass");
        delete host_;
    }
}

TEST_P(GatePassScreenTest, EntryAddsAPassOfItsKindWithANewParty)
{
    // The order matters: the inward round creates the party that the outward round then finds
    // under code 1.
    for (int type : {QV_INWARD, QV_OUTWARD}) {
        ASSERT_NE(open(type), nullptr);
        if (type == QV_INWARD) {
            // Two answers are queued, Yes for the question and then the name, typed in small
            // letters and stored in capitals.
            prompts().answer(MessageAnswer::Yes).enterText("hamid traders");
            uidriver::click(screen_->cmdNewParty);
            EXPECT_EQ(value("SELECT PartyName FROM ICNSGPP").toString(), "HAMID TRADERS");
            EXPECT_EQ(screen_->txtPartyID->text(), "");
        }
        uidriver::typeAndLeave(screen_->txtPartyID, "1");
        EXPECT_EQ(screen_->txtPartyName->text(), "HAMID TRADERS");
        uidriver::typeAndLeave(screen_->txtDriverName, "Aslam");
        // 8901 is the barcode the fixture gives the soap. Leaving the cell turns it into the item
        // code and brings the stock unit, Pcs.
        typeInCell(newRow(), Col::ItemCode, "8901");
        uidriver::press(Qt::Key_Tab);
        EXPECT_EQ(cell(Col::ItemCode), "01-01-01-0001");
        EXPECT_EQ(cell(Col::Unit), "Pcs");
        // A unit the item lacks stays as typed, at conversion 1.
        uidriver::type("Box");
        uidriver::press(Qt::Key_Tab);
        EXPECT_EQ(cell(Col::Unit), "Box");
        EXPECT_EQ(cell(Col::Conversion), "1");
        // The 3 lands in the quantity, and Down finishes the line, which brings the total to 3.00.
        uidriver::type("3");
        uidriver::press(Qt::Key_Down);
        EXPECT_EQ(screen_->txtTotalQty->text(), "3.00");
        if (type == QV_INWARD)
            EXPECT_FALSE(screen_->frmRec->isEnabled());
        uidriver::click(screen_->cmdSave);
        // Number 1 is expected in both rounds, because each type counts its own passes.
        EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPH WHERE TypeID = ? AND DocNo = 1 AND partyid = 1"
                        " AND DriverName = 'Aslam'",
                        {type})
                      .toInt(),
                  1)
            << type;
        EXPECT_EQ(value("SELECT Unit FROM ICNSGPD WHERE TypeID = ?", {type}).toString(), "Box");
        // Cleared: the party code goes, its name and the driver stay.
        EXPECT_EQ(screen_->txtDocNo->text(), "2");
        EXPECT_EQ(screen_->txtPartyID->text(), "");
        EXPECT_EQ(screen_->txtPartyName->text(), "HAMID TRADERS");
        EXPECT_EQ(screen_->txtDriverName->text(), "Aslam");
        EXPECT_EQ(screen_->txtTotalQty->text(), "0.00");
        delete host_;
    }
}

TEST_P(GatePassScreenTest, ThePassChecksNameTheMissingPartyAndQuantity)
{
    storeParty();
    ASSERT_NE(open(QV_OUTWARD), nullptr);
    prompts().answer(MessageAnswer::Ok);
    // Party and lines are both missing here, and the party is reported: it is checked first and
    // gets the focus.
    uidriver::click(screen_->cmdSave);
    EXPECT_EQ(prompts().calls().back().text, "Empty Party can not be allowed.");
    EXPECT_TRUE(screen_->txtPartyID->hasFocus());
    uidriver::typeAndLeave(screen_->txtPartyID, "1");
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen_->cmdSave);
    EXPECT_EQ(prompts().calls().back().text, "Empty voucher can not be saved.");
    EXPECT_EQ(prompts().calls().back().title, "Outward Gate Pass");
    // This message comes from leaving the field, not from a save, so its answer is queued before
    // the typing.
    prompts().answer(MessageAnswer::Ok);
    uidriver::typeAndLeave(screen_->txtPartyID, "7");
    EXPECT_EQ(prompts().calls().back().text, "Party code not found.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPH").toInt(), 0);
}

TEST_P(GatePassScreenTest, AnInwardPassTakesTheLinesOfAReturnableOutwardOne)
{
    storeParty();
    // Pass 1 has gptype 0 and is not found by the inward screen; pass 2 has gptype 1 and is.
    storePass(QV_OUTWARD, 1, 0);
    storePass(QV_OUTWARD, 2, 1);
    ASSERT_NE(open(QV_INWARD), nullptr);
    uidriver::typeAndLeave(screen_->txtGPDocNo, "1");
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen_->cmdRefRec);
    EXPECT_EQ(prompts().calls().back().text, "Outward gate pass not found.");
    EXPECT_EQ(prompts().calls().back().title, "OGP Find");
    EXPECT_EQ(screen_->lines().rowCount(), 0);

    uidriver::typeAndLeave(screen_->txtGPDocNo, "2");
    uidriver::click(screen_->cmdRefRec);
    ASSERT_EQ(screen_->lines().rowCount(), 2);
    // storePass() writes no description, so this one comes from the item. Thans were stored as 5
    // for this line but start at 0 in the copy.
    EXPECT_EQ(screen_->lines().line(0).description, "Oil");
    EXPECT_EQ(screen_->lines().line(0).thans, core::Decimal(0));
    EXPECT_EQ(screen_->txtPartyID->text(), "1");
    EXPECT_EQ(screen_->txtPartyName->text(), "HAMID TRADERS");
    EXPECT_EQ(screen_->txtNarration->text(), "Pumps");
    EXPECT_EQ(screen_->txtTotalQty->text(), "3.00");
    EXPECT_FALSE(screen_->frmRec->isEnabled());
    uidriver::click(screen_->cmdSave);
    EXPECT_EQ(value("SELECT gpdocno FROM ICNSGPH WHERE TypeID = 0").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPD WHERE TypeID = 0").toInt(), 2);
    // The save cleared the lines, so frmRec opens again for the next pass.
    EXPECT_TRUE(screen_->frmRec->isEnabled());
}

TEST_P(GatePassScreenTest, AnApprovedPassIsOnlyLookedAt)
{
    storeParty();
    storePass(QV_OUTWARD, 1, 1, 1);
    storePass(QV_OUTWARD, 2, 1);
    ASSERT_NE(open(QV_OUTWARD, true), nullptr);
    EXPECT_TRUE(screen_->cmdFindDoc->isVisible());
    EXPECT_FALSE(screen_->cmdNew->isVisible());
    uidriver::typeAndLeave(screen_->txtDocNo, "1");
    EXPECT_EQ(screen_->lines().rowCount(), 2);
    EXPECT_EQ(screen_->cboGPType->currentText(), "Returnable");
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
    // Loading an open pass turns the buttons back on, so their state follows the pass on screen.
    uidriver::typeAndLeave(screen_->txtDocNo, "2");
    EXPECT_EQ(screen_->txtPartyName->text(), "HAMID TRADERS");
    EXPECT_TRUE(screen_->cmdSave->isEnabled());
    EXPECT_TRUE(screen_->cmdDelete->isEnabled());
    prompts().answer(MessageAnswer::Yes);
    uidriver::click(screen_->cmdDelete);
    EXPECT_EQ(prompts().calls().back().title, "Delete");
    // What is left is the header and two lines of pass 1: the delete took the lines of pass 2
    // along with its header.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPH").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPD").toInt(), 2);
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
    prompts().answer(MessageAnswer::Ok);
    uidriver::typeAndLeave(screen_->txtDocNo, "2");
    EXPECT_EQ(prompts().calls().back().text, "Document not found.");
}

// A click on a column's heading sorts the lines ascending on it, a click on
// its footing descending.
TEST_P(GatePassScreenTest, TheFootingSortsDescendingAndTheHeadingAscending)
{
    storeParty();
    storePass(QV_OUTWARD, 2, 1);
    ASSERT_NE(open(QV_OUTWARD, true), nullptr);
    uidriver::typeAndLeave(screen_->txtDocNo, "2");
    ASSERT_EQ(screen_->lines().rowCount(), 2);
    const auto items = [this] {
        return QStringList{screen_->lines().line(0).itemId, screen_->lines().line(1).itemId};
    };
    // Clicks 4 pixels inside the section's left edge, at half its height. The click goes to the
    // viewport, where a header view gets its mouse events.
    const auto clickSection = [](QHeaderView* sections, int col) {
        uidriver::click(sections->viewport(), Qt::LeftButton,
                        QPoint(sections->sectionViewportPosition(col) + 4, sections->height() / 2));
    };
    clickSection(grid()->horizontalHeader(), Col::ItemCode);
    EXPECT_EQ(items(), (QStringList{"01-01-01-0001", "01-01-01-0002"}));
    clickSection(screen_->footing->footings(), Col::ItemCode);
    EXPECT_EQ(items(), (QStringList{"01-01-01-0002", "01-01-01-0001"}));
    // After the last sort the oil line, quantity 2, is already on top. The heading click first
    // brings up the soap line with 1, so the footing click has an order to reverse.
    clickSection(grid()->horizontalHeader(), Col::Quantity);
    clickSection(screen_->footing->footings(), Col::Quantity);
    EXPECT_EQ(screen_->lines().line(0).qty, core::Decimal(2));
    EXPECT_EQ(screen_->footing->footings()->sectionSize(Col::Unit), grid()->horizontalHeader()->sectionSize(Col::Unit));
}

KESTRIX_BOTH_BACKENDS(GatePassScreenTest);

}  // namespace
}  // namespace movements_test
