/*
 * Checks the cost engine against a plain model of its rules on ledgers drawn from fixed seeds. For
 * each seed the line tables are emptied, forty lines are written, some are altered by SQL, and the
 * resulting ledger rows are read into the model. Random probes then ask engine and model for the
 * stock and for the cost by three methods, and the answers must be equal. The model works on a
 * copy of the rows, so it has to be built after the last change to the tables.
 */
#include "support/ledger_documents.h"
#include "support/backend_fixture.h"

#include "costing/item_cost.h"
#include "platform/db/query.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using common::QvCost_Method;
using core::Decimal;
using testsupport::LedgerDocuments;

const QString kRandomItem = "01-01-01-0001";
const QDate kFirstDay(2024, 6, 3);

// One row of the ledger at the location under test. Issues carry a negative qty, and pkid settles
// the order of rows that agree in date, kind and number.
struct LedgerRow {
    std::int64_t pkid;
    int docType;
    int docNo;
    QDate date;
    Decimal qty, conver, rate, amount;
    // Quantity in stock units: 2 units with a conversion of 12 are 24. Balances and layers are
    // summed in this measure, never in qty alone.
    Decimal stock() const { return qty * conver; }
};

// The engine's rules written out step by step over rows held in memory:
// what the engine must give, read one row at a time. Like the engine, it
// keeps the return flag of its last sale.
class StepByStepCost {
public:
    explicit StepByStepCost(std::vector<LedgerRow> rows) : rows_(std::move(rows)) {}

    // FIFO and LIFO share one walk and differ just in its direction; the average needs no layers
    // and goes by quantity and value.
    Decimal cost(QvCost_Method method, QDate day, int tranType, int docNo) const
    {
        if (method == QvCost_Method::MOVING_AVERAGE)
            return average(day, tranType, docNo);
        return layer(method == QvCost_Method::LIFO, day, tranType, docNo);
    }

    // The stock an issue counts: the rows up to its day, its own document
    // and the later ones of its kind left out.
    Decimal stock(QDate day, int tranType, int docNo) const { return counted(day, tranType, docNo).first; }

private:
    // Sums quantity and value for both stock() and average(), so the two always count the same
    // rows. For sale 10, sales 10 and 11 are skipped and sale 9 counts, even on the same day; rows
    // of other kinds are skipped only when dated after the day.
    std::pair<Decimal, Decimal> counted(QDate day, int tranType, int docNo) const
    {
        Decimal qty, amount;
        for (const LedgerRow& row : rows_) {
            if (row.date > day || (row.docType == tranType && row.docNo >= docNo))
                continue;
            qty += row.stock();
            amount += row.amount;
        }
        return {qty, amount};
    }

    Decimal average(QDate day, int tranType, int docNo) const
    {
        const auto [qty, amount] = counted(day, tranType, docNo);
        // Only a quantity of exactly zero is caught here. Below zero the quotient stands: a value
        // of -15 over -3 units gives 5, where layer() would return zero.
        return qty.isZero() ? Decimal() : amount / qty;
    }

