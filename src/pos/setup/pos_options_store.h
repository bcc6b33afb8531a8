#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace pos {

// The point-of-sale options row (PSOPT) as its screen edits it.
struct PosOptions {
    QString holidays;
    bool salesTaxIncluded = false;
    int invoiceCopies = 1;      // 1 to 9
    int paymentSlipCopies = 1;  // 1 to 9
};

// The first PSOPT row: common::POS reads the same row for the other screens.
class PosOptionsStore {
public:
    explicit PosOptionsStore(db::Connection& connection) : connection_(connection) {}

    // Nothing when the table is empty. Copies outside 1 to 9 read as 1.
    std::optional<PosOptions> load() const;
    // Rewrites the first row, keeping its CompanyID, or adds the row with
    // companyId when there is none.
    void save(const PosOptions& options, const QString& companyId);

private:
    db::Connection& connection_;
};

}  // namespace pos
