/*
 * Works the sale screen as a user does, typing into its boxes and grid, clicking and answering
 * messages, and reads back what it shows. Storage is often replaced by functions given to
 * `setActions`, which catch the saved document or hand back a loaded sale or an order. Messages
 * are answered from a queue that has to be filled before the step that raises them. Tests that
 * open several screens in turn delete `host_` after each.
 */
#include "sale_entry_screen_fixture.h"

#include "support/ledger_documents.h"

namespace {

using pos::SaleEntryScreen;

// The same set-up is opened by a user with the right to location 3 and by one without. Both see
// the same boxes filled; the second also gets the message.
TEST_P(SaleEntryScreenTest, AFixedLocationIsCheckedAndShowsItsNextNumber)
{
    // Location boxes are closed when the set-up doesn't allow choosing one, and the screen then
    // takes the current location, 3.
    run("UPDATE ICSETUP SET AllowLocID = 0, CurrentLocID = 3");
    // The highest number at location 3 becomes 57, so the screen must offer 58.
    run("INSERT INTO PSSALEH (LocID, DocNo) VALUES (3, 57)");
    const struct {
        const char* user;
        QStringList messages;
    } cases[] = {{"ADMIN", {}}, {"ayesha", {"You are not authorized to sale from this location."}}};
    for (const auto& c : cases) {
        // An answer is queued just for the user who is going to be stopped by the message.
        if (!c.messages.isEmpty())
            prompts().answer(platform::MessageAnswer::Ok);
        SaleEntryScreen* screen = openSale(false, c.user);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->txtLocID->text(), "3");
        EXPECT_FALSE(screen->txtLocID->isEnabled());
        EXPECT_FALSE(screen->cmdFindLoc->isEnabled());
        EXPECT_EQ(screen->txtDocNo->text(), "58");
        EXPECT_FALSE(screen->txtDocNo->isEnabled());
        EXPECT_EQ(screen->txtLocName->text(), "Gulberg");
        EXPECT_EQ(prompts().messages(), c.messages) << c.user;
        // Without the right the voucher of a sale is never offered.
        EXPECT_EQ(screen->cmdPrintGLVoucher->isVisible(), QString(c.user) == "ADMIN") << c.user;
        // Closes this screen so that the next user starts on a new one.
        delete host_;
    }
}

// Adding is opened first and editing second, on the same database, so a user setting stored in the
// first round can be read in the second.
TEST_P(SaleEntryScreenTest, TheModeDecidesTheNumberBoxAndTheButtons)
{
    for (const bool editing : {false, true}) {
        SaleEntryScreen* screen = openSale(editing);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->cmdNewDoc->isVisible(), !editing);
        EXPECT_EQ(screen->cmdFindDoc->isVisible(), editing);
        EXPECT_EQ(screen->txtDocNo->isEnabled(), editing);
        EXPECT_EQ(screen->cmdSave->text(), editing ? "&Save" : "&Add");
        // A new sale can be added straight away, while in editing mode there is nothing to save
        // until a sale has been loaded.
        EXPECT_EQ(screen->cmdSave->isEnabled(), !editing);
        EXPECT_FALSE(screen->SSTab1->isTabEnabled(1));
        EXPECT_TRUE(screen->chkInclTax->isChecked());
        // Rounds to a multiple of the second argument: 1234 becomes 1235, which is 247 x 5.
        EXPECT_EQ(screen->MyRound(core::Decimal(1234), 5), 1235);
        // Empty in the first round and "1" in the second, because the line below stores it between
        // the two.
        EXPECT_EQ(screen->GetConfig("SlipPrinter"), editing ? "1" : "");
        setUserValue("SlipPrinter", "1");
        delete host_;
    }
}