    // Prices an issue from the receipt its first unit comes out of. It first finds the balance and
    // the receipts, takes their difference as already consumed, then walks the receipts until that
    // amount is used up.
    Decimal layer(bool newestFirst, QDate day, int tranType, int docNo) const
    {
        bool& isReturn = isReturn_;
        if (tranType == 6) {
            isReturn = false;
            // A sale document may hold several lines; the one with the lowest pkid decides whether
            // it counts as a return. A document with no rows yet counts as an ordinary sale.
            std::int64_t lowest = -1;
            for (const LedgerRow& row : rows_)
                if (row.docType == 6 && row.docNo == docNo && (lowest < 0 || row.pkid < lowest)) {
                    lowest = row.pkid;
                    isReturn = row.stock() > Decimal();
                }
        }
        Decimal balance;
        std::vector<LedgerRow> layers;
        for (const LedgerRow& row : rows_) {
            if (row.date > day)
                continue;
            const bool ofThisKind = row.docType == tranType;
            // For a return, only issues of its kind from its own number on drop out, so its return
            // lines and the day's earlier sales stay. Otherwise the kind loses all its issues of
            // the day, whatever their number, and every row from docNo on.
            const bool leftOut = isReturn ? ofThisKind && row.docNo >= docNo && row.qty < Decimal()
                                          : ofThisKind && ((row.date == day && row.qty < Decimal()) || row.docNo >= docNo);
            if (!leftOut)
                balance += row.stock();
            // Receipts, transfers in and sale returns form layers. Assembly output does not,
            // though it raises the balance, so the balance can exceed the sum of the layers.
            const bool receipt = row.docType == 1 || row.docType == 3 || (row.docType == 6 && row.qty > Decimal());
            // A return must not be priced from its own lines or from later sale returns.
            if (receipt && !(isReturn && row.docType == 6 && row.docNo >= docNo))
                layers.push_back(row);
        }
        if (balance <= Decimal())
            return Decimal();
        Decimal receipts;
        for (const LedgerRow& row : layers)
            receipts += row.stock();
        // Stock made up of assembly output alone has no layer to take a rate from.
        if (receipts <= Decimal())
            return Decimal();
        std::sort(layers.begin(), layers.end(), [newestFirst](const LedgerRow& a, const LedgerRow& b) {
            // The kind comes before the number, so within a day receipts precede transfers in, and
            // those precede sale returns. LIFO is the exact reverse of this order.
            const auto key = [](const LedgerRow& r) { return std::make_tuple(r.date, r.docType, r.docNo, r.pkid); };
            return newestFirst ? key(b) < key(a) : key(a) < key(b);
        });
        // Receipts of 10 at 5 and 10 at 6 with a balance of 15 give 5 consumed. Oldest first, 5 -
        // 10 is below zero at once and the rate is 5; newest first it is 6. A balance above the
        // receipts makes this negative and picks the first layer.
        Decimal consumed = receipts - balance;
        for (const LedgerRow& row : layers) {
            consumed -= row.stock();
            // Strictly below zero: a layer used up exactly leaves 0 and the walk goes on to the
            // next one. The rate is per unit of the document, so dividing by the conversion gives
            // the cost of a stock unit.
            if (consumed < Decimal())
                return row.rate / row.conver;
        }
        return Decimal();
    }

    std::vector<LedgerRow> rows_;
    mutable bool isReturn_ = false;
};

class ItemCostRandomTest : public testsupport::CompanyDatabaseTest {
protected:
    // A ledger of every kind over a few days, so that many rows share a date.
    void writeLedger(std::mt19937& random)
    {
        LedgerDocuments documents(connection());
        // All draws go through the caller's generator, so the seed fixes the ledger and also where
        // the probes start in the sequence.
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const auto qty = [&] { return Decimal::fromUnits(pick(1, 80) * 2500); };       // quarters up to 20
        const auto conver = [&] { return Decimal(std::array{1, 1, 2, 12}[pick(0, 3)]); };
        const auto cost = [&] { return Decimal::fromUnits(pick(100, 999) * 100); };    // cents
        int docNo = 0;
        for (int line = 0; line < 40; ++line) {
            const QDate day = kFirstDay.addDays(pick(0, 4));
            // Drawn from the numbers used so far, so documents can gain several lines and a higher
            // number need not mean a later date. Transfers and consumptions take docNo itself and
            // stay unique.
            const int number = pick(1, ++docNo);
            switch (pick(0, 9)) {
            case 0:
            case 1: documents.receipt(1, number, day, kRandomItem, qty(), conver(), cost()); break;
            case 2: documents.purchaseReturn(1, number, day, kRandomItem, qty(), conver(), cost()); break;
            // Into location 1, the one the model reads; case 5 goes the other way and takes stock
            // out.
            case 3: documents.transfer(2, 1, docNo, day, kRandomItem, qty(), conver(), cost()); break;
            case 4: documents.consumption(1, docNo, day, kRandomItem, qty(), conver(), cost()); break;
            case 5: documents.transfer(1, 2, docNo, day, kRandomItem, qty(), conver(), cost()); break;
            case 6: documents.sale(1, number, day, kRandomItem, qty(), conver(), cost()); break;
            case 7: documents.sale(1, number, day, kRandomItem, -qty(), conver(), cost()); break;
            // Rate and amount are drawn separately, so for assemblies the amount is not quantity
            // times rate; the average must go by the amount.
            case 8: documents.assembly(1, number, day, 7, kRandomItem, qty(), Decimal(1), cost(), cost()); break;
            default: documents.assembly(1, number, day, 9, kRandomItem, qty(), conver(), cost(), cost()); break;
            }
        }
    }

