#include "support/ledger_documents.h"
#include "support/backend_fixture.h"

#include "costing/item_cost.h"

#include <QDate>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

using common::QvCost_Method;
using core::Decimal;
using testsupport::LedgerDocuments;

const QDate kFiguresFirstDay(2025, 2, 3);
const QStringList kFiguresItems{"FAN-1", "LAMP-2", "IRON-3"};

class ItemFiguresTest : public testsupport::CompanyDatabaseTest {
protected:
    // Every kind of line over three items and a few days at locations 1 and 2.
    void writeLedger(std::mt19937& random)
    {
        LedgerDocuments documents(connection());
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const auto qty = [&] { return Decimal::fromUnits(pick(1, 80) * 2500); };
        const auto conver = [&] { return Decimal(std::array{1, 1, 2, 12}[pick(0, 3)]); };
        const auto cost = [&] { return Decimal::fromUnits(pick(100, 999) * 100); };
        for (int line = 0; line < 90; ++line) {
            const QDate day = kFiguresFirstDay.addDays(pick(0, 4));
            const QString item = kFiguresItems.at(pick(0, 2));
            const int number = pick(1, 12);
            switch (pick(0, 8)) {
            case 0:
            case 1: documents.receipt(1, number, day, item, qty(), conver(), cost()); break;
            case 2: documents.purchaseReturn(1, number, day, item, qty(), conver(), cost()); break;
            case 3: documents.transfer(2, 1, line, day, item, qty(), conver(), cost()); break;
            case 4: documents.consumption(1, line, day, item, qty(), conver(), cost()); break;
            case 5: documents.transfer(1, 2, line, day, item, qty(), conver(), cost()); break;
            case 6: documents.sale(1, number, day, item, qty(), conver(), cost()); break;
            case 7: documents.sale(1, number, day, item, -qty(), conver(), cost()); break;
            default: documents.assembly(1, number, day, 7, item, qty(), Decimal(1), cost(), cost()); break;
            }
        }
    }
};

// The figures of several items read at once are those each item's own
// calls give, whatever the method, with codes repeated, written in other
// letters, or naming no item; very many codes take several reads.
TEST_P(ItemFiguresTest, ReadAtOnceTheyAreWhatEachItemsCallsGive)
{
    std::mt19937 random(17);
    writeLedger(random);
    QStringList codes{"FAN-1", "LAMP-2", "fan-1", "IRON-3", "NONE-9", "LAMP-2"};
    QStringList many = codes;
    for (int extra = 0; extra < 300; ++extra)
        many << QString("GONE-%1").arg(extra);
    many << "IRON-3";
    costing::ItemCost grouped, single;
    for (costing::ItemCost* engine : {&grouped, &single})
        engine->setConnection(connection());
    int stocked = 0;
    for (int probe = 0; probe < 10; ++probe) {
        const QDate day = kFiguresFirstDay.addDays(std::uniform_int_distribution<int>(0, 5)(random));
        const int tranType = std::array{4, 6, 6, 5}[std::uniform_int_distribution<int>(0, 3)(random)];
        const int docNo = std::uniform_int_distribution<int>(1, 14)(random);
        for (const QvCost_Method method : {QvCost_Method::FIFO, QvCost_Method::LIFO, QvCost_Method::MOVING_AVERAGE}) {
            SCOPED_TRACE(testing::Message() << "method " << int(method) << " day " << day.toString().toStdString()
                                            << " kind " << tranType << " number " << docNo);
            grouped.setCostingMethod(method);
            single.setCostingMethod(method);
            for (const QStringList& asked : {codes, many}) {
                const auto figures = grouped.ItemFigures(day, asked, 1, tranType, docNo);
                ASSERT_EQ(figures.size(), std::size_t(asked.size()));
                for (const qsizetype at : std::initializer_list<qsizetype>{0, 1, 2, 3, 4, 5, asked.size() - 1}) {
                    const QString& code = asked.at(at);
                    stocked += figures[at].stock.isZero() ? 0 : 1;
                    EXPECT_EQ(figures[at].stock, single.ItemStock(code, 1, day, tranType, docNo)) << code.toStdString();
                    if (method == QvCost_Method::MOVING_AVERAGE)
                        EXPECT_EQ(figures[at].cost, single.Cost(day, code, 1, tranType, docNo)) << code.toStdString();
                    else
                        EXPECT_FALSE(figures[at].cost) << code.toStdString();
                }
            }
        }
    }
    EXPECT_GT(stocked, 100);
}

KESTRIX_BOTH_BACKENDS(ItemFiguresTest);

}  // namespace
