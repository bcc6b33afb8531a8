#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace db {
class Dialect;
}

namespace database {

// One kind of stock line in the inventory ledger ICLEDG: the line table `d`
// and header `h` its rows come from, and what the ledger's columns are on
// them. The view and the cost engine's statements are both written from
// these, so a read can go to the base tables with its filter in each kind.
// Databases take a changed view at an upgrade only: a change here needs an
// upgrade step like a change of the schema files.
struct LedgerKind {
    int docType = 0;
    QString docDesc;
    QString from;
    QString where;  // the kind's own rows of a shared line table; empty for all
    QString pkid;
    QString locId;
    QString qty;
    QString conver;
    QString rate;
    QString amount;
};

const std::vector<LedgerKind>& ledgerKinds();

// `text` written with ledger column names (pkid, LocID, ItemID, DocType,
// DocDesc, DocNo, DocDate, SysDate, AuditUser, Qty, Conver, Rate, Amount,
// SrNo) as it reads on the rows of `kind`. LineDate is the line's copy of
// DocDate, the last column of its table's item index.
QString onLedgerKind(const LedgerKind& kind, const QString& text, const db::Dialect& dialect);

// One SELECT per kind of `columns` (ledger text, each with its alias after
// " AS ") from the rows that `condition` (ledger text) keeps, joined by
// UNION ALL, each grouped by `groupBy` (ledger text) when given.
// Placeholders repeat per kind: the columns' then the condition's.
QString ledgerBranches(const QStringList& columns, const QString& condition, const db::Dialect& dialect,
                       const QString& groupBy = {});
// The SELECT of one kind alone.
QString ledgerBranch(const LedgerKind& kind, const QStringList& columns, const QString& condition,
                     const db::Dialect& dialect, const QString& groupBy = {});
// The same with each kind's own columns, e.g. with what its DocType settles
// already left out.
QString ledgerBranches(const std::function<QStringList(const LedgerKind&)>& columnsOf, const QString& condition,
                       const db::Dialect& dialect, const QString& groupBy = {});

// The body of the view ICLEDG: every column of every kind.
QString ledgerView(const db::Dialect& dialect);
// The body of the view ICLEDGQ: what the item ledger report prints of each
// line, its quantity in stock units (Units). SQLite copies a view's branches
// into every statement that reads it, so the fewer columns the cheaper.
QString itemMovesView(const db::Dialect& dialect);

// Rows of ItemID, LocID and the stock there in stock units, one per item and
// location in ICLEDG, so that a condition on LocID reads that location's
// lines only.
QString stockByLocation(const db::Dialect& dialect);

}  // namespace database