// Follows one line from the scanned barcode through a change of unit to the document that is
// handed over for saving.
TEST_P(SaleEntryScreenTest, ALineByBarcodeAndAUnitByF5)
{
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    // Without the withholding percent the line carries the item's plain 17 %.
    screen->chkWHTax->setChecked(false);
    keyIn(screen->txtLocID, "3");
    EXPECT_EQ(screen->txtDocNo->text(), "1");
    widgets::DataGrid* grid = screen->grdDetail;
    grid->setFocus();
    // The cell takes the barcode but keeps the item's code, and description, unit and tax percent
    // are filled from the item.
    typeCell(grid, pos::ColItemCode, "8964000123457");
    EXPECT_EQ(grid->text(pos::ColItemCode), kScreenTea);
    EXPECT_EQ(grid->text(pos::ColDescription), "Green Tea");
    EXPECT_EQ(grid->text(pos::ColUnit), "Pack");
    EXPECT_EQ(grid->text(pos::ColTaxPercent), "17");
    typeCell(grid, pos::ColQty, "2x");  // a letter never reaches a number cell
    EXPECT_EQ(grid->text(pos::ColQty), "2");
    typeCell(grid, pos::ColRate, "10");
    EXPECT_EQ(grid->text(pos::ColAmount), "20");

    // F5 acts on the current cell, so the unit column has to be current for the units lookup to
    // open.
    ASSERT_TRUE(grid->setCurrentCell(grid->currentRow(), pos::ColUnit));
    const FinderSeen seen = selectInFinder([&] { press(Qt::Key_F5); });
    EXPECT_EQ(seen.caption, "Finder - Units");
    EXPECT_EQ(seen.rows, 1);
    EXPECT_EQ(grid->text(pos::ColUnit), "Carton");
    EXPECT_EQ(grid->text(pos::ColConversion), "12");
    // The rate stays per pack: 2 cartons x 12 packs x 10 = 240, where 2 packs made 20.
    EXPECT_EQ(grid->text(pos::ColAmount), "240");
    // 17 % of 240.
    EXPECT_EQ(grid->text(pos::ColTaxAmount), "40.8");
    EXPECT_EQ(grid->currentColumn(), pos::ColUnit);

    std::optional<pos::SaleDocument> saved;
    // Stands in for the store. Returning `true` tells the screen that the sale was saved, and it
    // then clears itself for the next one.
    screen->setActions({[&](const pos::SaleDocument& sale) {
                            saved = sale;
                            return true;
                        },
                        {}, {}, {}});
    ASSERT_TRUE(grid->commitRow());
    EXPECT_EQ(screen->txtTotalAmt->text(), "240.00");
    EXPECT_EQ(screen->txtInclTax->text(), "40.80");
    // 240.00 and the tax of 40.80 together.
    EXPECT_EQ(screen->txtBillAmt->text(), "280.80");
    click(screen->cmdSave);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->choices.locId, 3);
    // A new sale leaves without a number even though the box shows 1; the box shows just what
    // would come next.
    EXPECT_EQ(saved->choices.docNo, 0);
    ASSERT_EQ(saved->lines.size(), 1u);
    // 2 cartons of 12 come to 24 in the stock unit.
    EXPECT_EQ(saved->lines[0].stockQty(), core::Decimal(24));
    EXPECT_EQ(saved->totals.billAmount, *core::Decimal::parse("280.80"));
    EXPECT_EQ(grid->model()->rowCount(), 1);  // the new row alone
    EXPECT_EQ(screen->txtBillAmt->text(), "0.00");
}

// Types HIRE and then WSCR on one screen, so closing the tab and the column again is tested as
// well as opening them.
TEST_P(SaleEntryScreenTest, AHireTypeOpensItsTabAndHireAmount)
{
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    const int hireAmount = pos::ColHireAmount;
    EXPECT_TRUE(screen->grdDetail->isColumnHidden(hireAmount));
    // The column has its heading while still hidden.
    EXPECT_EQ(screen->grdDetail->model()->headerData(hireAmount, Qt::Horizontal).toString(), "Hire Amount");
    const struct {
        const char* type;
        bool hire;
    } cases[] = {{"HIRE", true}, {"WSCR", false}};
    for (const auto& c : cases) {
        keyIn(screen->txtTypeID, c.type);
        EXPECT_EQ(screen->SSTab1->isTabEnabled(1), c.hire) << c.type;
        EXPECT_EQ(screen->grdDetail->isColumnHidden(hireAmount), !c.hire) << c.type;
        EXPECT_TRUE(screen->txtCustID->isEnabled()) << c.type;
    }
}

// A type accepted at one location may not be set up at another, so changing the location has to
// check the type again.
TEST_P(SaleEntryScreenTest, LeavingTheLocationChecksTheTypeThere)
{
    // Queued before the screen opens; it answers the message raised when location 4 is entered.
    prompts().answer(platform::MessageAnswer::Ok);
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    keyIn(screen->txtTypeID, "HIRE");
    EXPECT_TRUE(screen->SSTab1->isTabEnabled(1));
    // Location 4 has no collection type for HIRE.
    keyIn(screen->txtLocID, "4");
    EXPECT_EQ(prompts().messages(),
              QStringList{"Transaction type must exist in collection types setup for [4] location."});
    // The message doesn't hold back the location: its name is shown all the same.
    EXPECT_EQ(screen->txtLocName->text(), "Model Town");
    // No control account at the new location: no customer can be looked up or checked.
    prompts().answer(platform::MessageAnswer::Ok);
    screen->txtCustID->setFocus();
    screen->txtCustID->setText("1");
    press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages().last(), "Customer code not found.");
}

