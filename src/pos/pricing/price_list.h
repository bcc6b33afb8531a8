#pragma once

#include "core/decimal.h"

#include <QString>

#include <map>
#include <optional>
#include <unordered_map>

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
    bool isEntered() const { return !code_.trimmed().isEmpty(); }
    // The item's row; nullptr when the list has none. Item codes compare as
    // the database compares text, without regard to case.
    const PriceRow* find(const QString& itemId) const;

private:
    // Item codes are a dozen characters of the company's own: FNV-1a over
    // them costs a fraction of Qt's seeded hash.
    struct KeyHash {
        std::size_t operator()(const QString& key) const;
    };

    QString code_;
    std::unordered_map<QString, PriceRow, KeyHash> rows_;
};

}  // namespace pos
