#pragma once

#include "core/decimal.h"
#include "database/incentive_calculation.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace inventory {

// A purchase incentive scheme: TQty stock units of the target item sold
// between the dates earn SQty units of the source item.
struct IncentiveScheme {
    QString description;
    QDate from;
    QDate to;
    QString targetItem;  // "##-##-##-####" as the masked box shows it
    core::Decimal targetQuantity;
    QString sourceItem;
    core::Decimal sourceQuantity;
};

// A document of a scheme's calculation, by location and number.
struct SchemeDocument {
    std::int64_t locationId = 0;
    std::int64_t docNo = 0;
    bool operator==(const SchemeDocument&) const = default;
};

// The schemes (ICINCNTQ, no stamps) and the documents their calculation
// counted (ICINCNTQE) and created (ICINCNTQI).
class IncentiveStore {
public:
    explicit IncentiveStore(db::Connection& connection) : connection_(connection) {}

    std::optional<IncentiveScheme> find(std::int64_t id) const;
    // Scheme 0 and a description wider than 50 are refused (core::Error).
    void save(std::int64_t id, const IncentiveScheme& scheme);
    std::vector<SchemeDocument> countedDocuments(std::int64_t id) const;
    std::vector<SchemeDocument> createdDocuments(std::int64_t id) const;
    // Runs the stored scheme's calculation (database::sp_Incentives), the
    // created sales costed by the company's costing method.
    database::IncentiveRun calculate(std::int64_t id, const QString& user);
    // Removes, in one transaction, each sale the scheme's calculation
    // created (lines, linked voucher, header), both lists and the scheme.
    void remove(std::int64_t id);

private:
    std::vector<SchemeDocument> documents(const QString& table, std::int64_t id) const;

    db::Connection& connection_;
};

}  // namespace inventory
