#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace gl {

// The repair of out-of-balance vouchers for the trial balance dialog: each
// voucher that OutOfTrial lists is made to net to 0 by changing the amount
// of its last line (by DetailID, the order of entry). Headers stay as they
// are. Each voucher is read again and repaired in a transaction of its own,
// and its last line is written only while it still holds the amount read,
// so a voucher another workstation changed meanwhile is repaired against
// what it holds now or, when its last line changed, left for the next run.
class OutOfBalanceRepair {
public:
    struct Outcome {
        int repaired = 0;
        int left = 0;  // could not be written; they stay as they were
    };
    enum class Visit { Repaired, Balanced, Left };

    explicit OutOfBalanceRepair(db::Connection& connection) : connection_(connection) {}

    // The DetIDs OutOfTrial lists now; a failed read throws.
    std::vector<std::int64_t> listed() const;
    // One voucher's repair; never throws for a voucher that cannot be written.
    Visit repair(std::int64_t detId) const;
    // Every voucher of `detIds` in turn; `progress(n)` after the n-th.
    Outcome repairAll(const std::vector<std::int64_t>& detIds, const std::function<void(int)>& progress = {}) const;

private:
    void repairInTransaction(std::int64_t detId, Visit& visit) const;

    db::Connection& connection_;
};

}  // namespace gl
