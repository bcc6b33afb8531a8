#include "sale_store_fixture.h"

#include "core/error.h"
#include "pos/sales/sale_stock.h"
#include "support/ledger_documents.h"

namespace {

using common::QvCost_Method;
using pos::SaleDocument;
using pos::SaleLine;

// Items A, B and C received at location 1 over three days, three fans
// sold by sale 1; negative stock not allowed.
class SaleLineFiguresTest : public SaleStoreTest {
protected:
    void SetUp() override
    {
        SaleStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::Item("C").description("Iron").stockUnit("PCS").insert(connection());
        testsupport::LedgerDocuments documents(connection());
        documents.receipt(1, 1, QDate(2026, 2, 1), "A", dec("10"), dec("1"), dec("100"));
        documents.receipt(1, 1, QDate(2026, 2, 1), "B", dec("2"), dec("2"), dec("25"));
        documents.receipt(1, 2, QDate(2026, 2, 10), "A", dec("5"), dec("1"), dec("130"));
        documents.receipt(1, 3, QDate(2026, 2, 20), "C", dec("6"), dec("1"), dec("20.5"));
        documents.sale(1, 1, QDate(2026, 2, 15), "A", dec("3"), dec("1"), dec("100"));
        run("UPDATE ICSETUP SET AllowNegative = 0");
    }

    static SaleDocument saleOf(const std::vector<std::pair<const char*, const char*>>& lines)
    {
        SaleDocument document = cashSale("0");
        document.lines.clear();
        document.totals.quantity = core::Decimal();
        for (const auto& [item, qty] : lines) {
            document.lines.push_back(saleLine(item, qty, "0"));
            document.totals.quantity += dec(qty);
        }
        document.totals.amount = dec("1");
        document.totals.billAmount = dec("0");
        return document;
    }

    // The first refusal of the stock check as the line checks make it, one
    // engine call a line.
    QString refusalLineByLine(const SaleDocument& document)
    {
        const pos::StockReader stock = pos::saleStock(itemCost_, 1, document.choices.docDate, 2);
        for (int row = 0; row < int(document.lines.size()); ++row) {
            const SaleLine& line = document.lines.at(row);
            if (stock(line.itemCode, false) - pos::sumItemInOtherLines(document.lines, line.itemCode, row) <
                line.stockQty())
                return QString("Item %1 has not in balance and Negative Inventory not allowed.").arg(line.itemCode);
        }
        return {};
    }

    QString refusalOfSave(const SaleDocument& document)
    {
        try {
            save(document, cash("0"));
        } catch (const core::Error& error) {
            return error.description();
        }
        return {};
    }
};

// A sale of many lines over several items, repeated ones among them, is
// refused where the line-by-line check refuses it and otherwise saved with
// every line at the cost its own engine call gives, by each method.
TEST_P(SaleLineFiguresTest, ASaleOfManyLinesGetsTheCostsAndRefusalsOfTheLineByLineCalls)
{
    const std::vector<std::vector<std::pair<const char*, const char*>>> refused{
        {{"A", "8"}, {"B", "1"}, {"A", "5"}},
        {{"C", "2"}, {"B", "3"}, {"C", "1"}, {"B", "2"}},
        {{"B", "1"}, {"C", "7"}},
    };
    for (const auto& lines : refused) {
        const SaleDocument document = saleOf(lines);
        const QString expected = refusalLineByLine(document);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(refusalOfSave(document), expected);
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PSSALEH"), QStringList{"1"});

    for (const QvCost_Method method : {QvCost_Method::FIFO, QvCost_Method::LIFO, QvCost_Method::MOVING_AVERAGE}) {
        SCOPED_TRACE(testing::Message() << "method " << int(method));
        itemCost_.setCostingMethod(method);
        const SaleDocument document =
            saleOf({{"A", "1"}, {"B", "1"}, {"A", "2"}, {"C", "1.5"}, {"B", "0"}, {"A", "-1"}, {"C", "1"}});
        ASSERT_EQ(refusalLineByLine(document), QString());
        QStringList expected;
        for (const SaleLine& line : document.lines)
            if (!line.qty.isZero())
                expected << itemCost_.Cost(document.choices.docDate, line.itemCode, 1, 6, 2).toPlainString();
        EXPECT_EQ(refusalOfSave(document), QString());
        EXPECT_EQ(rows("SELECT Cost FROM PSSALED WHERE DocNo = 2 ORDER BY DetID"), expected);
        run("DELETE FROM PSSALED WHERE DocNo = 2");
        run("DELETE FROM PSPYRECD");
        run("DELETE FROM PSPYRECH");
        run("DELETE FROM PSSALEH WHERE DocNo = 2");
    }
}

// Sale 1 took three of the fifteen fans: a new sale, not yet numbered,
// may take twelve, not thirteen.
TEST_P(SaleLineFiguresTest, ANewSaleCountsTheSalesMadeBeforeIt)
{
    SaleDocument document = saleOf({{"A", "13"}});
    document.choices.docNo = 0;
    EXPECT_EQ(refusalOfSave(document), "Item A has not in balance and Negative Inventory not allowed.");
    document = saleOf({{"A", "12"}});
    EXPECT_EQ(refusalOfSave(document), QString());
    EXPECT_EQ(rows("SELECT DocNo, Qty FROM PSSALED ORDER BY DocNo"), (QStringList{"1|3", "2|12"}));
}

KESTRIX_BOTH_BACKENDS(SaleLineFiguresTest);

}  // namespace