// A type changed and then left by a click, not by Tab, is checked before the
// click acts: on the customer's lookup button, which takes no focus, as on
// the customer box.
TEST_P(SaleEntryScreenTest, ATypeLeftByAClickIsCheckedAsByTab)
{
    // Both customers belong to the control account of WSCR. Two rows in the lookup therefore prove
    // that it opened on that account and not on the one of the type typed before.
    run("INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName) VALUES ('20-100-0001', 4, 'Karim'),"
        " ('20-100-0001', 5, 'Nadeem')");
    insertTransactionType("CASH", "Cash sale", 0);
    insertAccount("20-100-0002", false, false, "Cash customers");
    insertCollectionType(collectionType(3, "CASH", "20-100-0002"));
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    keyIn(screen->txtTypeID, "HIRE");
    ASSERT_TRUE(screen->SSTab1->isTabEnabled(1));

    // Clicks into the box, selects its text and types over it without leaving, so that the next
    // click in the test is what leaves the box.
    const auto retype = [&](const char* type) {
        uidriver::click(screen->txtTypeID);
        uidriver::press(Qt::Key_A, Qt::ControlModifier);
        uidriver::type(type);
    };
    // Its own lookup button opens on what the box holds, unchecked.
    retype("NONE");
    const FinderSeen types = selectInFinder([&] { uidriver::click(screen->cmdTrFind); });
    EXPECT_FALSE(types.caption.isEmpty());
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join(u'\n').toStdString();

    retype("WSCR");
    // The button takes no focus, so the box isn't left in the usual way. The new type must still
    // be checked first, or the lookup would list the customers of the old one.
    const FinderSeen seen = selectInFinder([&] { uidriver::click(screen->cmdFindCust); });
    EXPECT_EQ(seen.rows, 2);  // the credit customers of the control account
    EXPECT_EQ(screen->txtTypeDes->text(), "Whole sale credit");
    EXPECT_FALSE(screen->SSTab1->isTabEnabled(1));

    retype("HIRE");
    // Here the click does move the focus, and the type must be in force when it arrives.
    uidriver::click(screen->txtCustID);
    EXPECT_EQ(screen->txtTypeDes->text(), "Hire purchase");
    EXPECT_TRUE(screen->SSTab1->isTabEnabled(1));

    // A cash type closes the customer's box; a click on it, closed still,
    // checks the type changed meanwhile, and the box it opens takes the click.
    uidriver::press(Qt::Key_A, Qt::ControlModifier);
    uidriver::press(Qt::Key_Delete);
    retype("CASH");
    // A click elsewhere makes CASH count, which closes the customer box for the next step.
    uidriver::click(screen->txtNarration);
    ASSERT_FALSE(screen->txtCustID->isEnabled());
    retype("WSCR");
    uidriver::click(screen->txtCustID);
    EXPECT_EQ(screen->txtTypeDes->text(), "Whole sale credit");
    EXPECT_TRUE(screen->txtCustID->isEnabled());
    // One click has to do both: check the type, which opens the box, and then put the cursor in
    // it.
    EXPECT_TRUE(screen->txtCustID->hasFocus());
    // The same again for the lookup button, which the cash type had closed along with the box.
    retype("CASH");
    uidriver::click(screen->txtNarration);
    retype("WSCR");
    EXPECT_EQ(selectInFinder([&] { uidriver::click(screen->cmdFindCust); }).rows, 2);
}

// Loads a sale with a voucher, an order and a commission, then resets the screen and looks for
// leftovers that could end up in the next sale.
TEST_P(SaleEntryScreenTest, AResetDropsTheVoucherOrderAndCommissionsOfTheSaleBefore)
{
    SaleEntryScreen* screen = openSale(true);
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    pos::LoadedSale loaded;
    loaded.document.choices.locId = 3;
    loaded.document.choices.docNo = 7;
    loaded.document.choices.typeId = "WSCR";
    loaded.document.choices.orderNo = "12";
    loaded.document.choices.specialCommission = core::Decimal(5);
    // A voucher number opens the button for printing the voucher, and `editable` below opens
    // Delete.
    loaded.voucherId = 57;
    loaded.editable = true;
    screen->showLoadedSale(loaded);
    EXPECT_TRUE(screen->cmdPrintGLVoucher->isVisible());
    EXPECT_TRUE(screen->cmdPrintGLVoucher->isEnabled());
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    EXPECT_EQ(screen->txtOrdNo->text(), "12");
    EXPECT_EQ(screen->documentShown().choices.docNo, 7);

    // Entering the location starts the sale afresh even when it is the same number 3.
    keyIn(screen->txtLocID, "3");
    EXPECT_FALSE(screen->cmdPrintGLVoucher->isEnabled());
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_EQ(screen->txtOrdNo->text(), "");
    EXPECT_EQ(screen->txtCommSpecial->text(), "0");
    EXPECT_EQ(screen->txtCommBonus->text(), "0");
    // Back to 0, so a save after the reset couldn't be taken for a change to sale 7.
    EXPECT_EQ(screen->documentShown().choices.docNo, 0);
}

