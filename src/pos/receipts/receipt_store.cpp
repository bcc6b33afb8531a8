/*
 * Writes receipts to the header table PSPYRECH and the line table PSPYRECD, with one transaction
 * for each public change. save and savePostDated check the document, work out the split into
 * principal and rent, then write header, lines and numbers. complete and remove go through
 * changeStored, which locks the row and judges the edit lock before it runs their step. Each path
 * spreads the customer's instalments again before it commits. A return before the commit leaves
 * the database as it was.
 */
#include "pos/receipts/receipt_store.h"

#include "database/clear_installments.h"
#include "database/document_number.h"
#include "database/document_store.h"
#include "database/row_stamps.h"
#include "pos/receipts/receipt_input_check.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDateTime>

#include <algorithm>

namespace pos {

namespace {

// Header table, line table and the column that numbers them; numbering, updates and deletion all
// take the names from here.
const database::DocumentTables kReceiptTables{QStringLiteral("PSPYRECH"), QStringLiteral("PSPYRECD"),
                                              QStringLiteral("RecID")};

// Receipt numbers run per location, so RecID alone does not identify a receipt.
db::Fields receiptKey(std::int64_t location, std::int64_t recId)
{
    return {{QStringLiteral("LocID"), static_cast<long long>(location)},
            {QStringLiteral("RecID"), static_cast<long long>(recId)}};
}

db::Fields locationScope(std::int64_t location)
{
    return {{QStringLiteral("LocID"), static_cast<long long>(location)}};
}

// MAX over no rows is NULL, which converts to 0, so a location's first number is 1; a highest of
// 41 gives 42. Nothing is reserved, so another user may take the number before the save. The
// column name goes into the SQL text because names cannot be bound; pass only fixed names.
std::int64_t highestPlusOne(db::Connection& connection, const char* column, std::int64_t location)
{
    const QVariant highest = db::scalar(connection, QString("SELECT MAX(%1) FROM PSPYRECH WHERE LocID = ?").arg(column),
                                        {static_cast<long long>(location)});
    return highest.toLongLong() + 1;
}

// Who pays, for which sale, on which day.
db::Fields customerColumns(const ReceiptDocument& receipt, const db::Value& docDate, std::int64_t docNo)
{
    // The date is a parameter because save passes the receipt's date and savePostDated the
    // cheque's day.
    return {{QStringLiteral("DocDate"), docDate},
            {QStringLiteral("CustLocID"), static_cast<long long>(receipt.custLocId)},
            {QStringLiteral("TypeID"), receipt.typeId},
            {QStringLiteral("CustID"), static_cast<long long>(receipt.custId)},
            {QStringLiteral("DocNo"), static_cast<long long>(docNo)}};
}

// A missing date and an invalid one both become an empty value.
db::Value optionalDate(const std::optional<QDate>& date)
{
    return date && date->isValid() ? db::Value(*date) : db::Value();
}

db::Value chequeDate(QDate date)
{
    return date.isValid() ? db::Value(date) : db::Value();
}

}  // namespace

// The connection is held by reference and must outlive the store.
ReceiptStore::ReceiptStore(db::Connection& connection, QString user, bool allowRefund)
    : connection_(connection), user_(std::move(user)), allowRefund_(allowRefund)
{
}

std::int64_t ReceiptStore::nextRecId(std::int64_t location)
{
    return highestPlusOne(connection_, "RecID", location);
}

std::int64_t ReceiptStore::nextComNo(std::int64_t location)
{
    return highestPlusOne(connection_, "ComNo", location);
}

// Needs an open transaction: the row lock has to last until the change commits, or the status
// judged here could be changed by someone else. The hire flag is looked up from the stored
// customer location and type, not taken from the screen.
std::optional<StoredReceipt> ReceiptStore::lockStored(std::int64_t location, std::int64_t recId)
{
    std::optional<StoredReceipt> stored = readStoredReceipt(connection_, location, recId, {.lock = true});
    if (stored)
        stored->hireSale = isHireType(connection_, stored->custLocId, stored->typeId);
    return stored;
}

// The callback gets the number and writes the whole row under it. The fields must not contain
// LocID or RecID, as the key is put in front of them.
std::int64_t ReceiptStore::insertHeader(std::int64_t location, const db::Fields& fields)
{
    return database::insertWithNextNumber(
        connection_, {kReceiptTables.header, kReceiptTables.numberColumn, locationScope(location)},
        [&](std::int64_t recId) {
            db::Fields row = receiptKey(location, recId);
            row.insert(row.end(), fields.begin(), fields.end());
            db::RowWriter(connection_, kReceiptTables.header).insert(row);
        });
}

// Uses the same numbering as a new header, but the callback updates the existing row. ComNo thus
// counts per location, independently of RecID.
void ReceiptStore::giveCompletionNumber(std::int64_t location, std::int64_t recId)
{
    database::insertWithNextNumber(connection_, {kReceiptTables.header, QStringLiteral("ComNo"), locationScope(location)},
                                   [&](std::int64_t comNo) {
                                       db::RowWriter(connection_, kReceiptTables.header)
                                           .update({{QStringLiteral("ComNo"), static_cast<long long>(comNo)}},
                                                   receiptKey(location, recId));
                                   });
}

// Lines of amount zero are skipped; negative ones, as in a refund, are written.
void ReceiptStore::insertLines(std::int64_t location, std::int64_t recId, const std::vector<PaymentLine>& lines)
{
    db::Query insert(connection_,
                     "INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Descp, PDCDate, Amount) VALUES (?, ?, ?, ?, ?, ?)");
    for (const PaymentLine& line : lines)
        if (!line.amount.isZero())
            insert.exec({static_cast<long long>(location), static_cast<long long>(recId),
                         static_cast<long long>(line.payModeId()), line.storedNumber(), chequeDate(line.chequeDay()),
                         line.amount});
}

// Fills only what the hire lookup and the instalment spread need; status, ComNo and the voucher
// link keep their defaults.
StoredReceipt ReceiptStore::asWritten(const ReceiptDocument& receipt)
{
    StoredReceipt written;
    written.locId = receipt.locId;
    written.custLocId = receipt.custLocId;
    written.typeId = receipt.typeId;
    written.custId = receipt.custId;
    written.docNo = receipt.docNo;
    written.hireSale = isHireType(connection_, receipt.custLocId, receipt.typeId);
    return written;
}

// Does nothing for a receipt that pays no instalments. Callers run it after the header has changed
// and before the commit.
void ReceiptStore::respread(const StoredReceipt& receipt)
{
    if (receipt.paysInstalments())
        database::ClearInstallments(connection_, receipt.custLocId, receipt.custId);
}

std::pair<ReceiptOutcome, std::int64_t> ReceiptStore::save(const ReceiptDocument& receipt)
{
    db::Transaction transaction(connection_);
    refuseBadReceipt(connection_, receipt, allowRefund_);
    StoredReceipt written = asWritten(receipt);
    std::optional<StoredReceipt> before;
    if (receipt.recId != 0) {
        before = lockStored(receipt.locId, receipt.recId);
        // Only free receipts are edited here: one with a sale number is reported as not found,
        // just like a missing one.
        if (!before || before->docNo != 0)
            return {ReceiptOutcome::NotFound, 0};
        if (receiptLocked(before->status, user_))
            return {ReceiptOutcome::Locked, 0};
        // The sale number comes from the row, which is 0 at this point, whatever the document
        // holds.
        written.docNo = before->docNo;
    }

    const bool hire = written.hireSale;
    const core::Decimal received = receipt.received();
    // Charges come off before the split: 5,000 received with 200 surcharge and 100 services leaves
    // 4,700 for principal and rent.
    const core::Decimal principalPart = received - receipt.surcharge - receipt.serviceCharges;
    // A copy, since an edit corrects it: with 12,000 paid before, 3,000 of it by this receipt, the
    // split starts from 9,000. The result never drops below zero.
    PrincipalShare share = receipt.share;
    // The instalments read on the screen have this receipt's earlier money
    // in them already; its split follows what was paid before it.
    if (before && before->paysInstalments())
        share.paidBefore = std::max(core::Decimal(), share.paidBefore - before->planCredit());
    const core::Decimal none;
    db::Fields header = customerColumns(receipt, receipt.docDate, written.docNo);
    header.insert(header.end(), {
        {QStringLiteral("DueAmt"), receipt.dueAmt},
        {QStringLiteral("PrAmt"), hire ? share.principalOf(principalPart) : none},
        {QStringLiteral("RtAmt"), hire ? share.rentOf(principalPart) : none},
        {QStringLiteral("SurchAmt"), hire ? receipt.surcharge : none},
        {QStringLiteral("ServiceChrgs"), hire ? receipt.serviceCharges : none},
        {QStringLiteral("Disc"), hire ? receipt.discount : none},
        {QStringLiteral("DeffAmt"), hire ? receipt.deferred : none},
    });
    // Other types get zero amounts above, but their DeffDate column is not written at all.
    if (hire)
        header.emplace_back(QStringLiteral("DeffDate"), optionalDate(receipt.deferredUntil));
    // An edit also sets the receipt back to open under the current user and time. ComNo is not in
    // the list, so a number already given is kept.
    header.insert(header.end(), {
        {QStringLiteral("TotalAmt"), received},
        {QStringLiteral("PDC"), receipt.postDated ? 1 : 0},
        {QStringLiteral("Status"), 0},
        {QStringLiteral("Posted"), 0},
        {QStringLiteral("OpenUser"), user_},
        {QStringLiteral("OpenDate"), QDateTime::currentDateTime()},
    });
    header = database::stamped(connection_, header, {QStringLiteral("SysDate"), QStringLiteral("DbID"),
                                                     QStringLiteral("AuditUser"), {}},
                               user_);

    std::int64_t recId = receipt.recId;
    if (before) {
        // The voucher link comes from the row as locked, and the old lines go before the new ones
        // are inserted.
        database::deleteLinkedVoucher(connection_, before->linkDetId);
        db::execute(connection_, "DELETE FROM PSPYRECD WHERE LocID = ? AND RecID = ?",
                    {static_cast<long long>(receipt.locId), static_cast<long long>(recId)});
        db::RowWriter(connection_, kReceiptTables.header).update(header, receiptKey(receipt.locId, recId));
        // The earlier customer is spread first, since the edit may have moved the money to someone
        // else.
        respread(*before);
    } else {
        recId = insertHeader(receipt.locId, header);
    }
    insertLines(receipt.locId, recId, receipt.lines.lines());
    // Spreads the new customer unless the call above has done so. Moving a receipt from customer 7
    // to 9 spreads both; a plain change of amount spreads once.
    if (!before || !before->paysInstalments() || before->custLocId != written.custLocId
        || before->custId != written.custId)
        respread(written);
    transaction.commit();
    return {ReceiptOutcome::Done, recId};
}

// Writes new receipts only; the document's recId is not used. One failing cheque undoes them all,
// as the commit comes after the loop.
std::vector<std::int64_t> ReceiptStore::savePostDated(const ReceiptDocument& receipt)
{
    db::Transaction transaction(connection_);
    refuseBadReceipt(connection_, receipt, allowRefund_);
    const StoredReceipt written = asWritten(receipt);
    const core::Decimal none;
    PrincipalShare share = receipt.share;
    std::vector<std::int64_t> numbers;
    for (const PaymentLine& line : receipt.lines.lines()) {
        if (line.amount.isZero())
            continue;
        // One time for both stamps, so opening and completion agree exactly.
        const QDateTime now = QDateTime::currentDateTime();
        db::Fields header = customerColumns(receipt, chequeDate(line.chequeDay()), receipt.docNo);
        // Charges are zero here, so the cheque's full amount is split and also forms TotalAmt.
        header.insert(header.end(), {
                {QStringLiteral("DueAmt"), none},
                {QStringLiteral("PrAmt"), written.hireSale ? share.principalOf(line.amount) : none},
                {QStringLiteral("RtAmt"), written.hireSale ? share.rentOf(line.amount) : none},
                {QStringLiteral("SurchAmt"), none},
                {QStringLiteral("ServiceChrgs"), none},
                {QStringLiteral("Disc"), none},
                {QStringLiteral("DeffAmt"), none},
                {QStringLiteral("TotalAmt"), line.amount},
                {QStringLiteral("PDC"), 1},
                {QStringLiteral("Status"), 1},
                {QStringLiteral("Posted"), 0},
                {QStringLiteral("OpenUser"), user_},
                {QStringLiteral("OpenDate"), now},
                {QStringLiteral("CmpUser"), user_},
                {QStringLiteral("CmpDate"), now},
            });
        header = database::stamped(connection_, header,
                                   {QStringLiteral("SysDate"), QStringLiteral("DbID"), QStringLiteral("AuditUser"), {}},
                                   user_);
        // Moved on only after this cheque's own split is in the header. With cheques of 4,000 and
        // 6,000, the second is split from where the first left off.
        share = share.after(line.amount);
        const std::int64_t recId = insertHeader(receipt.locId, header);
        giveCompletionNumber(receipt.locId, recId);
        insertLines(receipt.locId, recId, {line});
        numbers.push_back(recId);
    }
    // One spread covers all the cheques, as they share a customer.
    respread(written);
    transaction.commit();
    return numbers;
}

// The callback and the spread both use the receipt as read before the change; after a deletion
// there would be no row left to tell whose instalments to spread. A locked receipt is returned
// with its data, a missing one with an empty record.
ReceiptChange ReceiptStore::changeStored(std::int64_t location, std::int64_t recId,
                                        const std::function<void(const StoredReceipt&)>& change)
{
    db::Transaction transaction(connection_);
    const std::optional<StoredReceipt> stored = lockStored(location, recId);
    if (!stored)
        return {ReceiptOutcome::NotFound, {}};
    if (receiptLocked(stored->status, user_))
        return {ReceiptOutcome::Locked, *stored};
    change(*stored);
    respread(*stored);
    transaction.commit();
    return {ReceiptOutcome::Done, *stored};
}

ReceiptChange ReceiptStore::complete(std::int64_t location, std::int64_t recId)
{
    return changeStored(location, recId, [&](const StoredReceipt& stored) {
        db::RowWriter(connection_, kReceiptTables.header)
            .update(database::stamped(connection_, {{QStringLiteral("Status"), 1},
                                                    {QStringLiteral("CmpUser"), user_},
                                                    {QStringLiteral("CmpDate"), QDateTime::currentDateTime()},
                                                    {QStringLiteral("Posted"), 0}}),
                    receiptKey(location, recId));
        // A receipt completed before keeps its number. The check reads the earlier state, and so
        // does the returned receipt: a ComNo given here is not in it and has to be read again.
        if (stored.comNo == 0 && !stored.totalAmt.isZero())
            giveCompletionNumber(location, recId);
    });
}

ReceiptChange ReceiptStore::remove(std::int64_t location, std::int64_t recId)
{
    // The deletion joins the transaction already open in changeStored, which then spreads the
    // instalments without this receipt.
    return changeStored(location, recId, [&](const StoredReceipt&) {
        database::deleteDocumentWithin(connection_, kReceiptTables, {locationScope(location), recId});
    });
}

}  // namespace pos
