#pragma once

#include "backend_fixture.h"

#include "platform/db/backend.h"
#include "platform/db/connection.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// The company schema script the build joined (sql_db.sql).
QString companySchemaScript();
// A schema as it stood at an earlier version, frozen in tests/support/schemas
// ("sql_db", 1 for the company schema that databases made before versions
// were recorded hold; "orgs", 1 for the security store's).
QString earlierSchemaScript(const QString& schema, int version);

// A fresh company database of its own, removed again with the object: what
// sql_db.sql creates, at the latest schema version. Each is a copy of a template the script built once
// (a file copy on SQLite, CREATE DATABASE ... TEMPLATE on PostgreSQL), as
// running the whole script for every test would cost far more.
// Throws core::Error for PostgreSQL when no server is configured.
class CompanyDatabase {
public:
    explicit CompanyDatabase(db::Backend backend);
    ~CompanyDatabase();
    CompanyDatabase(const CompanyDatabase&) = delete;
    CompanyDatabase& operator=(const CompanyDatabase&) = delete;

    db::Backend backend() const { return backend_; }
    const QString& connectionString() const { return connectionString_; }

private:
    db::Backend backend_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString serverDatabase_;
    QString connectionString_;
};

// One test source for both back ends (KESTRIX_BOTH_BACKENDS): each test
// gets a fresh company database and a connection to it. Fixtures built on
// this one call CompanyDatabaseTest::SetUp() first and return when
// IsSkipped() or HasFatalFailure().
class CompanyDatabaseTest : public testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Backend backend() const { return GetParam(); }
    const QString& connectionString() const { return database_->connectionString(); }
    db::Connection& connection() { return *connection_; }

private:
    std::unique_ptr<CompanyDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace testsupport
