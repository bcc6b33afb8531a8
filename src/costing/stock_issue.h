#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace costing {

// What a line of a stock-issuing document takes from its location: its
// item, its serial number and the quantity in stock units.
struct StockTake {
    QString itemId;
    QString serialNo;
    core::Decimal quantity;
};

// The takes of a document's lines (any line with itemId, serialNo and
// stockQuantity()).
template <class Line>
std::vector<StockTake> stockTakes(const std::vector<Line>& lines)
{
    std::vector<StockTake> takes;
    takes.reserve(lines.size());
    for (const Line& line : lines)
        takes.push_back({line.itemId, line.serialNo, line.stockQuantity()});
    return takes;
}

// The inventory options an issue follows.
struct StockRules {
    bool errorOnEmptySerial = false;
    bool allowNegative = false;
};

// Stock in stock units at the issuing location and date, the document
// itself left out: of an item, or of a serial number (serial true).
using StockOf = std::function<core::Decimal(const QString& code, bool serial)>;

// What a take lacks. The messages are the ones every stock document shows.
enum class Shortage { None, NoSerial, Serial, Item };
QString shortageMessage(Shortage shortage);

// The take at `row` against the stock: with serials required, its serial
// number (present, and covered by its own stock), then, unless stock may
// go negative, its item. Every take of the same serial or item counts, so
// two rows that each take the whole stock do not both pass.
Shortage shortageOf(const std::vector<StockTake>& takes, std::size_t row, const StockRules& rules,
                    const StockOf& stockOf);

struct StockShortage {
    std::size_t row;
    Shortage shortage;
};
// The first take that finds too little, in row order.
std::optional<StockShortage> firstShortage(const std::vector<StockTake>& takes, const StockRules& rules,
                                           const StockOf& stockOf);

// Thrown from inside a save when a take finds too little: the transaction
// rolls back and the store turns it into its refusal.
struct StockShortageFound {
    StockShortage shortage;
};

// The check a save makes of its takes, inside the transaction that writes
// them, once its number is taken: it first waits for every other save
// issuing from the location until that one commits (SQLite's write
// transaction does so already; on PostgreSQL a transaction-level lock of
// the location), so that the stock read next counts them all, whoever
// saves, whatever the document. Throws StockShortageFound.
void checkIssueWithin(db::Connection& saving, std::int64_t locId, const std::vector<StockTake>& takes,
                      const StockRules& rules, const StockOf& stockOf);

}  // namespace costing