// Widths are read when the screen opens and written when it is left, so the test stores some first
// and reads others back at the end.
TEST_P(SaleEntryScreenTest, TheWidthsOfEachUserAreRestored)
{
    // Stored with a unit behind the number; the 1200 in front is what counts.
    setWidth("ICPOSCols", "Col0", "1200px");
    setWidth("ICPOSCols", "Col1", "0");
    setWidth("ICPOSInstCols", "Col2", "1500");
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->grdDetail->columnWidthTwips(0), 1200);
    // A stored 0 falls back to 1000, the same width that column 30 gets with nothing stored.
    EXPECT_EQ(screen->grdDetail->columnWidthTwips(1), 1000);
    EXPECT_EQ(screen->grdDetail->columnWidthTwips(30), 1000);
    EXPECT_EQ(screen->grdInst->columnWidthTwips(2), 1500);

    // Leaving the screen keeps the widths, the hidden columns' too.
    screen->grdDetail->setColumnWidthTwips(1, 1800);
    // The cursor goes into a box of the screen first; then another window becomes active, and that
    // is what counts as leaving.
    screen->txtLocID->setFocus();
    QWidget elsewhere;
    ASSERT_TRUE(uidriver::showActive(elsewhere));
    platform::RegistryValue stored;
    stored.setKeyPath(widgets::GridLayoutStore::kestrixKey("ICPOSCols"));
    for (const auto& [col, width] : {std::pair{"Col1", "1800"}, std::pair{"Col13", "1000"}}) {
        stored.setValueName(col);
        EXPECT_EQ(stored.value(), width) << col;
    }
}

// Covers the customer and price list boxes: a known code brings its name, an unknown one raises a
// message, clears what belonged to the old code and keeps the cursor in the box.
TEST_P(SaleEntryScreenTest, TheHeaderBoxesTakeTheirNames)
{
    run("INSERT INTO ICPRC (PriceList, PriceListName) VALUES ('P', 'Wholesale list')");
    // The registration number has blanks around it, and the screen must show it trimmed as R-7.
    run("INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName, RegNo) VALUES ('20-100-0001', 4, 'Karim', ' R-7 ')");
    // Two answers, one for the unknown customer and one for the unknown price list.
    prompts().answer(platform::MessageAnswer::Ok).answer(platform::MessageAnswer::Ok);
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    keyIn(screen->txtTypeID, "WSCR");
    EXPECT_EQ(screen->txtTypeDes->text(), "Whole sale credit");
    keyIn(screen->txtCustID, "4");
    EXPECT_EQ(screen->txtCustName->text(), "Karim");
    EXPECT_EQ(screen->txtSRegNo->text(), "R-7");
    keyIn(screen->txtCustID, "5");
    // The cursor stays in the box, so a wrong customer can't be passed over.
    EXPECT_EQ(QApplication::focusWidget(), screen->txtCustID);
    EXPECT_EQ(screen->txtSRegNo->text(), "");
    // A known customer again, so that the cursor can move on to the price list.
    keyIn(screen->txtCustID, "4");

    EXPECT_TRUE(screen->grdDetail->gridColumn(pos::ColRate)->focusable);
    // Typed in small letters with blanks, yet found and shown as P.
    keyIn(screen->txtPriceList, " p ");
    EXPECT_EQ(screen->txtPriceList->text(), "P");
    EXPECT_EQ(screen->txtPriceListName->text(), "Wholesale list");
    // Once a price list is chosen the cursor can't enter the rate column.
    EXPECT_FALSE(screen->grdDetail->gridColumn(pos::ColRate)->focusable);
    keyIn(screen->txtPriceList, "Q");
    EXPECT_EQ(QApplication::focusWidget(), screen->txtPriceList);
    EXPECT_EQ(screen->txtPriceListName->text(), "");
    EXPECT_EQ(prompts().messages(), (QStringList{"Customer code not found.", "Price list not found."}));
    EXPECT_EQ(prompts().calls().last().title, "Price List");
}

