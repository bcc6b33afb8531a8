/*
 * Reads, checks and writes payment promises in PSCUSP through static methods that keep no state
 * between calls. They meet in save, which runs the entry check, both locations, the type and the
 * customer in that order, then inserts or updates in one transaction. The type has to pass before
 * the customer, because checkType supplies the control account customerName searches under. The
 * checks return their refusals as text, or as no value, and save turns them into core::Error.
 */
#include "shell/forms/promises/promise_store.h"

#include "core/error.h"
#include "database/document_number.h"
#include "database/input_checks.h"
#include "database/row_stamps.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace shell::forms {

namespace {

// LocID and DocID are left out because they are the key: save adds them to the row it inserts and
// uses them as the condition of an update. The description is cut to 255 characters, the limit of
// the entry box as well.
db::Fields promiseFields(const Promise& promise)
{
    return {{QStringLiteral("docdate"), promise.docDate},       {QStringLiteral("CustLocID"), promise.customerLocId},
            {QStringLiteral("TypeID"), promise.typeId},          {QStringLiteral("CustID"), promise.customerId},
            {QStringLiteral("DueBal"), promise.dueBalance},      {QStringLiteral("PromDate"), promise.promiseDate},
            {QStringLiteral("Descp"), promise.description.left(255)}};
}

}  // namespace

// Only a forecast, for display and for the entry check: save takes the number it stores from
// insertWithNextNumber, so the two can differ. Location 0 stands for none and gives 0 without a
// query.
std::int32_t PromiseStore::nextDocId(db::Connection& connection, std::int32_t locId)
{
    if (locId == 0)
        return 0;
    return static_cast<std::int32_t>(
        database::nextNumber(connection, {QStringLiteral("PSCUSP"), QStringLiteral("DocID"), {{QStringLiteral("LocID"), locId}}}));
}

std::optional<QString> PromiseStore::locationName(db::Connection& connection, std::int32_t locId)
{
    const QVariant name = db::scalar(connection, QStringLiteral("SELECT LocName FROM ICLOC WHERE LocID = ?"), {locId});
    if (!name.isValid())
        return std::nullopt;
    return name.toString();
}

// The check ends at the first step that fails. For an unknown type typeName carries the refusal
// text, so the window can show it beside the type. PromiseWindow compares these texts, so a change
// of wording has to be made there too.
PromiseTypeCheck PromiseStore::checkType(db::Connection& connection, std::int32_t customerLocId, const QString& typeId)
{
    PromiseTypeCheck check;
    const QVariant name = db::scalar(connection, QStringLiteral("SELECT Descp FROM ICTRTYP WHERE TypeID = ?"), {typeId});
    if (!name.isValid()) {
        check.typeName = QStringLiteral("Transaction Type not found.");
        check.refusal = check.typeName;
        return check;
    }
    check.typeName = name.toString();
    const QVariant account = db::scalar(connection, QStringLiteral("SELECT AccountID FROM PSCOLL WHERE LocID = ? AND TypeID = ?"),
                                        {customerLocId, typeId});
    if (!account.isValid()) {
        check.refusal = QStringLiteral("Transaction type must exist in collection types setup for [%1] location.").arg(customerLocId);
        return check;
    }
    // The account is handed back even when one of the next two checks refuses it. A blank account,
    // or the bare mask with nothing filled in, counts as not configured.
    check.controlAccount = account.toString();
    if (check.controlAccount.trimmed().isEmpty() || check.controlAccount == QLatin1String("__-___-____")) {
        check.refusal = QStringLiteral("Account code is not configured in collection types.");
        return check;
    }
    if (!db::scalar(connection, QStringLiteral("SELECT 1 FROM GLAMFSL WHERE AccountID = ?"), {check.controlAccount}).isValid())
        check.refusal = QStringLiteral("The configured account has no sub ledgers.");
    return check;
}

std::optional<QString> PromiseStore::customerName(db::Connection& connection, const QString& controlAccount,
                                                  std::int32_t customerId)
{
    db::Query query(connection, QStringLiteral("SELECT OldSL, SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?"));
    query.exec({controlAccount, customerId});
    if (!query.next())
        return std::nullopt;
    // Only the first part is trimmed: "A12 " and "Main" give "A12-Main". Both are read before
    // readToEnd moves on from the row.
    const QString name = query.text(QStringLiteral("OldSL")).trimmed() + QLatin1Char('-') + query.text(QStringLiteral("SubAccName"));
    query.readToEnd();
    return name;
}

