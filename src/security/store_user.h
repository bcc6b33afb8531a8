#pragma once

#include <QString>

#include <cstdint>

namespace security {

// One row of the store's Users table, with the id and name unscrambled and
// the password in its stored form (hash or old scramble).
struct StoreUser {
    std::int64_t rowId = 0;
    QString userId;
    QString userName;
    QString storedPassword;
    bool isAdmin = false;
};

// What the users window saves: the id, the name, the password typed twice
// (empty: keep the stored one) and the administrator flag.
struct UserEntry {
    QString userId;
    QString userName;
    QString password;
    QString verifyPassword;
    bool isAdmin = false;
};

}  // namespace security