// Goes from a line of 900 to a schedule of three instalments, then does it again with a down
// payment larger than the bill.
TEST_P(SaleEntryScreenTest, AHireSaleBuildsItsScheduleOnItsTab)
{
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    // Without sales tax the bill is the plain 900, which keeps the figures of the plan easy to
    // follow.
    screen->chkInclTax->setChecked(false);
    keyIn(screen->txtLocID, "3");
    keyIn(screen->txtTypeID, "HIRE");
    // Instalments need a quantity above zero, and there is no line yet.
    EXPECT_FALSE(screen->cmdCreate->isEnabled());
    widgets::DataGrid* grid = screen->grdDetail;
    grid->setFocus();
    typeCell(grid, pos::ColItemCode, kScreenTea);
    typeCell(grid, pos::ColQty, "1");
    typeCell(grid, pos::ColRate, "900");
    ASSERT_TRUE(grid->commitRow());
    EXPECT_EQ(screen->txtBillAmt->text(), "900.00");
    EXPECT_TRUE(screen->cmdCreate->isEnabled());

    screen->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(QApplication::focusWidget(), screen->txtAdvance);
    EXPECT_EQ(screen->txtPrAmt->text(), "900.00");
    screen->txtAdvance->setText("100");
    screen->txtHireCharges->setText("200");
    // 900 less the advance of 100.
    EXPECT_EQ(screen->txtTAmt->text(), "800.00");
    // The hire charges of 200 go on top of the 800 still owed.
    EXPECT_EQ(screen->txtNet->text(), "1,000.00");
    EXPECT_EQ(screen->cboInsType->currentText(), "Monthly");
    screen->txtInsNos->setText("3");
    // 1000 / 3 is 333.33, which becomes 350 in steps of 50. Two instalments of 350 leave 300 for
    // the last, so the three still add up to 1000.
    screen->txtNearRound->setText("50");
    screen->cmdCreate->click();
    ASSERT_EQ(screen->grdInst->model()->rowCount(), 3);
    // The first instalment falls due 30 days after the date of the sale.
    const QDate first = screen->dtpDocDate->date().addDays(30);
    EXPECT_EQ(screen->grdInst->value(0, 1).toString(), QLocale().toString(first, QLocale::ShortFormat));
    // Each instalment is split as the plan is, with 800 of the 1000 being principal: 350 x 0.8 =
    // 280 and 300 x 0.8 = 240.
    for (const auto& [row, amount, principal] :
         {std::tuple{0, "350.00", "280.00"}, std::tuple{2, "300.00", "240.00"}}) {
        EXPECT_EQ(screen->grdInst->value(row, 4).toString(), amount) << row;
        EXPECT_EQ(screen->grdInst->value(row, 2).toString(), principal) << row;
    }
    const pos::SaleDocument shown = screen->documentShown();
    EXPECT_EQ(shown.plan.count, core::Decimal(3));
    ASSERT_EQ(shown.schedule.size(), 3u);
    EXPECT_EQ(shown.schedule[0].dueDate, first);

    // A down payment beyond the bill: the plan owes less than nothing, and
    // its schedule is built as it stands.
    screen->txtAdvance->setText("1200");
    screen->txtHireCharges->setText("0");
    // 900 - 1200, with no charges on top.
    EXPECT_EQ(screen->txtNet->text(), "-300.00");
    screen->cmdCreate->click();
    // A negative plan is no reason for a message.
    EXPECT_TRUE(prompts().messages().isEmpty());
    ASSERT_EQ(screen->grdInst->model()->rowCount(), 3);
    // -300 spread over three instalments is -100 each, all of it principal since the charges are
    // 0.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(screen->grdInst->value(row, 2).toString(), "-100.00") << row;
        EXPECT_EQ(screen->grdInst->value(row, 3).toString(), "0.00") << row;
        EXPECT_EQ(screen->grdInst->value(row, 4).toString(), "-100.00") << row;
    }
}

