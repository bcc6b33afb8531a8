#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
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
    // Every sub-menu, or those of one module.
    QStringList subMenus(const QString& module = {});
    // The objects, of one module and sub-menu where given, ordered by
    // module, sub-menu and caption, with whether the user holds each.
    std::vector<ObjectRight> rights(const QString& user, const QString& module = {}, const QString& subMenu = {});
    // Writes Rights 1 or 0 for each object given; other objects stay.
    void save(const QString& user, const std::vector<ObjectRight>& rights);
    // Replaces all object rights of `to` with those of `from`.
    void copy(const QString& from, const QString& to);

private:
    QStringList column(const QString& sql, const std::vector<QString>& params = {});

    db::Connection& connection_;
};

}  // namespace security