    // Read without an order, since the model sums the rows in any order and sorts its layers
    // itself.
    std::vector<LedgerRow> ledgerRows()
    {
        db::Query rows(connection(), "SELECT * FROM ICLEDG WHERE ItemID = ? AND LocID = 1");
        rows.exec({kRandomItem});
        std::vector<LedgerRow> result;
        while (rows.next())
            result.push_back({rows.integer("pkid"), int(rows.integer("DocType")), int(rows.integer("DocNo")),
                              rows.date("DocDate"), rows.decimal("Qty"), rows.decimal("Conver"), rows.decimal("Rate"),
                              rows.decimal("Amount")});
        return result;
    }
};

TEST_P(ItemCostRandomTest, TheEngineAndTheStepByStepFormPriceSeededLedgersAlike)
{
    // Lines whose copy of the document date is missing or wrong (written
    // by hand, or by a program that does not keep it) are priced and
    // counted by the document's date all the same; so are ledgers with
    // negative receipts.
    const QStringList lineTables{"ICRECD", "ICRETD", "ICTRAND", "ICCNSD", "PSSALED", "ICASMD"};
    // Only the copies on the lines change, not the document headers. 5 June is the third day of
    // the ledger, so a wrong copy still looks plausible. The space after the percent sign keeps
    // QString::arg from taking the modulo for a placeholder.
    const auto strayDates = [](const char* table) {
        return QStringList{QString("UPDATE %1 SET DocDate = NULL WHERE DocNo % 2 = 0").arg(table),
                           QString("UPDATE %1 SET DocDate = '2024-06-05' WHERE DocNo % 2 = 1").arg(table)};
    };
    for (const auto& [seed, changes] : std::vector<std::pair<unsigned, QStringList>>{
             {11u, {}}, {23u, {}}, {37u, {}}, {41u, {}}, {59u, {}}, {23u, strayDates("ICRECD")},
             {37u, strayDates("PSSALED")}, {41u, strayDates("ICTRAND")}, {59u, {"UPDATE ICRECD SET Qty = -Qty WHERE DocNo % 3 = 0"}}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " " << changes.join("; ").toStdString());
        for (const QString& table : lineTables)
            run(QString("DELETE FROM %1").arg(table));
        // The changes draw nothing from the generator, so a seed listed twice gives the same
        // ledger and probes with and without its change.
        std::mt19937 random(seed);
        writeLedger(random);
        for (const QString& change : changes)
            run(change);
        const StepByStepCost expected(ledgerRows());
        costing::ItemCost engine;
        engine.setConnection(connection());
        for (int probe = 0; probe < 12; ++probe) {
            // Rows span five days and numbers up to 40; probes reach one day and two numbers
            // further, so some fall after everything in the ledger. Kind 6 stands twice in the
            // list because sales have the extra rules for returns.
            const QDate day = kFirstDay.addDays(std::uniform_int_distribution<int>(0, 5)(random));
            const int tranType = std::array{2, 4, 5, 6, 6, 9}[std::uniform_int_distribution<int>(0, 5)(random)];
            const int docNo = std::uniform_int_distribution<int>(1, 42)(random);
            EXPECT_EQ(engine.ItemStock(kRandomItem, 1, day, tranType, docNo), expected.stock(day, tranType, docNo))
                << "stock on " << day.toString().toStdString() << " kind " << tranType << " number " << docNo;
            for (const QvCost_Method method : {QvCost_Method::FIFO, QvCost_Method::LIFO, QvCost_Method::MOVING_AVERAGE}) {
                SCOPED_TRACE(testing::Message() << "method " << int(method) << " day " << day.toString().toStdString()
                                                << " kind " << tranType << " number " << docNo);
                engine.setCostingMethod(method);
                EXPECT_EQ(engine.Cost(day, kRandomItem, 1, tranType, docNo), expected.cost(method, day, tranType, docNo));
            }
        }
    }
}

KESTRIX_BOTH_BACKENDS(ItemCostRandomTest);

}  // namespace
