#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace security {

// The three location rights, by LocType: 0 use in documents, 1 transfer
// from, 2 transfer to.
constexpr int locationRightKinds = 3;

struct LocationRights {
    std::int32_t locId = 0;
    QString name;
    std::array<bool, locationRightKinds> granted{};
};

// The location rights of users in a company database (ICLOC, UserLocs).
class LocationRightsStore {
public:
    explicit LocationRightsStore(db::Connection& connection);

    // Every location by number, nothing granted.
    std::vector<LocationRights> locations();
    // The user's rights on the given locations, read into their flags.
    void read(const QString& user, std::vector<LocationRights>& locations);
    // Replaces all location rights of the user with the ticked ones, in one
    // transaction: a failure leaves the old rights and throws.
    void save(const QString& user, const std::vector<LocationRights>& locations);

private:
    db::Connection& connection_;
};

}  // namespace security
