/*
 * Drives the item screen as a user would: three segments and a serial make up the item code, the
 * grids take units and barcodes, and Save writes them to ICITEM, ICUNIT and ICITEML. Leaving a box
 * with Tab starts its lookup, so segments come before the serial and the serial before the units.
 * Expected message boxes are answered in advance, and the results are read both from the widgets
 * and from the tables.
 */
#include "gl/screen_test.h"
#include "support/builders/item.h"

#include "inventory/setup/item_screen.h"
#include "widgets/data_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using platform::MessageAnswer;

class ItemScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each segment key contains the keys above it, as in TE, TE-GR and TE-GR-50, while the
        // boxes take only the last part, such as GR.
        run("INSERT INTO ICSEG1 (Seg1ID, Seg1Name) VALUES ('TE', 'Tea')");
        run("INSERT INTO ICSEG2 (Seg2ID, Seg2Name, Seg1ID) VALUES ('TE-GR', 'Green', 'TE')");
        run("INSERT INTO ICSEG3 (Seg3ID, Seg3Name, Seg1ID, Seg2ID) VALUES ('TE-GR-50', '500g', 'TE', 'TE-GR')");
        // The only tax class, which the first tax list is expected to preselect for a new item.
        run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer) VALUES ('A', 'Standard', 17)");
        screen_ = open<inventory::ItemScreen>("QvIcSetup.ctlIcitem", "Items");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use screen_
        // without checking it again.
        ASSERT_NE(screen_, nullptr);
        // These captions also appear in messages: an unknown second segment is reported as Kind
        // not found!
        screen_->segval("Group", "Kind", "Size");
    }

    // Text already in the box is not removed here, so a test that enters a second value clears the
    // box first.
    void enter(QWidget* box, const QString& text)
    {
        box->setFocus();
        type(text);
        press(Qt::Key_Tab);
    }
    // The cell is left without a Tab, so the caller decides whether to move on or leave the edit
    // open. A failed ASSERT ends this helper only, not the test that called it.
    void typeCell(widgets::DataGrid* grid, int row, int col, const QString& text)
    {
        grid->setFocus();
        ASSERT_TRUE(grid->setCurrentCell(row, col));
        type(text);
    }

    inventory::ItemScreen* screen_ = nullptr;
};