// The hire tab's boxes typed key by key and left by Tab keep what was typed
// while the plan's figures follow them.
TEST_P(SaleEntryScreenTest, TheHireTabTypedKeyByKeyShowsThePlanItGives)
{
    // The test before sets the boxes by `setText`; here they are typed and left, which also runs
    // whatever the screen does on leaving a box.
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    click(screen->chkInclTax);
    keyIn(screen->txtLocID, "3");
    keyIn(screen->txtTypeID, "HIRE");
    widgets::DataGrid* grid = screen->grdDetail;
    grid->setFocus();
    for (const auto& [col, typed] : {std::pair{pos::ColItemCode, kScreenTea}, std::pair{pos::ColQty, QString("1")},
                                     std::pair{pos::ColRate, QString("900")}})
        typeCell(grid, col, typed);
    ASSERT_TRUE(grid->commitRow());
    EXPECT_EQ(screen->txtBillAmt->text(), "900.00");
    screen->SSTab1->setCurrentIndex(1);
    struct Step {
        QLineEdit* box;
        const char* typed;
        const char* principal;
        const char* net;
    };
    // The steps build on one another. The advance of 100 brings the principal to 800 and the
    // charges of 200 bring the net to 1,000; the number of instalments and the rounding step
    // change neither.
    for (const Step& step : {Step{screen->txtAdvance, "100", "800.00", "800.00"},
                             Step{screen->txtHireCharges, "200", "800.00", "1,000.00"},
                             Step{screen->txtInsNos, "3", "800.00", "1,000.00"},
                             Step{screen->txtNearRound, "50", "800.00", "1,000.00"}}) {
        keyIn(step.box, step.typed);
        // The box must keep "100" as typed and not be rewritten as "100.00", unlike the figures
        // worked out from it.
        EXPECT_EQ(step.box->text(), step.typed) << step.typed;
        EXPECT_EQ(screen->txtTAmt->text(), step.principal) << step.typed;
        EXPECT_EQ(screen->txtNet->text(), step.net) << step.typed;
    }
    click(screen->cmdCreate);
    ASSERT_EQ(screen->grdInst->model()->rowCount(), 3);
    // The same 350 as with the boxes set by code.
    EXPECT_EQ(screen->grdInst->value(0, 4).toString(), "350.00");
    const pos::SaleDocument shown = screen->documentShown();
    EXPECT_EQ(shown.installment.advance, core::Decimal(100));
    EXPECT_EQ(shown.installment.hireCharges, core::Decimal(200));
    EXPECT_EQ(shown.plan.count, core::Decimal(3));
    EXPECT_EQ(shown.plan.roundingStep, core::Decimal(50));
}

// The customer screen has to open on the location and type of the sale, so that a new customer
// lands under the right account.
TEST_P(SaleEntryScreenTest, TheNewCustomerButtonSitesTheCustomersOfTheSalesLocationAndType)
{
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    keyIn(screen->txtTypeID, "WSCR");
    ASSERT_TRUE(screen->cmdNew->isEnabled());
    QString title;
    QString location;
    QString typeId;
    // Registered before the click, because the dialog is modal and the click doesn't return until
    // it closes. The values are copied out while the dialog still exists.
    uidriver::onNextModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        if (auto* customers = dialog->findChild<pos::CustomerScreen*>()) {
            location = customers->txtLocID->text();
            typeId = customers->txtTypeID->text();
        }
        // Without this the click below would wait for a user.
        dialog->close();
    });
    screen->cmdNew->click();
    EXPECT_EQ(title, "Customers");
    EXPECT_EQ(location, "3");
    EXPECT_EQ(typeId, "WSCR");
}

// The screen is offered too little width and extra height at once: the width must stop at the
// design size while the height follows.
TEST_P(SaleEntryScreenTest, ItNeverShrinksBelowItsDesignSize)
{
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    // The larger of the design size and the layout's own minimum counts in each direction, since
    // fonts can make the minimum the larger one.
    const QSize design = widgets::DesignUnits(screen).size(11325, 7275).expandedTo(screen->minimumSizeHint());
    host_->resize(design.width() - 40, design.height() + 30);
    // Resizing goes through the event loop, so the size is waited for and not read at once.
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen->size() == QSize(design.width(), design.height() + 30); },
                                    "the taller screen"));
}

