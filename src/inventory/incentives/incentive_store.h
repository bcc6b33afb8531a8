#pragma once

#include "core/decimal.h"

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
    // Removes the scheme and its lists in one transaction. A scheme whose
    // calculation created sales is refused until those sales can be
    // removed whole, through the sale delete.
    void remove(std::int64_t id);

private:
    std::vector<SchemeDocument> documents(const QString& table, std::int64_t id) const;

    db::Connection& connection_;
};

}  // namespace inventory
