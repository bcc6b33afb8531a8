#pragma once

#include <QString>

namespace security {

// The machine value SharedData, the folder of the security store. When it is
// empty it is set to the default (the folder above this library's, followed
// by "Database/") and Reports to the report files beside the programs
// ("reports/" in the programs' folder), replacing any Reports. Answers the
// empty text when the default cannot be written; throws core::Error when the
// machine settings cannot be read.
QString resolveSharedDataFolder();

// The store file in a shared data folder, joined unchanged: a folder with a
// trailing '/' gives "//", which the file system reads as one.
QString storeFileIn(const QString& sharedData);

}  // namespace security
