/*
 * Decides whether the lines of a stock-issuing document ask for more than the location holds, and
 * stops the save that would write them. checkIssueWithin takes the location's lock, then has
 * firstShortage put each row through shortageOf, which compares summed demand with what the
 * caller's stockOf reports. The lock must come before the first stockOf call, since a balance read
 * earlier could miss a save that commits meanwhile.
 */
#include "costing/stock_issue.h"

#include "core/text_hash.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace costing {

namespace {

using core::Decimal;

// Stock units of every take whose item or serial (`field`) is `code`.
Decimal demandOf(const std::vector<StockTake>& takes, const QString& code, QString StockTake::*field)
{
    Decimal total;
    // Takes of 6 and 5 of one item give 11 for either row, so against a stock of 10 the first row
    // already fails.
    for (const StockTake& take : takes)
        if (QString::compare(take.*field, code, Qt::CaseInsensitive) == 0)
            total += take.quantity;
    return total;
}

void lockLocationStock(db::Connection& saving, std::int64_t locId)
{
    if (saving.backend() != db::Backend::PostgreSQL)
        return;
    // The key is a hash, so two locations that happened to share one would merely wait for each
    // other. PostgreSQL frees the lock when the transaction ends.
    const auto key = static_cast<long long>(core::fnv1a(QByteArray("stock issued at ") + QByteArray::number(locId)));
    db::executePrepared(saving, "SELECT pg_advisory_xact_lock(?)", {key});
}

}  // namespace

QString shortageMessage(Shortage shortage)
{
    switch (shortage) {
    case Shortage::NoSerial:
        return QStringLiteral("Serial No. does not exist.");
    case Shortage::Serial:
        return QStringLiteral("This Serialized Item has not in balance.");
    case Shortage::Item:
        return QStringLiteral("Item has not in balance and Negative Inventory not allowed.");
    case Shortage::None:
        break;
    }
    return {};
}

Shortage shortageOf(const std::vector<StockTake>& takes, std::size_t row, const StockRules& rules,
                    const StockOf& stockOf)
{
    const StockTake& take = takes[row];
    if (rules.errorOnEmptySerial) {
        if (take.serialNo.isEmpty())
            return Shortage::NoSerial;
        if (demandOf(takes, take.serialNo, &StockTake::serialNo) > stockOf(take.serialNo, true))
            return Shortage::Serial;
    }
    if (!rules.allowNegative && demandOf(takes, take.itemId, &StockTake::itemId) > stockOf(take.itemId, false))
        return Shortage::Item;
    return Shortage::None;
}

std::optional<StockShortage> firstShortage(const std::vector<StockTake>& takes, const StockRules& rules,
                                           const StockOf& stockOf)
{
    for (std::size_t row = 0; row < takes.size(); ++row)
        if (const Shortage shortage = shortageOf(takes, row, rules, stockOf); shortage != Shortage::None)
            return StockShortage{row, shortage};
    return std::nullopt;
}

void checkIssueWithin(db::Connection& saving, std::int64_t locId, const std::vector<StockTake>& takes,
                      const StockRules& rules, const StockOf& stockOf)
{
    // With these options neither test in shortageOf can fail, so the lock and the balance reads
    // are spared.
    if (rules.allowNegative && !rules.errorOnEmptySerial)
        return;
    lockLocationStock(saving, locId);
    if (const auto shortage = firstShortage(takes, rules, stockOf))
        throw StockShortageFound{*shortage};
}

}  // namespace costing
