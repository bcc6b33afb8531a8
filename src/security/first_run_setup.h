#pragma once

#include <QString>

#include <functional>
#include <optional>

class QTextStream;

namespace db {
class Connection;
}

namespace security {

// What a first run made: the demo company and the two built-in accounts
// with the passwords generated for them (shown once, stored only hashed).
struct FirstRunResult {
    QString storeFile;
    QString companyFile;
    QString adminPassword;
    QString kestrixPassword;
};

// Sets up a workstation that has no security store yet: resolves the shared
// data folder, sets the protected setting SecurityStorePassword when it is
// missing, creates a demo company database (SQLite, from sql_db.sql) and a
// store holding its profile "DEMO" and the users "ADMIN" and "KESTRIX".
// fillCompany, when given, adds the demo business to the new company
// database after its company record. Nothing (nullopt) when the store
// exists already. Throws core::Error when a step fails; a store is only put
// in place once everything else is ready.
using CompanyFiller = std::function<void(db::Connection& company)>;
std::optional<FirstRunResult> firstRunSetup(const CompanyFiller& fillCompany = {});

// Whether this company database is the demo company a first run made.
bool isDemoCompany(db::Connection& company);

// The lines a first run prints for the person who started it.
void printFirstRunResult(const FirstRunResult& result, QTextStream& out);

}  // namespace security
