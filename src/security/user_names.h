#pragma once

#include <QString>

namespace security {

// "ADMIN" and "KESTRIX", compared exactly: they pass every rights question.
bool isPrivilegedUser(const QString& user);

// Users the rights windows never list: "ORMEL", "ADMIN" and "KESTRIX" in
// any letter case.
bool isHiddenFromRightsLists(const QString& user);

// "ADMIN" and "KESTRIX" as the users window types them (trimmed, any letter
// case): accounts that are never deleted.
bool isBuiltInAccount(const QString& userId);

// The one account that may see and change the "KESTRIX" entry, compared as
// the user lookup compares ids (trimmed), in any letter case.
bool namesKestrixAccount(const QString& userId);

}  // namespace security
