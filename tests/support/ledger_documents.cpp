/*
 * Puts inventory documents into the database for tests, one line per call. Each method first has
 * `header` find or add the document's header, then inserts the line with the date that header
 * holds, works out its amount unless the caller gives it, and returns the new row's key. The
 * methods keep no state but the connection, so what earlier calls wrote is found by querying the
 * tables.
 */
#include "support/ledger_documents.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace testsupport {

namespace {

// Quantity × conversion × rate, rounded to four places: 3 × 12 × 1.25 gives 45. Halves go away
// from zero, so a negative quantity yields the exact negative of the positive one's amount.
Decimal lineAmount(Decimal qty, Decimal conver, Decimal rate)
{
    return Decimal::product({qty, conver, rate}, 4, Decimal::Rounding::HalfAwayFromZero);
}

}  // namespace

// Finds or adds a document's header and gives the date its lines must carry. The first call fixes
// that date: if document 5 was added for 1 January, a later line passed 3 January is still stored
// under 1 January, so header and lines agree.
QDate LedgerDocuments::header(const QString& table, const QString& locColumn, int loc, int docNo, QDate date,
                             const QString& extraColumn, int extra)
{
    // Without a location column the document number alone is the key, and `loc` is ignored here.
    // Table and column names are put into the text because SQL parameters can stand only for
    // values.
    const QString key = locColumn.isEmpty() ? QString("DocNo = ?") : QString("%1 = ? AND DocNo = ?").arg(locColumn);
    std::vector<db::Value> keyValues;
    if (!locColumn.isEmpty())
        keyValues.push_back(loc);
    keyValues.push_back(docNo);
    const QVariant stored = db::scalar(connection_, QString("SELECT DocDate FROM %1 WHERE %2").arg(table, key), keyValues);
    if (stored.isValid() && !stored.isNull())
        return stored.toDate();
    // Columns, marks and values grow in step; a column added to one must be added to the others at
    // the same position. SysDate starts as the document's date, such as 20240131, and the document
    // counts as posted.
    QString columns = "DocNo, DocDate, AuditUser, SysDate, Posted";
    QString marks = "?, ?, ?, ?, 1";
    std::vector<db::Value> values{docNo, date, "tester", date.toString("yyyyMMdd")};
    if (!locColumn.isEmpty()) {
        columns += ", " + locColumn;
        marks += ", ?";
        values.push_back(loc);
    }
    // The extra column is written only with a new header; a later line that passes another value
    // does not change it.
    if (!extraColumn.isEmpty()) {
        columns += ", " + extraColumn;
        marks += ", ?";
        values.push_back(extra);
    }
    db::execute(connection_, QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks), values);
    return date;
}

