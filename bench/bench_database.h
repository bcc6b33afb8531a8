#pragma once

#include "platform/db/backend.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace bench {

// The back ends a run measures: SQLite always, PostgreSQL when the test
// server is configured (KESTRIX_TEST_PG, as for the tests).
std::vector<db::Backend> backends();
const char* backendName(db::Backend backend);

// A size from the environment, e.g. KESTRIX_BENCH_LEDGER_LINES=100000,1000000:
// one or more counts, `fallback` when unset.
std::vector<int> sizesFromEnvironment(const char* variable, std::vector<int> fallback);

// Tables a benchmark built once for the run are let go here, before the
// application object that their connections need is gone.
void atEnd(std::function<void()> release);
void releaseAll();

// An empty database of the run's own: a file in a temporary folder, or a
// throw-away database on the test server (with citext), dropped at the end.
class BenchDatabase {
public:
    BenchDatabase(db::Backend backend, const QString& name);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    db::Backend backend() const { return backend_; }
    const QString& connectionString() const { return connectionString_; }

private:
    db::Backend backend_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString serverDatabase_;
    QString connectionString_;
};

}  // namespace bench
