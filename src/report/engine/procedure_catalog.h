#pragma once

#include "report/engine/row_set.h"

#include <QString>

#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace report {

// The row-returning procedures of the database library that reports read
// ("TrialBalance", "sp_LedgerAnalysis;1"). A procedure registers itself
// once; names compare without regard to case, and a ";n" suffix is ignored.
class ProcedureCatalog {
public:
    using Procedure = std::function<RowSet(db::Connection&, const std::vector<Value>& arguments)>;

    static void add(const QString& name, Procedure procedure);
    static const Procedure* find(const QString& name);
    static QString baseName(const QString& name);
};

}  // namespace report
