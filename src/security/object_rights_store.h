#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace security {

// One rights object as the object rights window lists it for a user.
struct ObjectRight {
    std::int64_t objId = 0;
    QString module;
    QString subMenu;
    QString caption;
    bool granted = false;
};

// The object rights of users in a company database (Objects, UserAuth).
// Saves and copies run in one transaction each: a failure leaves every
// right as it was and throws.
class ObjectRightsStore {
public:
    explicit ObjectRightsStore(db::Connection& connection);

    // Users holding at least one granted right.
    QStringList copySources();
    QStringList modules();
    // Every sub-menu, or those of one module. A filter of no value takes
    // every row; an empty text takes the rows whose entry is blank or null.
    QStringList subMenus(const std::optional<QString>& module = std::nullopt);
    // The objects, of one module and sub-menu where given, ordered by
    // module, sub-menu and caption, with whether the user holds each.
    std::vector<ObjectRight> rights(const QString& user, const std::optional<QString>& module = std::nullopt,
                                    const std::optional<QString>& subMenu = std::nullopt);
    // Writes Rights 1 or 0 for each object given; other objects stay.
    void save(const QString& user, const std::vector<ObjectRight>& rights);
    // Replaces all object rights of `to` with those of `from`.
    void copy(const QString& from, const QString& to);

private:
    QStringList column(const QString& sql, const std::vector<db::Value>& params = {});

    db::Connection& connection_;
};

}  // namespace security