// The load action is replaced by one that knows sale 7 alone and notes what it was asked for, so
// the test sees both the numbers requested and what the screen makes of the answers.
TEST_P(SaleEntryScreenTest, ANumberLeftInEditingModeLoadsThatSaleOfTheLocation)
{
    prompts().answer(platform::MessageAnswer::Ok);
    std::vector<std::pair<int, int>> asked;
    // Set while the screen opens, so that the action is there before a number is typed.
    SaleEntryScreen* screen = openSale(true, "ADMIN", [&](SaleEntryScreen& sale) {
        sale.setActions({{},
                         [&](int locId, int docNo) -> std::optional<pos::LoadedSale> {
                             asked.emplace_back(locId, docNo);
                             if (docNo != 7)
                                 return std::nullopt;
                             // Neither `editable` nor `voucherId` is set here. The closed Save,
                             // Delete and voucher buttons at the end rest on that.
                             pos::LoadedSale loaded;
                             pos::SaleChoices& choices = loaded.document.choices;
                             choices.locId = 3;
                             choices.docNo = 7;
                             choices.docDate = QDate(2026, 3, 2);
                             choices.typeId = "WSCR";
                             loaded.document.lines.push_back(saleLine(kScreenTea, "2", "50"));
                             return loaded;
                         },
                         {}, {}});
    });
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    keyIn(screen->txtDocNo, "8");
    EXPECT_EQ(prompts().messages(), QStringList{"Document not found."});
    // After an unknown number the cursor stays, and the next one can be typed at once.
    EXPECT_EQ(QApplication::focusWidget(), screen->txtDocNo);
    keyIn(screen->txtDocNo, "7");
    // One request for each number, both with the location from its box.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 8}, {3, 7}}));
    EXPECT_EQ(screen->txtTypeDes->text(), "Whole sale credit");
    EXPECT_EQ(screen->dtpDocDate->date(), QDate(2026, 3, 2));
    EXPECT_EQ(screen->txtTotalQty->text(), "2.00");
    // 2 x 50, worked out from the loaded line because the document carries no totals.
    EXPECT_EQ(screen->txtTotalAmt->text(), "100.00");
    // Its payment receipt is completed: neither saved again nor deleted.
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_FALSE(screen->cmdPrintGLVoucher->isEnabled());
}

// Presses the order button twice: first the order isn't found, then it is.
TEST_P(SaleEntryScreenTest, AnOpenOrderFillsTheSale)
{
    prompts().answer(platform::MessageAnswer::Ok);
    // Read by the action through a reference, so setting it later changes the answer without a new
    // screen.
    bool found = false;
    SaleEntryScreen* screen = openSale(false, "ADMIN", [&](SaleEntryScreen& sale) {
        sale.setActions({{}, {}, {}, [&](int locId, int orderNo) -> std::optional<pos::SaleOrderTake> {
                             if (!found || locId != 3 || orderNo != 12)
                                 return std::nullopt;
                             // Type, customer 0, narration and one line; these are what the screen
                             // has to spread over its boxes and grid.
                             return pos::SaleOrderTake{"WSCR", 0, "", "From order 12",
                                                       {saleLine(kScreenTea, "4", "100")}};
                         }});
    });
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    screen->txtOrdNo->setText("12");
    screen->cmdRef->click();
    EXPECT_EQ(prompts().messages(), QStringList{"Sales Order not found or Sales Order is completed."});
    EXPECT_EQ(prompts().calls().last().title, "Find SO");
    found = true;
    screen->cmdRef->click();
    EXPECT_EQ(screen->txtTypeDes->text(), "Whole sale credit");
    EXPECT_EQ(screen->txtNarration->text(), "From order 12");
    EXPECT_EQ(screen->grdDetail->value(0, pos::ColItemCode).toString(), kScreenTea);
    // 4 x 100, so the totals follow the lines taken from the order.
    EXPECT_EQ(screen->txtTotalAmt->text(), "400.00");
    // Closed once an order has been taken, which keeps a second one from being laid over it.
    EXPECT_FALSE(screen->cmdRef->isEnabled());
}

// A row can fail for its item or for its stock, and in both cases `commitRow` says no and the
// totals stay as they were.
TEST_P(SaleEntryScreenTest, ALineIsCheckedBeforeTheGridKeepsIt)
{
    // With negative stock forbidden and nothing received, a sale of this item can't be covered.
    run("UPDATE ICSETUP SET AllowNegative = 0");
    prompts().answer(platform::MessageAnswer::Ok).answer(platform::MessageAnswer::Ok);
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    widgets::DataGrid* grid = screen->grdDetail;
    grid->setFocus();
    typeCell(grid, pos::ColItemCode, "NO-SUCH");
    EXPECT_EQ(grid->text(pos::ColDescription), "");
    EXPECT_FALSE(grid->commitRow());
    // Drops the refused row, so the next entry starts on an empty one.
    grid->cancelRowEdits();
    typeCell(grid, pos::ColItemCode, kScreenTea);
    typeCell(grid, pos::ColQty, "2");
    // The item is right this time, so the refusal comes from the stock alone.
    EXPECT_FALSE(grid->commitRow());
    EXPECT_EQ(prompts().messages(), (QStringList{"Invalid Input. Item Code code can not be blank.",
                                                 "Invalid Input. Item has not in balance and Negative Inventory "
                                                 "not allowed."}));
    EXPECT_EQ(prompts().calls().last().title, "Point of Sale Entry");
    // Neither row was kept, so nothing has been counted.
    EXPECT_EQ(screen->txtTotalQty->text(), "0.00");
}

