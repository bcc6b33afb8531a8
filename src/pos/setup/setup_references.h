#pragma once

#include "database/usage_check.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace pos {

// What still names a point-of-sale master row, so it is not deleted. The
// document tables of the later point-of-sale screens are listed here
// already; a database that does not hold one yet has nothing in it.
std::vector<database::Reference> customerReferences(std::int64_t locId, const QString& typeId, std::int64_t id,
                                                    const QString& controlAccount, const QString& hireDebtorAccount);
std::vector<database::Reference> collectionTypeReferences(std::int64_t locId, const QString& typeId,
                                                          const QString& controlAccount);
std::vector<database::Reference> paymentModeReferences(std::int64_t locId, std::int64_t payModeId);

// database::refuseWhenInUse over the references whose table the database holds.
void refuseWhileNamed(db::Connection& connection, const QString& subject,
                     const std::vector<database::Reference>& references);

}  // namespace pos
