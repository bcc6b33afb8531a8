#pragma once

#include "bare_statement.h"

#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace benchmark {
class State;
}

namespace costing {
class ItemCost;
}

namespace bench {

// How an issue's unit cost is found: the average of the kept lines, or the
// first receipt layer not yet consumed.
enum class BareCosting { MovingAverage, Fifo };

// One issue's stock and unit cost of each of several items at a location up
// to a day, read by raw kept statements over every kind of ledger line (each
// line table by its item index, on the line's own date): the figures the cost
// engine gives its ItemStock and Cost. By FIFO, as the engine walks: the
// lines summed by day (checked for lines a walk by days cannot take), then
// the rows of each item's layer day. PostgreSQL reads all items in one
// grouped statement, SQLite eight a statement (its planner takes a longer
// list of codes through the location's lines).
class BareIssueFigures {
public:
    struct Figures {
        core::Decimal stock;
        core::Decimal cost;
    };

    BareIssueFigures(db::Connection& connection, BareCosting costing, int tranType, int items);

    // By code, as the lines name them.
    const std::map<QString, Figures>& read(const QStringList& items, int locId, const QDate& day, std::int64_t docNo);

    // The unit cost of an issue of `qty` of the item by the last read, or
    // nothing when its stock there does not cover it.
    std::optional<core::Decimal> issueCost(const QString& item, const core::Decimal& qty) const;

    // Once, the clock paused: reads the items again as of `docNo` and, when
    // a figure differs from the engine's (asked item by item for an issue of
    // the same kind and number), ends the run with an error and gives false.
    bool checkedOnce(benchmark::State& state, costing::ItemCost& engine, const QStringList& items, int locId,
                     const QDate& day, std::int64_t docNo);

private:
    void readStatement(const QStringList& items, int locId, const QDate& day, std::int64_t docNo);

    BareCosting costing_;
    int tranType_;
    int perStatement_;
    std::unique_ptr<BareStatement> statement_;
    std::unique_ptr<BareStatement> dayRows_;  // by FIFO: the rows of the layers' days
    std::map<QString, Figures> figures_;
    std::set<QString> unwalkable_;  // by FIFO: items with strays, which no walk by days settles
    bool checked_ = false;
};

}  // namespace bench
