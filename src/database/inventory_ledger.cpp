/*
 * Generates the SQL of the inventory ledger from a table of line kinds, so that a view and a
 * filtered read use the same definitions. A caller writes columns, condition and grouping in
 * ledger names; onLedgerKind replaces those names with a kind's own expressions, ledgerBranch
 * builds one SELECT from the result, and ledgerBranches joins the SELECTs of the kinds in
 * ledgerKinds. The two view bodies are such unions, while stockByLocation reads the finished view
 * ICLEDG instead. Nothing here runs a statement; the functions only return text.
 */
#include "database/inventory_ledger.h"

#include "database/schema_tokens.h"
#include "platform/db/dialect.h"

#include <QRegularExpression>

namespace database {

namespace {

const QString kReceipts = QStringLiteral("ICRECD d JOIN ICRECH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo");
const QString kTransfers = QStringLiteral("ICTRAND d JOIN ICTRANH h ON h.FromLocID = d.FromLocID AND h.DocNo = d.DocNo");
const QString kAssemblies = QStringLiteral("ICASMD d JOIN ICASMH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo");

// A name alone needs no brackets; anything more keeps its own meaning inside them.
QString bracketed(const QString& expression)
{
    // A dotted name such as d.Qty passes as it is, while -d.Qty becomes (-d.Qty), so that the
    // operators around it in the caller's text cannot bind to a part of it.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    return plain.match(expression).hasMatch() ? expression : "(" + expression + ")";
}

// What one ledger column is on the rows of a kind. The names it must know are those in the pattern
// of onLedgerKind: a name added there without a case here would silently read as d.SrNo.
QString columnOnKind(const LedgerKind& kind, const QString& column, const db::Dialect& dialect)
{
    if (column == u"pkid")
        return kind.pkid;
    if (column == u"LocID")
        return kind.locId;
    if (column == u"ItemID")
        return QStringLiteral("d.ItemID");
    if (column == u"DocType")
        return QString::number(kind.docType);
    // The text goes between the quotes unescaped, so a kind's docDesc must not contain a quote.
    if (column == u"DocDesc")
        return "'" + kind.docDesc + "'";
    if (column == u"DocNo")
        return QStringLiteral("h.DocNo");
    if (column == u"DocDate")
        return QStringLiteral("h.DocDate");
    if (column == u"SysDate")
        return expandToken(u"@YMDDATE@(h.SysDate)", dialect)->text;
    if (column == u"AuditUser")
        return QStringLiteral("h.AuditUser");
    if (column == u"LineDate")
        return QStringLiteral("d.DocDate");
    if (column == u"Qty")
        return kind.qty;
    if (column == u"Conver")
        return kind.conver;
    if (column == u"Rate")
        return kind.rate;
    if (column == u"Amount")
        return kind.amount;
    return QStringLiteral("d.SrNo");
}

const QStringList& ledgerColumns()
{
    // This order is also the column order of the view ICLEDG. LineDate is left out on purpose:
    // onLedgerKind understands it, but the view does not offer it.
    static const QStringList columns{"pkid", "LocID", "ItemID", "DocType", "DocDesc", "DocNo", "DocDate",
                                     "SysDate", "AuditUser", "Qty", "Conver", "Rate", "Amount", "SrNo"};
    return columns;
}

}  // namespace

// Lines that keep a cost per stock unit (receipts too) give it times Conver.
// A transfer line is an issue at the sending location (5) and a receipt at
// the receiving one (3). The cost repair picks rows by the DocDesc texts of
// kinds 5, 6 and 9, letter for letter.
const std::vector<LedgerKind>& ledgerKinds()
{
    // Quantity and amount carry the sign of the movement: kinds 2, 4, 5, 6 and 9 take stock out
    // and are negated, the others bring it in. Kinds 7, 8 and 9 read the same tables and are told
    // apart only by TransType, so dropping one of those conditions would count lines twice. Waste
    // keeps its quantity, but its rate and amount are multiplied down to 0.
    static const std::vector<LedgerKind> kinds{
        {1, "Receipt", kReceipts, {}, "d.DetID", "d.LocID", "d.Qty", "d.Conver", "d.Rate * d.Conver", "d.Amount"},
        {2, "Purchase Return", "ICRETD d JOIN ICRETH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo", {}, "d.DetID",
         "d.LocID", "-d.Qty", "d.Conver", "d.Cost * d.Conver", "-d.CostAmt"},
        {3, "Transfer In", kTransfers, {}, "d.DetID", "h.ToLocID", "d.Qty", "d.Conver", "d.Cost * d.Conver", "d.Amount"},
        {4, "Consumption", "ICCNSD d JOIN ICCNSH h ON h.DocNo = d.DocNo", {}, "d.DetID", "h.LocID", "-d.Qty",
         "d.Conver", "d.Cost * d.Conver", "-d.Amount"},
        {5, "Transfer Out", kTransfers, {}, "d.DetID", "d.FromLocID", "-d.Qty", "d.Conver", "d.Cost * d.Conver",
         "-d.Amount"},
        {6, "Sale", "PSSALED d JOIN PSSALEH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo", {}, "d.DetID", "d.LocID",
         "-d.Qty", "d.conver", "d.Cost * d.conver", "-d.CostAmt"},
        {7, "Production", kAssemblies, "d.TransType = 7", "d.DetailID", "d.LocID", "d.Qty", "d.Conver", "d.Rate",
         "d.Amount"},
        {8, "Waste", kAssemblies, "d.TransType = 8", "d.DetailID", "d.LocID", "d.Qty", "d.Conver", "d.Rate * 0",
         "d.Amount * 0"},
        {9, "Assembly", kAssemblies, "d.TransType = 9", "d.DetailID", "d.LocID", "-d.Qty", "d.Conver",
         "d.Rate * d.Conver", "-d.Amount"},
    };
    return kinds;
}

QString onLedgerKind(const LedgerKind& kind, const QString& text, const db::Dialect& dialect)
{
    // Matches whole words in exact case, so ToLocID is left alone. A name that already has a
    // prefix would still match after its dot, so the text must use bare ledger names.
    static const QRegularExpression names("\\b(" + ledgerColumns().join('|') + "|LineDate)\\b");
    QString result;
    qsizetype at = 0;
    // The text between matches is copied and each replacement is appended without being scanned
    // again, so the DocNo inside h.DocNo is not replaced a second time.
    for (auto match = names.globalMatch(text); match.hasNext();) {
        const auto name = match.next();
        result += text.mid(at, name.capturedStart() - at);
        result += bracketed(columnOnKind(kind, name.captured(), dialect));
        at = name.capturedEnd();
    }
    return result + text.mid(at);
}

QString ledgerBranches(const QStringList& columns, const QString& condition, const db::Dialect& dialect,
                       const QString& groupBy)
{
    return ledgerBranches([&](const LedgerKind&) { return columns; }, condition, dialect, groupBy);
}

QString ledgerBranch(const LedgerKind& kind, const QStringList& columns, const QString& condition,
                     const db::Dialect& dialect, const QString& groupBy)
{
    QStringList select;
    for (const QString& column : columns) {
        // The last " AS " is the alias, so a CAST inside the expression keeps its own. Only the
        // part before it is translated: for a sale, "Qty * Conver AS Units" becomes "(-d.Qty) *
        // d.conver AS Units".
        const qsizetype alias = column.lastIndexOf(QStringLiteral(" AS "));
        select << onLedgerKind(kind, column.left(alias), dialect) + column.mid(alias);
    }
    QStringList where;
    if (!kind.where.isEmpty())
        where << kind.where;
    // The brackets keep an OR in the condition from getting round the kind's own filter, which is
    // joined to it with AND.
    if (!condition.isEmpty())
        where << "(" + onLedgerKind(kind, condition, dialect) + ")";
    QString branch = QString("SELECT %1 FROM %2").arg(select.join(", "), kind.from);
    if (!where.isEmpty())
        branch += " WHERE " + where.join(" AND ");
    if (!groupBy.isEmpty())
        branch += " GROUP BY " + onLedgerKind(kind, groupBy, dialect);
    return branch;
}

QString ledgerBranches(const std::function<QStringList(const LedgerKind&)>& columnsOf, const QString& condition,
                       const db::Dialect& dialect, const QString& groupBy)
{
    QStringList branches;
    for (const LedgerKind& kind : ledgerKinds())
        branches << ledgerBranch(kind, columnsOf(kind), condition, dialect, groupBy);
    // UNION ALL keeps lines that look alike; a plain UNION would merge them and lose stock.
    return branches.join(" UNION ALL ");
}

QString ledgerView(const db::Dialect& dialect)
{
    QStringList columns;
    // The alias repeats the name because the expression before it is translated: LocID AS LocID
    // becomes h.ToLocID AS LocID for a transfer in.
    for (const QString& column : ledgerColumns())
        columns << column + " AS " + column;
    return ledgerBranches(columns, {}, dialect);
}

QString itemMovesView(const db::Dialect& dialect)
{
    // A transfer of 3 with a Conver of 12 shows as -36 Units at the sending location and 36 at the
    // receiving one.
    return ledgerBranches({"ItemID AS ItemID", "LocID AS LocID", "DocDate AS DocDate", "DocType AS DocType",
                           "DocDesc AS DocDesc", "DocNo AS DocNo", "pkid AS pkid", "SrNo AS SrNo",
                           "Qty * Conver AS Units", "Amount AS Amount"},
                          {}, dialect);
}

// SQLite carries a condition on a partition column into the ledger's
// branches, not one on a grouped column; PostgreSQL does both, and there a
// window sorts the case-insensitive codes where grouping hashes them (3x).
QString stockByLocation(const db::Dialect& dialect)
{
    // The window puts the total on every ledger line of an item and location, and DISTINCT reduces
    // those equal rows to one.
    if (dialect.backend() == db::Backend::SQLite)
        return QStringLiteral("SELECT DISTINCT ItemID, LocID,"
                              " ROUND(SUM(Qty * Conver) OVER (PARTITION BY ItemID, LocID), 4) AS Stock FROM ICLEDG");
    return QStringLiteral("SELECT ItemID, LocID, ROUND(SUM(Qty * Conver), 4) AS Stock FROM ICLEDG GROUP BY ItemID, LocID");
}

}  // namespace database