std::int64_t LedgerDocuments::receipt(int loc, int docNo, QDate date, const QString& item, Decimal qty,
                                      Decimal conver, Decimal rate, const QString& srNo)
{
    const QDate stored = header("ICRECH", "LocID", loc, docNo, date);
    db::Query insert(connection_, "INSERT INTO ICRECD (DocDate, DocNo, LocID, ItemID, Conver, Qty, Rate, Amount, SrNo)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.exec({stored, docNo, loc, item, conver, qty, rate, lineAmount(qty, conver, rate), srNo});
    return insert.lastInsertId();
}

std::int64_t LedgerDocuments::receiptAmount(int loc, int docNo, QDate date, const QString& item, Decimal qty,
                                            Decimal conver, Decimal rate, Decimal amount)
{
    const QDate stored = header("ICRECH", "LocID", loc, docNo, date);
    db::Query insert(connection_, "INSERT INTO ICRECD (DocDate, DocNo, LocID, ItemID, Conver, Qty, Rate, Amount, SrNo)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')");
    insert.exec({stored, docNo, loc, item, conver, qty, rate, amount});
    return insert.lastInsertId();
}

// The cost serves as the rate too, so Rate equals Cost and Amount equals CostAmt on the line.
std::int64_t LedgerDocuments::purchaseReturn(int loc, int docNo, QDate date, const QString& item, Decimal qty,
                                             Decimal conver, Decimal cost)
{
    const QDate stored = header("ICRETH", "LocID", loc, docNo, date);
    db::Query insert(connection_, "INSERT INTO ICRETD (DocDate, DocNo, LocID, ItemID, Conver, Qty, Rate, Amount, Cost, CostAmt, SrNo)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
    const Decimal amount = lineAmount(qty, conver, cost);
    insert.exec({stored, docNo, loc, item, conver, qty, cost, amount, cost, amount});
    return insert.lastInsertId();
}

std::int64_t LedgerDocuments::transfer(int fromLoc, int toLoc, int docNo, QDate date, const QString& item,
                                       Decimal qty, Decimal conver, Decimal cost, const QString& srNo)
{
    // Transfers are numbered per sending location. The receiving one is kept in the header alone,
    // so the document's first line decides it for all.
    const QDate stored = header("ICTRANH", "FromLocID", fromLoc, docNo, date, "ToLocID", toLoc);
    db::Query insert(connection_, "INSERT INTO ICTRAND (DocDate, DocNo, FromLocID, ItemID, Conver, Qty, Cost, Amount, SrNo)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.exec({stored, docNo, fromLoc, item, conver, qty, cost, lineAmount(qty, conver, cost), srNo});
    return insert.lastInsertId();
}

std::int64_t LedgerDocuments::consumption(int loc, int docNo, QDate date, const QString& item, Decimal qty,
                                          Decimal conver, Decimal cost, int consType)
{
    // Consumption numbers run across locations, so the location is passed as the extra column and
    // not as part of the key. The line has no location of its own: a second line for the same
    // number at another location joins the first one's header.
    const QDate stored = header("ICCNSH", {}, loc, docNo, date, "LocID", loc);
    // Sets the type for the whole document, earlier lines included; 0 leaves what the header
    // already has.
    if (consType != 0)
        db::execute(connection_, "UPDATE ICCNSH SET ConsType = ? WHERE DocNo = ?", {consType, docNo});
    db::Query insert(connection_, "INSERT INTO ICCNSD (DocDate, DocNo, ItemID, Conver, Qty, Cost, Amount, SrNo)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, '')");
    insert.exec({stored, docNo, item, conver, qty, cost, lineAmount(qty, conver, cost)});
    return insert.lastInsertId();
}

// Only the cost side is filled in; the selling rate and amount are stored as 0. A quantity of -2
// with conversion 1 and cost 10 gives a CostAmt of -20.
std::int64_t LedgerDocuments::sale(int loc, int docNo, QDate date, const QString& item, Decimal qty,
                                   Decimal conver, Decimal cost, const QString& srNo)
{
    const QDate stored = header("PSSALEH", "LocID", loc, docNo, date);
    db::Query insert(connection_, "INSERT INTO PSSALED (DocDate, DocNo, LocID, ItemID, conver, Qty, Rate, Amount, Cost, CostAmt, SrNo)"
                                  " VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)");
    insert.exec({stored, docNo, loc, item, conver, qty, cost, lineAmount(qty, conver, cost), srNo});
    return insert.lastInsertId();
}

// The amount comes from the caller, because whether the rate is per stock unit or per line unit
// depends on `transType`.
std::int64_t LedgerDocuments::assembly(int loc, int docNo, QDate date, int transType, const QString& item,
                                       Decimal qty, Decimal conver, Decimal rate, Decimal amount)
{
    const QDate stored = header("ICASMH", "LocID", loc, docNo, date);
    db::Query insert(connection_, "INSERT INTO ICASMD (DocDate, DocNo, LocID, ItemID, Conver, Qty, Rate, Amount, TransType, SrNo)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
    insert.exec({stored, docNo, loc, item, conver, qty, rate, amount, transType});
    return insert.lastInsertId();
}

// Changes each header in the table, not one document. Call it after adding the documents: a header
// added later gets its own date again.
void LedgerDocuments::setSysDate(const QString& headerTable, const QString& sysDate)
{
    db::execute(connection_, QString("UPDATE %1 SET SysDate = ?").arg(headerTable), {sysDate});
}

}  // namespace testsupport