TEST_P(ItemScreenTest, AnItemIsEnteredInFourPartsWithItsUnitsAndSaved)
{
    enter(screen_->txtSegID[0], "TE");
    EXPECT_EQ(screen_->txtSegmentName[0]->text(), "Tea");
    prompts().answer(MessageAnswer::Ok);
    enter(screen_->txtSegID[1], "XX");
    EXPECT_EQ(prompts().messages(), QStringList{"Kind not found!"});
    screen_->txtSegID[1]->clear();
    enter(screen_->txtSegID[1], "GR");
    enter(screen_->txtSegID[2], "50");
    EXPECT_EQ(screen_->txtSegmentName[2]->text(), "500g");

    enter(screen_->txtItemID, "1");
    // A single digit is not a complete serial, so the Tab is held back and the focus stays; that
    // is why the next digits are typed without setting the focus again.
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtItemID);
    screen_->txtItemID->clear();
    type("1234");
    // The full code is put together while typing, before the Tab looks it up.
    EXPECT_EQ(screen_->item->text(), "TE-GR-50-1234");
    press(Qt::Key_Tab);
    // The proposed name joins the names of the three segments.
    EXPECT_EQ(screen_->ItemName->text(), "Tea Green 500g");
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_EQ(screen_->cboTaxClass[0]->currentText(), "A Standard");
    EXPECT_EQ(screen_->cboTaxClass[1]->currentIndex(), -1);

    prompts().answer(MessageAnswer::Ok);
    // No unit has been entered yet, so the save is refused for want of a stock unit.
    click(screen_->cmdSave);
    EXPECT_EQ(prompts().messages().back(), "One Unit must be define with conversion factor 1.");

    typeCell(screen_->grdUnits, 0, 0, "Pack");
    press(Qt::Key_Tab);
    type("1");
    press(Qt::Key_Tab);
    // Leaving the factor cell with 1 in it makes Pack the stock unit.
    EXPECT_EQ(screen_->txtStockUnit->text(), "Pack");
    typeCell(screen_->grdUnits, 1, 0, "Box");
    press(Qt::Key_Tab);
    // Equal to 1 by value, so Box would be a second stock unit beside Pack.
    type("1.0");
    prompts().answer(MessageAnswer::Ok);
    press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages().back(), "Only one stock unit can be defined.");
    EXPECT_EQ(prompts().calls().back().icon, platform::MessageIcon::Critical);
    // The refused Box row is still being edited and has to be dropped before Carton can take its
    // place in row 1.
    screen_->grdUnits->cancelRowEdits();
    typeCell(screen_->grdUnits, 1, 0, "Carton");
    press(Qt::Key_Tab);
    // No Tab follows, so the click on Save has to take over the open cell; the check for a factor
    // of 12 below depends on it.
    type("12");

    click(screen_->cmdSave);
    EXPECT_EQ(value("SELECT Descp FROM ICITEM WHERE ItemID = 'TE-GR-50-1234'").toString(), "Tea Green 500g");
    EXPECT_EQ(value("SELECT Stax FROM ICITEM WHERE ItemID = 'TE-GR-50-1234'").toString(), "A");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICUNIT WHERE ItemID = 'TE-GR-50-1234' AND Unit = 'Carton' AND Conver = 12").toInt(),
              1);
    // No barcode was typed, so the item code without its dashes is stored as one.
    EXPECT_EQ(value("SELECT item FROM ICITEML WHERE ItemID = 'TE-GR-50-1234'").toString(), "TEGR501234");
    EXPECT_FALSE(screen_->cmdSave->isEnabled());

    // The next serial of the family starts with its stock unit and a generated code.
    run("INSERT INTO ICOPT4 (OptID, OptDesc) VALUES (5, 'Loose')");
    // The option typed here becomes the ending of the next generated code: serial 1235 with option
    // 5 gives TEGR501235005. The box itself is empty afterwards.
    screen_->txtOpt[0]->setFocus();
    type("5");
    click(screen_->cmdNew);
    EXPECT_EQ(screen_->txtItemID->text(), "1235");
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_EQ(screen_->grdUnits->value(0, 0).toString(), "Pack");
    EXPECT_EQ(screen_->grdLink->value(0, 0).toString(), "TEGR501235005");
    EXPECT_EQ(screen_->txtOpt[0]->text(), "");

    // The arrows step the serial and load what is stored there.
    screen_->stepSerial(-1);
    EXPECT_EQ(screen_->txtItemID->text(), "1234");
    EXPECT_EQ(screen_->cmdSave->text(), "&Save");
    EXPECT_EQ(screen_->txtStockUnit->text(), "Pack");
    // This is the code stored earlier, without an option ending, which shows that the step loaded
    // the item instead of generating a code.
    EXPECT_EQ(screen_->grdLink->value(0, 0).toString(), "TEGR501234");
    EXPECT_TRUE(screen_->cmdDelete->isEnabled());
}

TEST_P(ItemScreenTest, ACodeOfAnotherItemIsRefusedWithTheBarcodeBox)
{
    // Another item of the same family that already owns the barcode typed below.
    testsupport::Item("TE-GR-50-0001").description("Other").seg3Id("TE-GR-50").stockUnit("Pack").insert(connection());
    run("INSERT INTO ICITEML (ItemID, item) VALUES ('TE-GR-50-0001', '8964000123457')");
    for (int i = 0; i < 3; ++i)
        enter(screen_->txtSegID[i], QStringList{"TE", "GR", "50"}[i]);
    enter(screen_->txtItemID, "0002");
    typeCell(screen_->grdUnits, 0, 0, "Pack");
    press(Qt::Key_Tab);
    type("1");
    press(Qt::Key_Tab);
    typeCell(screen_->grdLink, 0, 0, "8964000123457");
    prompts().answer(MessageAnswer::Ok);
    click(screen_->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"Barcode is not unique."});
    EXPECT_EQ(prompts().calls().back().title, "Barcode");
    // The clash is found before anything is kept: no item row exists, and Save stays enabled so
    // that the code can be corrected.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICITEM WHERE ItemID = 'TE-GR-50-0002'").toInt(), 0);
    EXPECT_TRUE(screen_->cmdSave->isEnabled());
}

