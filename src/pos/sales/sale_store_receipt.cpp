/*
 * Reads, locks, deletes and writes the PSPYRECH receipt that goes with a sale, together with its
 * PSPYRECD payment lines. The edit lock rests on one read, done plainly for a question and with a
 * row lock inside a save or deletion. The column list, the join and the row reader form a set for
 * statements that fetch the receipt along with the sale. Writing only inserts, so a replaced
 * receipt has to be removed with deleteSaleReceipt first; its old RecID and ComNo then travel in
 * NewSaleReceipt::replaced and are used again.
 */
#include "pos/sales/sale_store_receipt.h"

#include "core/error.h"
#include "database/document_number.h"
#include "database/document_store.h"
#include "database/row_stamps.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"

#include <QDateTime>

namespace pos {

namespace {

// An invalid QDate, such as a default-constructed one, is stored as null and not as some
// substitute day.
db::Value dateOrNull(const QDate& date)
{
    return date.isValid() ? db::Value(date) : db::Value();
}

void writeSaleReceiptLines(db::Connection& connection, int locId, std::int64_t recId, const PaymentLines& lines)
{
    db::Query& insert = connection.prepared(QStringLiteral("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Descp,"
                                                           " PDCDate, Amount) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const PaymentLine& line : lines.lines())
        insert.exec({locId, static_cast<long long>(recId), static_cast<long long>(line.payModeId()), line.storedNumber(),
                     dateOrNull(line.chequeDay()), line.amount});
}

// Builds the columns that don't depend on numbering. RecID, ComNo and LocID are missing on
// purpose: writeSaleReceipt adds them once it knows which numbers the row gets.
db::Fields saleReceiptFields(const NewSaleReceipt& receipt)
{
    // The clock is read once, so a receipt completed at once carries the same moment in OpenDate
    // and CmpDate.
    const QDateTime now = QDateTime::currentDateTime();
    db::Fields fields{
        {"DocNo", static_cast<long long>(receipt.docNo)},
        {"DocDate", dateOrNull(receipt.docDate)},
        {"CustLocID", receipt.locId},
        {"TypeID", receipt.typeId},
        {"CustID", static_cast<long long>(receipt.customerId)},
        {"DueAmt", core::Decimal()},
        {"PrAmt", core::Decimal()},
        {"RtAmt", core::Decimal()},
        {"SurchAmt", core::Decimal()},
        {"ServiceChrgs", core::Decimal()},
        {"Disc", core::Decimal()},
        {"DeffAmt", core::Decimal()},
        {"DeffDate", db::Value()},
        {"TotalAmt", receipt.amount},
        {"Narr", receipt.narration},
        {"PDC", receipt.postDated ? 1 : 0},
        {"Status", receipt.completeAtOnce ? 1 : 0},
        {"OpenUser", receipt.user},
        {"OpenDate", now},
        {"Location", receipt.locId},
        {"Posted", 0},
    };
    // For a receipt left open, CmpUser and CmpDate are not named in the insert at all.
    if (receipt.completeAtOnce) {
        fields.emplace_back("CmpUser", receipt.user);
        fields.emplace_back("CmpDate", now);
    }
    return fields;
}

// Takes the first row in RecID order, which makes the lowest number the sale's receipt. `rowLock`
// is appended to the end of the statement; an empty text makes it a plain read.
std::optional<SaleReceipt> readSaleReceipt(db::Connection& connection, int locId, std::int64_t docNo,
                                           const QString& rowLock)
{
    db::Query& query = connection.prepared("SELECT " + saleReceiptColumns() + " FROM PSPYRECH r"
                                           " WHERE r.LocID = ? AND r.DocNo = ? ORDER BY r.RecID" + rowLock);
    query.exec({locId, static_cast<long long>(docNo)});
    if (!query.next())
        return std::nullopt;
    // The values are copied out before readToEnd moves the query past this row.
    const std::optional<SaleReceipt> receipt = saleReceiptOf(query, 0);
    query.readToEnd();
    return receipt;
}

}  // namespace

QString saleReceiptColumns()
{
    return QStringLiteral("r.RecID, r.ComNo, r.LinkDetID, r.Status");
}

// The left join keeps sales without a receipt, with null in the `r` columns, and the MIN subquery
// keeps a sale with several receipts to one row: with RecIDs 12 and 40 it joins 12.
QString saleReceiptJoin()
{
    return QStringLiteral(" LEFT JOIN PSPYRECH r ON r.LocID = h.LocID AND r.RecID ="
                          " (SELECT MIN(p.RecID) FROM PSPYRECH p WHERE p.LocID = h.LocID AND p.DocNo = h.DocNo)");
}

// Reads by position from `first`, so the order must stay that of saleReceiptColumns: RecID, ComNo,
// LinkDetID, Status. A null RecID means the join matched nothing.
std::optional<SaleReceipt> saleReceiptOf(const db::Query& row, int first)
{
    if (row.isNull(first))
        return std::nullopt;
    return SaleReceipt{row.integer(first), row.integer(first + 1), row.integer(first + 2),
                       !row.isNull(first + 3) && row.integer(first + 3) == 0};
}

// The user name is compared exactly, case included: "admin" does not pass.
bool saleIsEditable(const std::optional<SaleReceipt>& receipt, const QString& user)
{
    return !receipt || receipt->open || user == QLatin1String("ADMIN");
}

std::optional<SaleReceipt> findSaleReceipt(db::Connection& connection, int locId, std::int64_t docNo)
{
    return readSaleReceipt(connection, locId, docNo, QString());
}

bool saleIsEditable(db::Connection& connection, int locId, std::int64_t docNo, const QString& user)
{
    return saleIsEditable(findSaleReceipt(connection, locId, docNo), user);
}

// Belongs inside the caller's transaction, which holds the row lock until it ends. A sale without
// a receipt passes, as in saleIsEditable.
void refuseWhenSaleLocked(db::Connection& connection, int locId, std::int64_t docNo, const QString& user)
{
    // Locked, so a completion committed while this transaction runs is waited
    // for and read, not rewritten as open or deleted after it.
    const auto receipt = readSaleReceipt(connection, locId, docNo, connection.dialect().forUpdate());
    if (!saleIsEditable(receipt, user))
        throw core::Error(QStringLiteral("The payment receipt of sale %1 has been completed since the sale was"
                                         " opened; the sale is kept as it was.")
                              .arg(docNo));
}

void deleteSaleReceipt(db::Connection& connection, int locId, const SaleReceipt& receipt)
{
    database::deleteLinkedVoucher(connection, receipt.linkDetId);
    // The payment lines go before the header they belong to; both are found by location and RecID.
    for (const char* table : {"PSPYRECD", "PSPYRECH"})
        db::execute(connection, QStringLiteral("DELETE FROM %1 WHERE LocID = ? AND RecID = ?").arg(table),
                    {locId, static_cast<long long>(receipt.recId)});
}

// Settles the RecID in one of three ways: the replaced receipt's own, the next one taken within a
// single insert for an open receipt, or the next one with a completion number drawn inside it. The
// payment lines follow, since they need the RecID.
std::int64_t writeSaleReceipt(db::Connection& connection, const NewSaleReceipt& receipt)
{
    // Stamped with the saving user as the receipt screen stamps its own, so
    // the voucher posting makes of it names him.
    const db::Fields fields = database::stamped(
        connection, saleReceiptFields(receipt),
        {QStringLiteral("SysDate"), QStringLiteral("DbID"), QStringLiteral("AuditUser"), {}}, receipt.user);
    const db::Fields scope{{"LocID", receipt.locId}};
    // Zero stands for no number to keep: either nothing is replaced or the replaced receipt had no
    // completion number.
    const std::int64_t keptComNo = receipt.replaced ? receipt.replaced->comNo : 0;
    const auto insertReceipt = [&](std::int64_t recId, std::int64_t comNo) {
        db::Fields row{{"RecID", static_cast<long long>(recId)}, {"LocID", receipt.locId}};
        if (comNo != 0)
            row.emplace_back("ComNo", static_cast<long long>(comNo));
        row.insert(row.end(), fields.begin(), fields.end());
        db::RowWriter(connection, "PSPYRECH").insert(row);
    };
    // Draws a new ComNo only for a receipt completed now with none to keep. A kept 57 is written
    // again as 57, and an open receipt without one is inserted with no ComNo.
    const auto insertNumbered = [&](std::int64_t recId) {
        if (receipt.completeAtOnce && keptComNo == 0)
            database::insertWithNextNumber(connection, {"PSPYRECH", "ComNo", scope},
                                           [&](std::int64_t comNo) { insertReceipt(recId, comNo); });
        else
            insertReceipt(recId, keptComNo);
    };
    std::int64_t recId = 0;
    if (receipt.replaced) {
        recId = receipt.replaced->recId;
        insertNumbered(recId);
    } else if (!receipt.completeAtOnce) {
        // Numbered inside its own insert: one round trip, not a read of the
        // highest number and a savepoint around the insert.
        db::Fields row{{"LocID", receipt.locId}};
        row.insert(row.end(), fields.begin(), fields.end());
        recId = database::insertRowWithNextNumber(connection, {"PSPYRECH", "RecID", scope}, row);
    } else {
        // Two numberings are nested here: the outer call supplies the RecID to insertNumbered,
        // which may in turn draw the ComNo before the row is inserted with both.
        recId = database::insertWithNextNumber(connection, {"PSPYRECH", "RecID", scope}, insertNumbered);
    }
    // A null `lines` writes the header alone.
    if (receipt.lines)
        writeSaleReceiptLines(connection, receipt.locId, recId, *receipt.lines);
    return recId;
}

}  // namespace pos
