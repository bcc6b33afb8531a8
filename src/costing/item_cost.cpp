#include "costing/item_cost.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <vector>

namespace costing {

using core::Decimal;

namespace {

// The rows FIFO and LIFO walk: receipts, transfers in and sale returns.
const QString kLayer = QStringLiteral("(DocType IN (1, 3) OR (DocType = 6 AND Qty > 0))");

QString layerOrder(bool newestFirst)
{
    const QString direction = newestFirst ? QStringLiteral(" DESC") : QString();
    return QString("DocDate%1, DocType%1, DocNo%1, pkid%1").arg(direction);
}

}  // namespace

// What one read of the ledger gives: the balance (quantity and value) by
// ItemBalance's rules and, for FIFO and LIFO, the receipts total.
struct ItemCost::Sums {
    Decimal qty;
    Decimal amount;
    Decimal receipts;
};

ItemCost::ItemCost() = default;
ItemCost::~ItemCost() = default;

db::Connection& ItemCost::ledger()
{
    if (!connection_)
        throw core::Error("The cost engine has no connection to the company database.");
    if (!own_)
        own_ = connection_->second();
    own_->ensureOpen();
    return *own_;
}

// Runs a read on the engine's connection. A failure drops the connection
// (the next read opens it anew) and reaches the caller as an error naming
// what could not be read.
template <typename Read>
auto ItemCost::reading(const QString& what, Read read)
{
    try {
        return read(ledger());
    } catch (const core::Error& error) {
        own_.reset();
        throw core::Error(QString("%1 could not be read: %2").arg(what, error.description()), error.number());
    } catch (const std::exception& error) {
        own_.reset();
        throw core::Error(QString("%1 could not be read: %2").arg(what, QString::fromUtf8(error.what())));
    }
}

void ItemCost::setConnection(db::Connection& xConn)
{
    connection_ = &xConn;
    own_.reset();
}

Decimal ItemCost::Cost(QDate DocDate, const QString& ItemID, int LocID, int TranType, int DocNo)
{
    docDate_ = DocDate;
    itemId_ = ItemID;
    locId_ = LocID;
    tranType_ = TranType;
    docNo_ = DocNo;
    switch (method_) {
    case common::QvCost_Method::FIFO:
        return CostFIFO();
    case common::QvCost_Method::LIFO:
        return CostLIFO();
    case common::QvCost_Method::MOVING_AVERAGE:
        return CostAverage();
    }
    return Decimal();
}

QV_ITEM_BALANCE ItemCost::ItemBalance(const QString& ItemID, int LocID, int TranType, int DocNo, bool IsSerial)
{
    if (TranType == 6)
        testForReturn(ItemID, LocID, DocNo);
    if (!docDate_.isValid())
        docDate_ = QDate::currentDate();
    const Sums sums = balanceSums(ItemID, LocID, TranType, DocNo, IsSerial, false);
    return {sums.qty, sums.qty.isZero() ? Decimal() : sums.amount / sums.qty, sums.amount};
}

Decimal ItemCost::ItemStock(const QString& ItemID, int LocID, const QString& xDocDate, int TranType, int DocNo,
                            bool IsSerial)
{
    const QDate day = QDate::fromString(xDocDate, QStringLiteral("dd/MM/yyyy"));
    if (!day.isValid())
        throw core::Error(QString("The stock of %1 cannot be read: \"%2\" is no date of the form dd/mm/yyyy.")
                              .arg(ItemID, xDocDate));
    return ItemStock(ItemID, LocID, day, TranType, DocNo, IsSerial);
}

Decimal ItemCost::ItemStock(const QString& ItemID, int LocID, QDate DocDate, int TranType, int DocNo, bool IsSerial)
{
    return reading(QString("The stock of %1 at location %2").arg(ItemID).arg(LocID), [&](db::Connection& ledger) {
        db::Query stock(ledger, QString("SELECT SUM(Qty * Conver) AS qty FROM ICLEDG"
                                        " WHERE %1 = ? AND LocID = ? AND DocDate <= ? AND NOT (DocType = ? AND DocNo >= ?)")
                                    .arg(IsSerial ? "SrNo" : "ItemID"));
        stock.exec({ItemID, LocID, DocDate, TranType, DocNo});
        return stock.next() ? stock.decimal("qty") : Decimal();
    });
}

Decimal ItemCost::CostFIFO()
{
    return layerCost(false);
}

Decimal ItemCost::CostLIFO()
{
    return layerCost(true);
}

Decimal ItemCost::CostAverage()
{
    return reading(QString("The cost of %1 at location %2").arg(itemId_).arg(locId_), [&](db::Connection& ledger) {
        db::Query sums(ledger, "SELECT SUM(Qty * Conver) AS qty, SUM(Amount) AS amount FROM ICLEDG"
                               " WHERE ItemID = ? AND LocID = ? AND DocDate <= ? AND NOT (DocType = ? AND DocNo >= ?)");
        sums.exec({itemId_, locId_, docDate_, tranType_, docNo_});
        if (!sums.next() || sums.decimal("qty").isZero())
            return Decimal();
        return sums.decimal("amount") / sums.decimal("qty");
    });
}

// The layer the next unit comes from: the first receipt row, in the walk's
// order, at which the running sum of receipts passes what was consumed of
// them (receipts total less balance). A balance that is not above 0 has no
// layer; a fraction of a unit has one.
Decimal ItemCost::layerCost(bool newestFirst)
{
    if (tranType_ == 6)
        testForReturn(itemId_, locId_, docNo_);
    if (!docDate_.isValid())
        docDate_ = QDate::currentDate();
    const Sums sums = balanceSums(itemId_, locId_, tranType_, docNo_, false, true);
    if (sums.qty <= Decimal() || sums.receipts <= Decimal())
        return Decimal();
    const Decimal consumed = sums.receipts - sums.qty;
    return reading(QString("The cost of %1 at location %2").arg(itemId_).arg(locId_), [&](db::Connection& ledger) {
        const QString order = layerOrder(newestFirst);
        QString layers = kLayer;
        std::vector<db::Value> values{itemId_, locId_, docDate_};
        if (isReturn_) {
            layers += " AND NOT (DocType = 6 AND DocNo >= ?)";
            values.push_back(docNo_);
        }
        values.push_back(consumed);
        db::Query layer(ledger,
                        QString("SELECT Rate, Conver FROM (SELECT DocDate, DocType, DocNo, pkid, Rate, Conver,"
                                " SUM(Qty * Conver) OVER (ORDER BY %1 ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)"
                                " AS running FROM ICLEDG WHERE ItemID = ? AND LocID = ? AND DocDate <= ? AND %2) layers"
                                " WHERE ROUND(running, 4) > CAST(? AS NUMERIC) ORDER BY %1%3")
                            .arg(order, layers, ledger.dialect().limit(1)));
        layer.exec(values);
        if (!layer.next())
            return Decimal();
        return layer.decimal("Rate") / layer.decimal("Conver");
    });
}

// Whether the sale being priced is a return already in the ledger: the sign
// of its first line of the item.
void ItemCost::testForReturn(const QString& itemId, int locId, int docNo)
{
    isReturn_ = reading(QString("The sale %1 of %2 at location %3").arg(docNo).arg(itemId).arg(locId),
                        [&](db::Connection& ledger) {
                            db::Query first(ledger, "SELECT Qty * Conver AS qty FROM ICLEDG WHERE DocType = 6 AND ItemID = ?"
                                                    " AND LocID = ? AND DocNo = ? ORDER BY pkid"
                                                        + ledger.dialect().limit(1));
                            first.exec({itemId, locId, docNo});
                            return first.next() && first.decimal("qty") > Decimal();
                        });
}

// One statement of conditional sums at the stored date. The balance leaves
// out this document and the later ones of its kind; by item, it also leaves
// out every issue of its kind that day (a sale return keeps its own return
// lines instead).
ItemCost::Sums ItemCost::balanceSums(const QString& itemId, int locId, int tranType, int docNo, bool isSerial,
                                     bool withReceipts)
{
    QString keep;
    std::vector<db::Value> keepValues;
    if (isSerial) {
        keep = "NOT (DocType = ? AND DocNo >= ?)";
        keepValues = {tranType, docNo};
    } else if (isReturn_) {
        keep = "NOT (DocType = ? AND DocNo >= ? AND Qty < 0)";
        keepValues = {tranType, docNo};
    } else {
        keep = "NOT (DocType = ? AND ((DocDate = ? AND Qty < 0) OR DocNo >= ?))";
        keepValues = {tranType, docDate_, docNo};
    }
    QString select = QString("SUM(CASE WHEN %1 THEN Qty * Conver END) AS qty, SUM(CASE WHEN %1 THEN Amount END) AS amount")
                         .arg(keep);
    std::vector<db::Value> values = keepValues;
    values.insert(values.end(), keepValues.begin(), keepValues.end());
    if (withReceipts) {
        QString layers = kLayer;
        if (isReturn_) {
            layers += " AND NOT (DocType = 6 AND DocNo >= ?)";
            values.push_back(docNo);
        }
        select += QString(", SUM(CASE WHEN %1 THEN Qty * Conver END) AS receipts").arg(layers);
    }
    values.insert(values.end(), {itemId, locId, docDate_});
    return reading(QString("The balance of %1 at location %2").arg(itemId).arg(locId), [&](db::Connection& ledger) {
        db::Query sums(ledger, QString("SELECT %1 FROM ICLEDG WHERE %2 = ? AND LocID = ? AND DocDate <= ?")
                                   .arg(select, isSerial ? "SrNo" : "ItemID"));
        sums.exec(values);
        Sums result;
        if (sums.next()) {
            result.qty = sums.decimal("qty");
            result.amount = sums.decimal("amount");
            if (withReceipts)
                result.receipts = sums.decimal("receipts");
        }
        return result;
    });
}

}  // namespace costing
