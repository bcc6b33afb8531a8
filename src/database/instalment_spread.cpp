/*
 * Lays a customer's receipts and instalments along one line of money and matches them by position.
 * spreadPayments turns the receipts into running totals, then walks the instalments once, giving
 * each a share and asking latestReaching which receipt covers that stretch. Both lists must arrive
 * in their order, since nothing here sorts them.
 */
#include "database/instalment_spread.h"

#include <algorithm>

namespace database {

namespace {

struct Reach {
    const SpreadReceipt* receipt;
    core::Decimal reached;  // his receipts' money up to and including this one
};

// The latest receipt whose money lies in (from, to] of his receipts' money.
const SpreadReceipt* latestReaching(const std::vector<Reach>& receipts, core::Decimal from, core::Decimal to)
{
    const SpreadReceipt* latest = nullptr;
    core::Decimal before;
    for (const Reach& reach : receipts) {
        // The receipts before this one already fill the stretch, so this one and those after it
        // pay later instalments.
        if (before >= to)
            break;
        if (reach.reached > from)
            latest = reach.receipt;
        before = reach.reached;
    }
    return latest;
}

}  // namespace

std::vector<InstalmentChange> spreadPayments(const std::vector<StoredInstalment>& instalments,
                                             const std::vector<SpreadReceipt>& receipts, core::Decimal carried,
                                             core::Decimal balance)
{
    std::vector<InstalmentChange> changes;
    if (instalments.empty())
        return changes;
    std::vector<Reach> reaches;
    reaches.reserve(receipts.size());
    core::Decimal allReceived;
    for (const SpreadReceipt& receipt : receipts) {
        allReceived += receipt.credit;
        reaches.push_back({&receipt, allReceived});
    }
    // With 300 carried, a balance of 100 and receipts of 150 and 100, paid is 200 and the walk
    // starts at 50: an instalment of 100 covers 50 to 150 and names the first receipt, the next
    // covers 150 to 250 and names the second.
    const core::Decimal paid = std::max(core::Decimal(), carried - balance);
    // Receipts pay first what the plans do not carry.
    core::Decimal position = std::max(core::Decimal(), allReceived - paid);
    core::Decimal left = paid;

    for (std::size_t i = 0; i < instalments.size(); ++i) {
        const StoredInstalment& stored = instalments[i];
        const bool last = i + 1 == instalments.size();
        // The clamp needs left to be at least 0, which holds because no share exceeds it; a
        // negative amount takes 0.
        const core::Decimal share = last ? left : std::clamp(stored.amount, core::Decimal(), left);
        left -= share;
        const SpreadReceipt* receipt =
            share > core::Decimal() ? latestReaching(reaches, position, position + share) : nullptr;
        position += share;

        const std::optional<std::int64_t> recId = receipt ? std::optional(receipt->recId) : std::nullopt;
        const QDate redDate = receipt ? receipt->date : QDate();
        if (share == stored.received && recId == stored.recId && redDate == stored.redDate)
            continue;
        changes.push_back({stored.location, stored.planNo, stored.insNo, share, recId, redDate});
    }
    return changes;
}

}  // namespace database