// In editing mode the number box stays empty until a sale is chosen: a
// line typed then counts the sales already made, as the save does.
TEST_P(SaleEntryScreenTest, ALineOfASaleNotYetNumberedCountsTheSalesMadeBefore)
{
    run("UPDATE ICSETUP SET AllowNegative = 0");
    testsupport::LedgerDocuments documents(connection());
    // 5 packs in and 4 sold leave 1, so a line of 2 is refused and a line of 1 is kept.
    documents.receipt(3, 1, QDate(2026, 1, 5), kScreenTea, dec("5"), dec("1"), dec("100"));
    documents.sale(3, 1, QDate(2026, 1, 6), kScreenTea, dec("4"), dec("1"), dec("100"));
    prompts().answer(platform::MessageAnswer::Ok);
    SaleEntryScreen* screen = openSale(true);
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "3");
    // The point of the test: no sale number is known while the line is checked, so sale 1 must
    // count as sold already.
    ASSERT_EQ(screen->txtDocNo->text(), "");
    widgets::DataGrid* grid = screen->grdDetail;
    grid->setFocus();
    typeCell(grid, pos::ColItemCode, kScreenTea);
    typeCell(grid, pos::ColQty, "2");
    EXPECT_FALSE(grid->commitRow());
    EXPECT_EQ(prompts().messages(),
              QStringList{"Invalid Input. Item has not in balance and Negative Inventory not allowed."});
    // The refused row is still being edited, so a corrected quantity is enough to save it.
    typeCell(grid, pos::ColQty, "1");
    EXPECT_TRUE(grid->commitRow());
}

// "Calc WH Tax" is ticked from set-up on: the withholding percent comes on
// top of the item's 17 %, and a company without one still charges the 17 %.
TEST_P(SaleEntryScreenTest, ATypedLineCarriesItsItemsSalesTax)
{
    // Each case sells 2 x 100 = 200. At 17 % that is 34 and a bill of 234; with the withholding of
    // 1 % it is 18 %, 36 and 236. Unticking the box brings the 17 % back.
    const struct {
        const char* withholding;
        bool ticked;
        const char* rate;
        const char* tax;
        const char* bill;
    } cases[] = {{nullptr, true, "17", "34", "234.00"},
                 {"1", true, "18", "36", "236.00"},
                 {"1", false, "17", "34", "234.00"}};
    for (const auto& c : cases) {
        // A null pointer in the table is written as a database null, the company that has no
        // withholding percent at all.
        run("UPDATE ICSETUP SET WhTaxPer = ?", {c.withholding ? db::Value(dec(c.withholding)) : db::Value()});
        SaleEntryScreen* screen = openSale(false);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->chkInclTax->isChecked());
        EXPECT_TRUE(screen->chkWHTax->isChecked());
        // Unticked before the item is typed, since the tax percent is read as soon as the item is
        // in the row.
        if (!c.ticked)
            click(screen->chkWHTax);
        keyIn(screen->txtLocID, "3");
        widgets::DataGrid* grid = screen->grdDetail;
        grid->setFocus();
        typeCell(grid, pos::ColItemCode, kScreenTea);
        EXPECT_EQ(grid->text(pos::ColTaxPercent), c.rate) << c.rate;
        typeCell(grid, pos::ColQty, "2");
        typeCell(grid, pos::ColRate, "100");
        EXPECT_EQ(grid->text(pos::ColTaxAmount), c.tax) << c.rate;
        // The amount without tax is 200 in each case, so the tax is added on top and not taken out
        // of the price.
        EXPECT_EQ(grid->text(pos::ColExclTaxAmount), "200") << c.rate;

        std::optional<pos::SaleDocument> saved;
        screen->setActions({[&](const pos::SaleDocument& sale) {
                                saved = sale;
                                return true;
                            },
                            {}, {}, {}});
        ASSERT_TRUE(grid->commitRow());
        // The total box shows two decimals where the cell shows none, hence the added ".00".
        EXPECT_EQ(screen->txtInclTax->text(), QString(c.tax) + ".00") << c.rate;
        EXPECT_EQ(screen->txtBillAmt->text(), c.bill) << c.rate;
        click(screen->cmdSave);
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->lines.size(), 1u);
        // The saved document must carry the same percent and tax as the grid showed, on the line
        // and in the totals.
        EXPECT_EQ(saved->lines[0].taxPercent, dec(c.rate));
        EXPECT_EQ(saved->lines[0].taxAmount, dec(c.tax));
        EXPECT_EQ(saved->totals.salesTax, dec(c.tax));
        // The set-up changes with the next case, which therefore needs a screen opened after the
        // change.
        delete host_;
    }
}

KESTRIX_BOTH_BACKENDS(SaleEntryScreenTest);

}  // namespace
