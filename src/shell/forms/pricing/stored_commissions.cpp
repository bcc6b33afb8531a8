/*
 * Keeps the commissions of one price list in memory, sorted by upper-case item code, and finds
 * them by code. of() remembers where the last search ended, so codes asked for in rising order
 * need few steps; a smaller code starts again from the front.
 */
#include "shell/forms/pricing/stored_commissions.h"

#include "platform/db/query.h"

#include <algorithm>

namespace shell::forms {

namespace {

bool codeBefore(const std::pair<QString, Commissions>& row, const QString& code)
{
    return row.first < code;
}

}  // namespace

StoredCommissions::StoredCommissions(db::Connection& connection, const QString& priceList)
{
    db::Query query(connection, QStringLiteral("SELECT ItemID, CommDistrb, CommMarkt, CommTrade FROM ICPRIC WHERE PriceList = ? "
                                               "AND (CommDistrb <> 0 OR CommMarkt <> 0 OR CommTrade <> 0) ORDER BY ItemID"));
    query.exec({priceList});
    while (query.next())
        rows_.push_back({query.text(0).toUpper(), {query.decimal(1), query.decimal(2), query.decimal(3)}});
    // The database's order of codes is mostly this one already.
    const auto byCode = [](const auto& a, const auto& b) { return a.first < b.first; };
    // The search needs QString's own order, which the database's sorting need not follow.
    if (!std::is_sorted(rows_.begin(), rows_.end(), byCode))
        std::sort(rows_.begin(), rows_.end(), byCode);
}

Commissions StoredCommissions::of(const QString& itemId)
{
    QString code = itemId.toUpper();
    const std::size_t start = code < last_ ? 0 : next_;
    // Steps doubling from where the last code was found, then a search
    // within the last step.
    std::size_t low = start;
    std::size_t bound = start;
    // Looking for the code at index 5 of 10 from 0 tests rows 0, 1, 2, 4 and 8. Row 4 is still
    // smaller, so low is 5, row 8 stops the loop, and the search covers 5 to 7.
    for (std::size_t step = 1; bound < rows_.size() && rows_[bound].first < code; step *= 2) {
        low = bound + 1;
        bound = start + step;
    }
    const auto first = rows_.begin();
    next_ = std::size_t(std::lower_bound(first + std::ptrdiff_t(low), first + std::ptrdiff_t(std::min(bound, rows_.size())),
                                         code, codeBefore) - first);
    last_ = std::move(code);
    if (next_ < rows_.size() && rows_[next_].first == last_)
        return rows_[next_].second;
    // Rows without commissions were left out when reading, so a missing code means there are none.
    return {};
}

}  // namespace shell::forms
