#include "docscreen_fixture.h"

#include "finder/finder_dialog.h"
#include "finder/finder_model.h"
#include "support/hosted_screen.h"

#include <QApplication>
#include <QTimer>

namespace docscreen_test {

void DocScreenTest::SetUp()
{
    SettingsDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The company record as the company creation tool writes it.
    run("INSERT INTO GLSetup (CompanyID, CompanyName, Address1, Address2, Phone, Fax, Sign1, Sign2, Sign3, Sign4,"
        " Sign5, Sign6, ClosingAcc, FiscalStartDate, FiscalEndDate, Seg1Name, Seg2Name, SaveOnCommit, DbID)"
        " VALUES ('C01', 'Kestrel', '', '', '', '', '', '', '', '', '', '', '', ?, ?, 'Main', 'Control', 1, 3)",
        {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    setOptions(1, 1, 0);
    run("INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main Store'), (2, 'Branch'), (3, 'Yard')");
    run("INSERT INTO ICITEM (ItemID, Descp, stockunit, barcode) VALUES ('01-01-01-0001', 'Soap', 'Pcs', '8901'),"
        " ('01-01-01-0002', 'Oil', 'Ltr', NULL)");
    run("INSERT INTO ICUNIT (ItemID, Unit, Conver) VALUES ('01-01-01-0001', 'Pcs', 1), ('01-01-01-0001', 'Ctn', 12),"
        " ('01-01-01-0002', 'Ltr', 1)");
}

void DocScreenTest::TearDown()
{
    delete host_;
    EXPECT_EQ(prompts().unexpected(), QStringList());
    SettingsDatabaseTest::TearDown();
}

void DocScreenTest::setOptions(int allowLocId, int currentLocId, int currentDateOnly)
{
    run("DELETE FROM ICSETUP");
    run("INSERT INTO ICSETUP (CompanyID, Segment1, Segment2, Segment3, opt4, opt5, CostingMethod, AccLinkOn,"
        " PrBookID, RtBookID, CnsBookID, TrBookID, SlBookID, PrdBookID, PyRecBookID, AdjBookID, AsmBookID,"
        " CurrentLocID, AllowLocID, CDateOnly, AllowNegative, ErrSrNo, NoPost, SalesLinkOn, WhTaxPer)"
        " VALUES ('C01', 'Group', 'Family', 'Kind', 'Colour', 'Size', 0, 1, 'PR', 'RT', 'CN', 'TR', 'SL',"
        " 'PD', 'PY', 'AD', 'AS', ?, ?, ?, 1, 0, 0, 1, 0)",
        {currentLocId, allowLocId, currentDateOnly});
}

void DocScreenTest::storeOrder(int locId, int docNo, int qty)
{
    run("INSERT INTO POH (LocID, DocNo, DocDate, Narration) VALUES (?, ?, ?, 'For March')",
        {locId, docNo, QDate(2026, 3, 2)});
    run("INSERT INTO POD (LocID, DocNo, ItemID, Unit, Conver, Qty, Rate, Amount) VALUES"
        " (?, ?, '01-01-01-0001', 'Pcs', 1, ?, 5, ?)",
        {locId, docNo, qty, qty * 5});
}

OrderFrameScreen* DocScreenTest::open(bool allowEdit)
{
    screen_ = qobject_cast<OrderFrameScreen*>(testsupport::openHostedScreen(
        host_, OrderFrameScreen::kProgId, "Purchase Orders", connection(),
        {{"User", "ayesha"}, {"AllowEdit", allowEdit}}));
    return screen_;
}

DocScreenTest::FinderSeen DocScreenTest::answerFinder(bool pick, const std::function<void()>& opening)
{
    FinderSeen seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<finder::FinderDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.caption = dialog->windowTitle();
        seen.rows = dialog->model().rowCount();
        if (pick)
            uidriver::click(dialog, "cmdSelect");
        else
            dialog->reject();
    });
    opening();
    return seen;
}


}  // namespace docscreen_test
