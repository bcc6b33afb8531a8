#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace security {

// The rights tables and views of a company database: Objects (the rights
// keys), qUAuth, qUAuthM, qUAuthM1 and UserLocs. Failures throw.
namespace rights_catalog {

// Adds the key to Objects unless a row has it already; a row added at the
// same moment by another workstation is taken as the same key.
void registerObject(db::Connection& connection, const QString& key, const QString& caption,
                    const QString& module, const QString& subMenu);

bool holdsObject(db::Connection& connection, const QString& user, const QString& key);
bool holdsModule(db::Connection& connection, const QString& user, const QString& module);
bool holdsSubMenu(db::Connection& connection, const QString& user, const QString& module,
                  const QString& subMenu);
bool holdsLocation(db::Connection& connection, const QString& user, std::int32_t locationId,
                   int locationType);

}  // namespace rights_catalog

}  // namespace security