QString PromiseStore::entryRefusal(const Promise& promise)
{
    if (promise.locId == 0 || promise.docId == 0 || promise.customerLocId == 0 || promise.typeId.isEmpty() ||
        promise.customerId == 0 || promise.dueBalance.isZero() || promise.description.isEmpty())
        return QStringLiteral("Incomplete entry.");
    // The promise date has to be later than the document date: with a document of 10 March, 10
    // March is refused and 11 March passes.
    if (!promise.docDate.isValid() || !promise.promiseDate.isValid() || promise.promiseDate <= promise.docDate)
        return QStringLiteral("Invalid promise date.");
    return {};
}

std::optional<Promise> PromiseStore::load(db::Connection& connection, std::int32_t locId, std::int32_t docId)
{
    db::Query query(connection, QStringLiteral("SELECT * FROM PSCUSP WHERE LocID = ? AND DocID = ?"));
    query.exec({locId, docId});
    if (!query.next())
        return std::nullopt;
    // The values follow the order of Promise's members, so a member added or moved there needs the
    // same change here.
    Promise promise{locId,
                    docId,
                    query.date(QStringLiteral("docdate")),
                    static_cast<std::int32_t>(query.integer(QStringLiteral("CustLocID"))),
                    query.text(QStringLiteral("TypeID")),
                    static_cast<std::int32_t>(query.integer(QStringLiteral("CustID"))),
                    query.decimal(QStringLiteral("DueBal")),
                    query.date(QStringLiteral("PromDate")),
                    query.text(QStringLiteral("Descp"))};
    query.readToEnd();
    return promise;
}

std::int32_t PromiseStore::save(db::Connection& connection, const Promise& promise, bool adding)
{
    // The copy serves entryRefusal, which refuses a document number of 0: a new promise may come
    // without one, and the forecast fills the gap. What is written comes from the promise as
    // passed in.
    Promise checked = promise;
    if (adding && checked.docId == 0)
        checked.docId = nextDocId(connection, checked.locId);
    if (const QString refusal = entryRefusal(checked); !refusal.isEmpty())
        throw core::Error(refusal);
    database::refuseInvalidDate(promise.docDate, QStringLiteral("Document date"));
    database::refuseInvalidDate(promise.promiseDate, QStringLiteral("Promise date"));
    database::refuseOutOfRange(promise.dueBalance, QStringLiteral("Due balance"));
    if (!locationName(connection, promise.locId) || !locationName(connection, promise.customerLocId))
        throw core::Error(QStringLiteral("Location ID Not found."));
    const PromiseTypeCheck type = checkType(connection, promise.customerLocId, promise.typeId);
    if (!type.refusal.isEmpty())
        throw core::Error(type.refusal);
    if (!customerName(connection, type.controlAccount, promise.customerId))
        throw core::Error(QStringLiteral("Customer code not found."));
    db::Transaction transaction(connection);
    const db::Fields fields = database::stamped(connection, promiseFields(promise));
    std::int32_t number = promise.docId;
    if (adding) {
        // The lambda is given the number to use and puts both key columns ahead of the shared
        // fields. The number returned is the one from the insert, not the one the promise carried.
        number = static_cast<std::int32_t>(database::insertWithNextNumber(
            connection, {QStringLiteral("PSCUSP"), QStringLiteral("DocID"), {{QStringLiteral("LocID"), promise.locId}}},
            [&](std::int64_t docId) {
                db::Fields row{{QStringLiteral("LocID"), promise.locId}, {QStringLiteral("DocID"), static_cast<long long>(docId)}};
                row.insert(row.end(), fields.begin(), fields.end());
                db::RowWriter(connection, QStringLiteral("PSCUSP")).insert(row);
            }));
    } else if (db::RowWriter(connection, QStringLiteral("PSCUSP"))
                   .update(fields, {{QStringLiteral("LocID"), promise.locId}, {QStringLiteral("DocID"), promise.docId}}) != 1) {
        // Thrown before the commit when the update did not hit exactly one row. PromiseWindow
        // recognises this text.
        throw core::Error(QStringLiteral("Error found while saving promise."));
    }
    transaction.commit();
    return number;
}

// Whether a row matched is not reported to the caller.
void PromiseStore::remove(db::Connection& connection, std::int32_t locId, std::int32_t docId)
{
    db::Transaction transaction(connection);
    db::execute(connection, QStringLiteral("DELETE FROM PSCUSP WHERE LocID = ? AND DocID = ?"), {locId, docId});
    transaction.commit();
}

}  // namespace shell::forms
