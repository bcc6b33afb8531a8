/*
 * Claims a waiting document with a single UPDATE that also returns its header, and reads its
 * lines, for the bare side of the posting benchmark. A fixed table tells which columns to read for
 * each header table, and the constructor turns it into prepared statements, two variants for each
 * kind: one that marks and links, one that leaves the document unposted. claim() then only picks
 * the variant and binds values. PostgreSQL gets header and lines in one statement, other back ends
 * in two.
 */
#include "bare_document_claim.h"

#include "gl/accountposting/header_read.h"
#include "platform/db/dialect.h"

#include <QStringList>

#include <stdexcept>

namespace bench {

namespace {

// What a posting reads of each kind: the header's columns, the line table
// and its columns (keyed by the header's key columns).
struct DocumentShape {
    const char* table;
    const char* headerColumns;
    const char* lineTable;  // none for a document without lines
    const char* lineColumns;
};

// The column lists are split at a comma followed by one space, so that spacing has to be kept. A
// kind without a row here makes the constructor throw.
const DocumentShape kShapes[] = {
    {"ICRECH", "DocDate, AuditUser, AccountID, SubAccID, BillAmt, whtax, InclTax", "ICRECD", "ItemID, Qty, Amount"},
    {"ICRETH", "DocDate, AuditUser, AccountID, SubAccID, BillAmt, whtax, InclTax", "ICRETD",
     "ItemID, Qty, Amount, CostAmt"},
    {"ICTRANH", "DocDate, AuditUser, ToLocID", "ICTRAND", "ItemID, Qty, Cost, Amount"},
    {"ICCNSH", "DocDate, AuditUser, LocID, CCID", "ICCNSD", "ItemID, Qty, Amount"},
    {"PSSALEH", "DocDate, AuditUser, TypeID, CustID, Narration, Amount, tax", "PSSALED",
     "ItemID, Qty, Amount, CostAmt, taxacc1, taxamt1"},
    {"PSPYRECH", "DocDate, AuditUser, OpenUser, CustLocID, TypeID, CustID, TotalAmt, PrAmt", "PSPYRECD",
     "PayModeID, Amount"},
    {"PSADJ", "DocDate, AuditUser, TransType, TrTypeID1, CustID1, Amount1", nullptr, nullptr},
    {"ICASMH", "DocDate, AuditUser", "ICASMD", "ItemID, Amount, TransType"},
};

const DocumentShape& shapeOf(const QString& table)
{
    for (const DocumentShape& shape : kShapes)
        if (table == QLatin1String(shape.table))
            return shape;
    throw std::runtime_error(("no bare claim for documents of " + table).toStdString());
}

QString prefixed(const QString& prefix, const QStringList& columns)
{
    QStringList named;
    for (const QString& column : columns)
        named << prefix + column;
    return named.join(", ");
}

// The document's key as the run names it, "LocID = ? AND DocNo = ?" (after
// `prefix`); its values are bound by claim().
QString keyCondition(const db::Connection& connection, const gl::accountposting::PostingDocument& document,
                     const QString& prefix)
{
    // Only the text of the condition is wanted here; claim() binds the values of the actual
    // document.
    std::vector<db::Value> unused;
    return gl::accountposting::documentKeyCondition(connection.dialect(), document, prefix, unused);
}

// The claim's update: the link first among its values when it marks.
QString claimSql(const DocumentShape& shape, const QString& key, bool marks, const QString& returning)
{
    // The variant that does not mark still runs an update, setting Posted to the 0 it already has,
    // so it does the same locking and filtering. The link's placeholder comes before those of the
    // key, which fixes the order of values in claim().
    return QString("UPDATE %1 SET %2 WHERE %3 AND Posted = 0 RETURNING %4")
        .arg(shape.table, marks ? "Posted = 1, LinkDetID = ?" : "Posted = 0", key, returning);
}

QString lineJoins(const DocumentShape& shape)
{
    // The left join keeps a line whose item is not in ICITEM. Payment lines have no ItemID and so
    // get no join.
    const QStringList columns = QString(shape.lineColumns).split(", ");
    return columns.contains("ItemID") ? " LEFT JOIN ICITEM i ON i.ItemID = d.ItemID" : QString();
}

QString lineColumns(const DocumentShape& shape)
{
    const QStringList columns = QString(shape.lineColumns).split(", ");
    return prefixed("d.", columns) + (columns.contains("ItemID") ? ", i.seg1id" : "");
}

// PostgreSQL: the claim with its lines in one statement.
QString claimWithLinesSql(const DocumentShape& shape, const QString& key, const QStringList& keys, bool marks)
{
    const QStringList header = QString(shape.headerColumns).split(", ");
    if (!shape.lineTable)
        return claimSql(shape, key, marks, header.join(", "));
    // Joins on the full key, for example d.LocID = h.LocID AND d.DocNo = h.DocNo.
    QStringList joined;
    for (const QString& key : keys)
        joined << "d." + key + " = h." + key;
    // The left join returns a claimed header even when it has no lines, so an empty result can
    // only mean that nothing was claimed. The keys are returned by the update for the join but not
    // selected again.
    return QString("WITH h AS (%1) SELECT %2, %3 FROM h LEFT JOIN %4 d ON %5%6")
        .arg(claimSql(shape, key, marks, (keys + header).join(", ")), prefixed("h.", header), lineColumns(shape),
             shape.lineTable, joined.join(" AND "), lineJoins(shape));
}

}  // namespace

BareDocumentClaims::BareDocumentClaims(db::Connection& connection,
                                       const std::vector<gl::accountposting::PostingDocument>& kinds)
{
    // PostgreSQL accepts an UPDATE with RETURNING inside WITH; SQLite does not, so there the lines
    // need a statement of their own.
    const bool oneStatement = connection.backend() == db::Backend::PostgreSQL;
    for (const gl::accountposting::PostingDocument& document : kinds) {
        Kind& kind = kinds_[document.table];
        const DocumentShape& shape = shapeOf(document.table);
        const QStringList& keys = document.keyColumns;
        const QString key = keyCondition(connection, document, "");
        if (oneStatement) {
            kind.marked = std::make_unique<BareStatement>(connection, claimWithLinesSql(shape, key, keys, true));
            kind.readOnly = std::make_unique<BareStatement>(connection, claimWithLinesSql(shape, key, keys, false));
            continue;
        }
        kind.marked = std::make_unique<BareStatement>(connection, claimSql(shape, key, true, shape.headerColumns));
        kind.readOnly = std::make_unique<BareStatement>(connection, claimSql(shape, key, false, shape.headerColumns));
        if (shape.lineTable)
            kind.lines = std::make_unique<BareStatement>(
                connection, QString("SELECT %1 FROM %2 d%3 WHERE %4")
                                .arg(lineColumns(shape), shape.lineTable, lineJoins(shape),
                                     keyCondition(connection, document, "d.")));
    }
}

std::int64_t BareDocumentClaims::claim(const gl::accountposting::PostingDocument& document,
                                       std::optional<std::int64_t> voucherId)
{
    // Throws std::out_of_range for a table that was not among the kinds given to the constructor.
    Kind& kind = kinds_.at(document.table);
    values_.clear();
    if (voucherId)
        values_.emplace_back(static_cast<long long>(*voucherId));
    for (const QVariant& key : document.keyValues)
        values_.emplace_back(static_cast<long long>(key.toLongLong()));
    std::int64_t cells = (voucherId ? kind.marked : kind.readOnly)->read(values_);
    // The lines are read only after a successful claim, so 0 still means that the document was not
    // waiting.
    if (kind.lines && cells > 0) {
        // Drops the voucher id from the front and keeps the key: an id with two key values leaves
        // the last two. Without an id nothing is erased.
        values_.erase(values_.begin(), values_.end() - document.keyValues.size());
        cells += kind.lines->read(values_);
    }
    return cells;
}

}  // namespace bench
