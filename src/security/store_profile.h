#pragma once

#include <QString>

namespace security {

// Kinds of company database a profile names, by their stored DatabaseType.
enum class DatabaseType { Server = 0, File = 1, Unsupported = 2 };

// One company profile as the windows see it: every field in plain text.
struct StoreProfile {
    QString databaseId;
    int databaseType = int(DatabaseType::Server);
    QString description;
    QString serverName;
    QString loginName;
    QString password;
    QString database;
    QString connectionString;
};

// A profile as the lists show it: no secrets needed to read it.
struct ProfileHeading {
    QString databaseId;
    QString description;
};

}  // namespace security
