#pragma once

#include "core/decimal.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace pos {

// One item's row of a price list; an empty column is nullopt.
struct PriceRow {
    std::optional<core::Decimal> price;
    std::optional<core::Decimal> distributorCommission;
    std::optional<core::Decimal> marketCommission;
    std::optional<core::Decimal> tradeCommission;
    std::optional<core::Decimal> fed;
    std::optional<core::Decimal> discount;
    std::optional<core::Decimal> baseAmount;
    std::optional<core::Decimal> promotion;
};

// The rows of one price list, read once for a sale and kept, so that a
// recompute never queries per line.
class PriceList {
public:
    PriceList() = default;
    // Reads every row of `code` (as it stands); an empty code reads nothing.
    static PriceList load(db::Connection& connection, const QString& code);
    // A list of the given rows, keyed by item code.
    static PriceList fromRows(const QString& code, const std::map<QString, PriceRow>& rows);

    const QString& code() const { return code_; }
    // A code of blanks counts as no price list.
    bool isEntered() const { return entered_; }
    // The item's row; nullopt when the list has none. Item codes compare as
    // the database compares text, without regard to case.
    std::optional<PriceRow> find(const QString& itemId) const;
    // The same, trying first the row after `near` (a list's items are
    // mostly looked up in the list's order, as a fill puts them on lines),
    // which it then sets to the row found.
    std::optional<PriceRow> find(const QString& itemId, std::size_t& near) const;

private:
    // A row as kept: the units of each amount in the order of
    // kAmountColumns, bit i of `present` set when amount i is not empty.
    // A little over half a PriceRow: a list is written whole at every load.
    struct KeptRow {
        std::array<std::int64_t, 8> units;
        std::uint8_t present;
    };

    // Adds `row` under `key` (upper case); index() then makes the table of
    // the keys. The rows are read first, in one sweep of their memory.
    void append(QStringView key, const PriceRow& row);
    // The same, its key added to `keys_` already.
    void addRow(const PriceRow& row);
    // The table of the keys, a key given twice keeping its later row.
    void index();
    // The slot of `key`, or the free slot where it would go.
    std::size_t slotOf(QStringView key, std::uint32_t hash) const;
    // The row of the item's code; -1 when the list has none.
    std::ptrdiff_t rowOf(const QString& itemId) const;
    QStringView keyOf(std::size_t row) const;
    static KeptRow kept(const PriceRow& row);
    PriceRow rowOfKept(std::size_t row) const;

    QString code_;
    // Told once: every look-up asks.
    bool entered_ = false;
    const KeptRow& rowAt(std::size_t row) const { return blocks_[row / kBlockRows][row % kBlockRows]; }
    KeptRow& rowAt(std::size_t row) { return blocks_[row / kBlockRows][row % kBlockRows]; }

    // A list has many thousand rows: they are kept without an allocation a
    // row, in blocks that are never moved as the list grows. Each row's key
    // lies in `keys_`, back to back, ending at keyEnds_[row]; `slots_` (a
    // power of two long, under half full) holds row + 1 at the slot its hash
    // leads to or a slot after it, 0 when free.
    static constexpr std::size_t kBlockRows = 128;
    std::vector<std::vector<KeptRow>> blocks_;
    std::vector<char16_t> keys_;
    std::vector<std::uint32_t> keyEnds_;
    std::vector<std::uint32_t> hashes_;
    std::vector<std::uint32_t> slots_;
};

}  // namespace pos
