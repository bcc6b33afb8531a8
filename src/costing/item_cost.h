#pragma once

#include "common/cost_method.h"
#include "core/decimal.h"
#include "costing/item_balance.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Value;
}

namespace costing {

// The cost engine: prices a stock issue by FIFO, LIFO or moving average over
// the inventory ledger ICLEDG and answers the stock questions of document
// screens. By default only the connection string of the given connection
// is used: the object reads on a connection of its own, opened at first use
// and again after a failure, and keeps its statements there. A failure (no
// connection, a failed read) throws core::Error naming the item, so a save
// never stores it as a cost; no stock and no layer are true zeros.
class ItemCost {
public:
    // Where the engine reads: on its own connection, or on the given one
    // inside the transaction running there, so that a calculation that
    // writes and deletes stock lines costs with what it has done so far.
    enum class Reads { OwnConnection, CallersTransaction };

    // How PostgreSQL plans a kept statement on the engine's connection: with
    // each run's values, or once for all values.
    enum class Plans { Custom, Generic };

    ItemCost();
    ~ItemCost();
    ItemCost(const ItemCost&) = delete;
    ItemCost& operator=(const ItemCost&) = delete;

    db::Connection* Connection() const { return connection_; }
    void setConnection(db::Connection& xConn, Reads reads = Reads::OwnConnection);

    common::QvCost_Method CostingMethod() const { return method_; }
    void setCostingMethod(common::QvCost_Method xMethod) { method_ = xMethod; }

    // Unit cost per stock unit of an issue of `TranType` (a ledger DocType)
    // numbered `DocNo`; that document and the later ones of its kind are
    // left out. An unknown method gives 0.
    core::Decimal Cost(QDate DocDate, const QString& ItemID, int LocID, int TranType, int DocNo);
    // At the date of the last Cost (today before the first one).
    QV_ITEM_BALANCE ItemBalance(const QString& ItemID, int LocID, int TranType, int DocNo, bool IsSerial = false);
    // Stock in stock units up to the day "dd/mm/yyyy" names; other text is an error.
    core::Decimal ItemStock(const QString& ItemID, int LocID, const QString& xDocDate, int TranType, int DocNo,
                            bool IsSerial = false);
    core::Decimal ItemStock(const QString& ItemID, int LocID, QDate DocDate, int TranType, int DocNo,
                            bool IsSerial = false);

    // What one issue finds of each of several items: the stock ItemStock
    // gives and the Cost, read for all of them by one statement grouped by
    // item (a few for many items; by FIFO or LIFO a second for the rows of
    // the layers' days, and for a sale one for the items it returns).
    struct IssueFigures {
        core::Decimal stock;
        std::optional<core::Decimal> cost;
    };
    // One entry per code, in their order; codes compare as the database
    // compares them, so a code written in other letters finds its item.
    std::vector<IssueFigures> ItemFigures(QDate DocDate, const QStringList& ItemIDs, int LocID, int TranType,
                                          int DocNo);

private:
    struct Condition;
    struct Walk;

    core::Decimal CostFIFO();
    core::Decimal CostLIFO();
    core::Decimal CostAverage();
    void readFigures(const QStringList& codes, std::vector<IssueFigures>& figures, qsizetype from, qsizetype count);
    // Whether ItemFigures walks the layers (issue_layers.cpp) of many items at once.
    bool walksLayers() const
    {
        return method_ == common::QvCost_Method::FIFO || method_ == common::QvCost_Method::LIFO;
    }
    void readLayers(db::Connection& ledger, const QStringList& codes, std::vector<IssueFigures>& figures,
                    qsizetype from, qsizetype count);
    void walkLayers(db::Connection& ledger, const QStringList& codes, std::vector<IssueFigures>& figures,
                    const std::vector<qsizetype>& positions);
    QSet<QString> saleReturns(db::Connection& ledger, const QStringList& codes, qsizetype from, qsizetype count);

    core::Decimal layerCost(bool newestFirst);
    std::optional<core::Decimal> layerByDays(db::Connection& ledger, const Walk& walk);
    core::Decimal layerByRows(db::Connection& ledger, const Walk& walk);
    void testForReturn(const QString& itemId, int locId, int tranType, int docNo);
    Condition balanceCondition(int tranType, int docNo, bool isSerial) const;
    Condition leftOut(int docNo, bool isSerial) const;
    Condition layerCondition(int docNo) const;
    QV_ITEM_BALANCE balance(const QString& itemId, int locId, int tranType, int docNo, bool isSerial);
    db::Connection& ledger(Plans plans);
    template <typename Read>
    auto reading(const QString& what, Read read, Plans plans = Plans::Custom);
    enum class OneItemSum { StockByItem, StockBySerial, Average };
    const QString& oneItemSum(OneItemSum which, const db::Connection& ledger);
    // Whether a one-item sum bounds the line's date: when it is planned
    // once for all items.
    bool boundsLineDate(OneItemSum which, const db::Connection& ledger) const;
    std::vector<db::Value> oneItemValues(OneItemSum which, const db::Connection& ledger, const QString& key, int locId,
                                         QDate day, int tranType, int docNo) const;

    db::Connection* connection_ = nullptr;
    std::unique_ptr<db::Connection> own_;
    Reads reads_ = Reads::OwnConnection;
    // The plan mode set on own_, unknown until the first read sets it.
    std::optional<Plans> ownPlans_;
    // The one-item sums' texts, made at their first use on the connection:
    // making one took longer than running it.
    std::array<QString, 3> oneItemSums_;
    // The many-item walk's texts by their shape (issue_layers.cpp).
    QHash<QString, QString> layerTexts_;
    common::QvCost_Method method_ = common::QvCost_Method::FIFO;
    QDate docDate_;
    QString itemId_;
    int locId_ = 0;
    int tranType_ = 0;
    int docNo_ = 0;
    bool isReturn_ = false;
};

}  // namespace costing
