/*
 * Makes the lines of each listed voucher add up to 0 by changing the last one. repairAll goes
 * through the ids and calls repair, which turns an exception into Left so that one failure does
 * not end the run. repairInTransaction reads, totals and writes within one transaction and answers
 * through its visit reference, which becomes Repaired only after the commit.
 */
#include "gl/reports/trial_balance_repair.h"

#include "core/decimal.h"
#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <stdexcept>

namespace gl {

std::vector<std::int64_t> OutOfBalanceRepair::listed() const
{
    db::Query query(connection_, QStringLiteral("SELECT DetID FROM OutOfTrial ORDER BY DetID"));
    query.exec();
    std::vector<std::int64_t> detIds;
    while (query.next())
        detIds.push_back(query.integer("DetID"));
    return detIds;
}

OutOfBalanceRepair::Visit OutOfBalanceRepair::repair(std::int64_t detId) const
{
    Visit visit = Visit::Left;
    try {
        repairInTransaction(detId, visit);
    } catch (const std::exception&) {
        // Rolled back: the voucher stays as it was.
        visit = Visit::Left;
    }
    return visit;
}

void OutOfBalanceRepair::repairInTransaction(std::int64_t detId, Visit& visit) const
{
    db::Transaction transaction(connection_);
    core::Decimal total;
    std::int64_t lastId = 0;
    core::Decimal lastAmount;
    {
        // Let go before the write: a statement freed after a failed write
        // would meet PostgreSQL's aborted transaction.
        db::Query lines(connection_,
                        QStringLiteral("SELECT DetailID, Amount FROM GLTRD WHERE DetID = ? ORDER BY DetailID") +
                            connection_.dialect().forUpdate());
        lines.exec({static_cast<long long>(detId)});
        while (lines.next()) {
            lastId = lines.integer("DetailID");
            lastAmount = lines.decimal("Amount");
            total += lastAmount;
        }
    }
    if (total.isZero()) {  // also a voucher without lines
        visit = Visit::Balanced;
        return;
    }
    // The last line absorbs the whole difference: amounts 100, -60 and -30 total 10, so the last
    // one goes from -30 to -40 and the sum is 0.
    const int written =
        db::execute(connection_, QStringLiteral("UPDATE GLTRD SET Amount = ? WHERE DetailID = ? AND Amount = ?"),
                    {lastAmount - total, static_cast<long long>(lastId), lastAmount});
    if (written != 1)
        return;  // the line changed since it was read: rolled back, left
    transaction.commit();
    visit = Visit::Repaired;
}

OutOfBalanceRepair::Outcome OutOfBalanceRepair::repairAll(const std::vector<std::int64_t>& detIds,
                                                          const std::function<void(int)>& progress) const
{
    Outcome outcome;
    int position = 0;
    for (const std::int64_t detId : detIds) {
        switch (repair(detId)) {
        case Visit::Repaired:
            ++outcome.repaired;
            break;
        case Visit::Left:
            ++outcome.left;
            break;
        // Counted in neither total, as there was nothing to write.
        case Visit::Balanced:
            break;
        }
        // The default argument is an empty std::function, and calling that would throw. The
        // position advances only when there is a callback to tell.
        if (progress)
            progress(++position);
    }
    return outcome;
}

}  // namespace gl