TEST_P(ItemScreenTest, AnItemTypedKeyByKeyIsStoredWithItsStockUnit)
{
    for (int i = 0; i < 3; ++i)
        enter(screen_->txtSegID[i], QStringList{"TE", "GR", "50"}[i]);
    enter(screen_->txtItemID, "0007");
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    screen_->ItemName->setFocus();
    // The box already holds the proposed name, so it is selected for the typing to replace it.
    screen_->ItemName->selectAll();
    QTest::keyClicks(screen_->ItemName, "Green Tea Loose");
    press(Qt::Key_Tab);
    typeCell(screen_->grdUnits, 0, 0, "Pack");
    press(Qt::Key_Tab);
    type("1");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen_->txtStockUnit->text(), "Pack");
    click(screen_->cmdSave);

    // No answer was queued because no box is expected; if one does appear, its text is printed
    // with the failure.
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join(", ").toStdString();
    EXPECT_EQ(value("SELECT Descp FROM ICITEM WHERE ItemID = 'TE-GR-50-0007'").toString(), "Green Tea Loose");
    EXPECT_EQ(value("SELECT stockunit FROM ICITEM WHERE ItemID = 'TE-GR-50-0007'").toString(), "Pack");
    EXPECT_EQ(value("SELECT Unit FROM ICUNIT WHERE ItemID = 'TE-GR-50-0007' AND Conver = 1").toString(), "Pack");
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
}

// The new-serial button proposes the family's stock unit; the item saves
// with it as proposed, without the row being typed again.
TEST_P(ItemScreenTest, TheProposedStockUnitIsTakenAsItStands)
{
    // The family needs one stored item with a stock unit, or there would be nothing to propose.
    testsupport::Item("TE-GR-50-0001")
        .description("Green Tea")
        .seg1Id("TE")
        .seg2Id("TE-GR")
        .seg3Id("TE-GR-50")
        .stockUnit("Pack")
        .unit("Pack", 1)
        .insert(connection());
    for (int i = 0; i < 3; ++i)
        enter(screen_->txtSegID[i], QStringList{"TE", "GR", "50"}[i]);
    // No serial is typed: the button takes the one after the highest in the family, so 0001 leads
    // to 0002.
    click(screen_->cmdNew);
    EXPECT_EQ(screen_->txtItemID->text(), "0002");
    EXPECT_EQ(screen_->grdUnits->value(0, 0).toString(), "Pack");
    EXPECT_EQ(screen_->txtStockUnit->text(), "Pack");
    screen_->ItemName->setFocus();
    screen_->ItemName->selectAll();
    QTest::keyClicks(screen_->ItemName, "Green Tea Bags");
    press(Qt::Key_Tab);
    click(screen_->cmdSave);

    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join(", ").toStdString();
    EXPECT_EQ(value("SELECT Descp FROM ICITEM WHERE ItemID = 'TE-GR-50-0002'").toString(), "Green Tea Bags");
    EXPECT_EQ(value("SELECT stockunit FROM ICITEM WHERE ItemID = 'TE-GR-50-0002'").toString(), "Pack");
    // The proposed row was never edited, yet it has to be written with its factor of 1.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICUNIT WHERE ItemID = 'TE-GR-50-0002' AND Unit = 'Pack' AND Conver = 1").toInt(),
              1);
}

// A label's access key and a click on the label give its box the focus.
TEST_P(ItemScreenTest, ALabelLeadsToItsBox)
{
    QLabel* lblStockUnit = nullptr;
    // The label is found by its caption, including the ampersand that makes T its access key, so a
    // changed caption breaks this search.
    for (QLabel* label : screen_->findChildren<QLabel*>())
        if (label->text() == "S&tocking Unit:")
            lblStockUnit = label;
    ASSERT_NE(lblStockUnit, nullptr);
    // Qt sends a label's access key to its buddy, so this link is what makes Alt+T work.
    EXPECT_EQ(lblStockUnit->buddy(), screen_->txtStockUnit);
    EXPECT_EQ(screen_->lblItemId->buddy(), screen_->txtItemID);

    // The focus starts in a third box, so that each key press has to move it visibly.
    screen_->ItemName->setFocus();
    press(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtStockUnit);
    press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtItemID);

    // A plain QLabel does not pass a click on to its buddy, so this behaviour has to come from the
    // program itself.
    click(lblStockUnit);
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtStockUnit);
    click(screen_->lblItemId);
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtItemID);
}

// Tests written with TEST_P run only when their suite is instantiated, so without this line none
// of the cases above would be run.
KESTRIX_BOTH_BACKENDS(ItemScreenTest);

}  // namespace
