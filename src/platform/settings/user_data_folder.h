#pragma once

#include <QString>

namespace platform {

// The user's data folder (files the suite keeps for the user, such as those
// of the branch exchange): KESTRIX_USER_DATA, else the application's data
// folder. Made when missing.
QString userDataFolder();

}  // namespace platform
