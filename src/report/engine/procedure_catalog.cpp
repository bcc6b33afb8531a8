/*
 * Keeps one process-wide table from a procedure's base name to the function that makes its rows;
 * add() and find() both reduce the name through baseName(), so registration and lookup meet on the
 * same key.
 */
#include "report/engine/procedure_catalog.h"

#include <QHash>

namespace report {

namespace {

QHash<QString, ProcedureCatalog::Procedure>& procedures()
{
    // Built on first use, so a procedure may register itself during static initialization,
    // whatever the order of the source files.
    static QHash<QString, ProcedureCatalog::Procedure> all;
    return all;
}

}  // namespace

QString ProcedureCatalog::baseName(const QString& name)
{
    // "sp_LedgerAnalysis;1" becomes "sp_ledgeranalysis".
    return name.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

void ProcedureCatalog::add(const QString& name, Procedure procedure)
{
    procedures().insert(baseName(name), std::move(procedure));
}

const ProcedureCatalog::Procedure* ProcedureCatalog::find(const QString& name)
{
    const auto it = procedures().constFind(baseName(name));
    // The pointer goes into the hash itself, so a later add() may leave it dangling.
    return it == procedures().cend() ? nullptr : &*it;
}

}  // namespace report
