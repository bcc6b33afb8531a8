/*
 * Stores an order or a requisition, draws its print through a report preview and looks for the
 * expected texts in what was drawn. The fixture adds the report previews to the shared company
 * data, and drawn() turns a print launch into one searchable string. Each test saves through the
 * store first, because the print is asked for by location and by the number the save returned.
 */
#include "purchasing_fixture.h"

#include "purchasing/orders/order_print.h"
#include "purchasing/orders/order_store.h"
#include "purchasing/requisitions/requisition_print.h"
#include "purchasing/requisitions/requisition_store.h"
#include "support/decimal_literal.h"
#include "support/report_previews.h"

#include <QCoreApplication>

#include <memory>

namespace purchasing_test {
namespace {

// The order and requisition prints over stored documents, checked by the
// texts they draw.
class PurchasingPrintTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        // The base may skip the test or fail fatally, and either ends its own SetUp alone. The
        // state is therefore asked here, before anything else is set up.
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setMachineValue("Reports", QCoreApplication::applicationDirPath() + "/reports");
        previews_ = std::make_unique<testsupport::ReportPreviews>();
    }
    void TearDown() override
    {
        // Previews go before the base is torn down. After a skipped run the pointer is still null,
        // and reset() does nothing.
        previews_.reset();
        PurchasingTest::TearDown();
    }
    // Texts are joined with a bar, so an expected string such as "Total|5.00" also proves that the
    // two were drawn one right after the other.
    QString drawn(const common::ReportLaunch& launch) { return previews_->preview(connection(), launch).join(u'|'); }

    std::unique_ptr<testsupport::ReportPreviews> previews_;
};

TEST_P(PurchasingPrintTest, AnOrderPrintsItsSupplierLinesAndTotals)
{
    purchasing::orders::OrderStore store(connection());
    purchasing::orders::OrderDocument order;
    order.header = {0, 1, kMarch5, QDate(2026, 3, 12), kVendors, "1", "Monthly stock", 0, 0};
    purchasing::orders::OrderLine soap;
    soap.itemId = kSoap;
    soap.unit = "Ctn";
    soap.conversion = dec("12");
    soap.qty = dec("10");
    soap.rate = dec("2.5");
    soap.taxPer = dec("15");
    // The separate rates add up to taxPer: 10 + 5 = 15. The amount is 10 cartons x 12 x 2.5 = 300,
    // and its tax 45.
    soap.taxPercents = {dec("10"), dec("5"), {}, {}, {}};
    soap.computeAmount();
    soap.computeTax(true);
    order.lines = {soap};
    const auto first = store.save(order, "ALI");
    ASSERT_TRUE(first.number);
    order.header.narration = "Second";
    ASSERT_TRUE(store.save(order, "ALI").number);

    const QString texts = drawn(purchasing::orders::orderPrint(1, int(*first.number)));
    for (const char* shown : {"Kestrel", "Purchase Order", "Order No. 1", "Date:|05-Mar-2026", "Location: Main Store",
                              "Exp. Arrival Date:|12-Mar-2026", "Supplier: 02-001-0001 / 1 Acme Traders", "Monthly stock",
                              "01-01-01-0001|Soap|Ctn|10.00|2.50|300.00|45.00", "Total|10.00|300.00|45.00",
                              "Bill Amount (Including Tax):|345.00"})
        EXPECT_TRUE(texts.contains(shown)) << shown << " not in " << texts.toStdString();
    // One order of the range: the second is not printed.
    EXPECT_FALSE(texts.contains("Second"));
    // Numbers run per location, so the same number asked at location 2 must not bring up this
    // order.
    EXPECT_FALSE(drawn(purchasing::orders::orderPrint(2, int(*first.number))).contains("Soap"));
}

TEST_P(PurchasingPrintTest, ARequisitionPrintsWhatIsAskedHeldAndRequired)
{
    purchasing::requisitions::RequisitionStore store(connection());
    purchasing::requisitions::RequisitionDocument requisition;
    requisition.header.locId = 2;
    requisition.header.docDate = kMarch5;
    requisition.header.narration = "Shelves empty";
    // 8 asked less 3 held leaves 5 required, and the printed total adds up that last figure, not
    // the 8.
    requisition.lines = {{kOil, "Oil", "Ltr", dec("1"), dec("8"), "urgent", dec("3"), dec("5")}};
    const auto saved = store.save(requisition, "ALI");
    ASSERT_TRUE(saved.number);
    const QString texts = drawn(purchasing::requisitions::requisitionPrint(2, int(*saved.number)));
    for (const char* shown : {"Requisition Slip", "Requisition No. 1", "Date:|05-Mar-2026", "Location: Branch", "Shelves empty",
                              "01-01-01-0002|Oil|Ltr|8.00|3.00|5.00|urgent", "Total|5.00"})
        EXPECT_TRUE(texts.contains(shown)) << shown << " not in " << texts.toStdString();
}

KESTRIX_BOTH_BACKENDS(PurchasingPrintTest);

}  // namespace
}  // namespace purchasing_test
