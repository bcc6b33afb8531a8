/*
 * Numbers vouchers in GLTRH, one count for each BookID, ConfigID, DocMonth and year of DocDate.
 * The inserting functions describe that count through voucherScope and leave the numbering to
 * document_number, while sp_GLNewDocNo reads the highest number with its own query. On PostgreSQL
 * a save can call takeNewVoucherIds first, passing the scope's lock key along, and then insert
 * with the ids it got back in the same transaction.
 */
#include "database/gl_new_doc_no.h"

#include "database/document_number.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <optional>

namespace database {

namespace {

// The year is worked out from DocDate, so it goes among the expressions, not the plain columns.
// These conditions match those of sp_GLNewDocNo; if they drifted apart, the number shown and the
// number saved would come from different counts.
NumberScope voucherScope(db::Connection& connection, const VoucherPeriod& period)
{
    return {"GLTRH",
            "DocNo",
            {{"BookID", period.bookId}, {"ConfigID", period.configId}, {"DocMonth", period.month}},
            {{connection.dialect().yearOf("DocDate"), period.year}}};
}

}  // namespace

std::optional<std::int64_t> sp_GLNewDocNo(db::Connection& connection, const QString& bookId, std::int32_t configId,
                                          int month, int year)
{
    const QVariant highest =
        db::scalarPrepared(connection,
                           "SELECT MAX(DocNo) AS MaxID FROM GLTRH WHERE BookID = ? AND ConfigID = ?"
                           " AND DocMonth = ? AND " +
                               connection.dialect().yearOf("DocDate") + " = ?",
                           {bookId, configId, month, year});
    // MAX over no rows still returns a row, holding null: the period has no voucher yet.
    if (highest.isNull())
        return std::nullopt;
    return highest.toLongLong();
}

std::int64_t nextVoucherNo(db::Connection& connection, const VoucherPeriod& period)
{
    // An empty period gives 0 + 1 = 1, a highest number of 41 gives 42. Nothing is reserved, so
    // another save may take the number first.
    return sp_GLNewDocNo(connection, period.bookId, period.configId, period.month, period.year).value_or(0) + 1;
}

std::int64_t insertVoucherWithNextNumber(db::Connection& connection, const VoucherPeriod& period,
                                         const std::function<void(std::int64_t)>& insert)
{
    return insertWithNextNumber(connection, voucherScope(connection, period), insert);
}

std::int64_t insertVoucherRowWithNextNumber(db::Connection& connection, const VoucherPeriod& period,
                                            const db::Fields& fields, ScopeLock lock)
{
    // The 1 is the lowest number to give, spelled out only to reach the lock argument.
    return insertRowWithNextNumber(connection, voucherScope(connection, period), fields, 1, lock);
}

std::int64_t voucherNumberLockKey(db::Connection& connection, const VoucherPeriod& period)
{
    // Vouchers are mostly numbered one after another in one period: the
    // last period's key is kept rather than hashed again.
    struct KnownKey {
        db::Backend backend;
        VoucherPeriod period;
        std::int64_t key;
    };
    // One remembered key per thread, so no locking is needed around it.
    thread_local std::optional<KnownKey> last;
    // The backend is compared too because the scope contains the dialect's own year expression, so
    // the same period may have another key there.
    if (!last || last->backend != connection.backend() || last->period.bookId != period.bookId ||
        last->period.configId != period.configId || last->period.month != period.month ||
        last->period.year != period.year)
        last = KnownKey{connection.backend(), period, numberScopeLockKey(voucherScope(connection, period))};
    return last->key;
}

NewVoucherIds takeNewVoucherIds(db::Connection& connection, const VoucherPeriod& period, int lines)
{
    // The key is for PostgreSQL's advisory lock; other backends get none.
    return takeNewVoucherIds(connection, lines,
                             connection.backend() == db::Backend::PostgreSQL
                                 ? std::optional(voucherNumberLockKey(connection, period))
                                 : std::nullopt);
}

std::int64_t insertVoucherRowWithNextNumber(db::Connection& connection, const VoucherPeriod& period,
                                            const db::Fields& fields, const NewVoucherIds& ids,
                                            const WrittenWithNumber* along)
{
    // Only ids.locked is read here, so that the lock is not taken twice; the ids themselves are
    // not added to `fields`.
    return insertRowWithNextNumber(connection, voucherScope(connection, period), fields, 1,
                                   ids.locked ? ScopeLock::Held : ScopeLock::Take, along);
}

}  // namespace database
