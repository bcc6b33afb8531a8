#pragma once

#include "pos/setup/collection_type.h"
#include "pos/setup/save_outcome.h"

#include <optional>

namespace db {
class Connection;
}

namespace pos {

// PSCOLL rows: read, written after the save rules, deleted while nothing
// still names them. Each save and delete runs in its own transaction.
class CollectionTypeStore {
public:
    explicit CollectionTypeStore(db::Connection& connection) : connection_(connection) {}

    std::optional<CollectionType> find(std::int64_t locId, const QString& typeId) const;
    // Ignored without a location or type; refused with the first rule's
    // warning; otherwise the row is added or rewritten, stamped.
    SaveOutcome save(const CollectionType& type, int nature);
    // Throws core::Error while customers or documents of the pair remain.
    void remove(std::int64_t locId, const QString& typeId);

private:
    db::Connection& connection_;
};

}  // namespace pos
