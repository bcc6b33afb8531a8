#pragma once

#include "database/document_number.h"
#include "database/voucher_ids.h"
#include "platform/db/row_writer.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// Where voucher numbers count: a book, its configuration (0 for none), a
// month 1 to 12 and a year.
struct VoucherPeriod {
    QString bookId;
    std::int32_t configId = 0;
    int month = 0;
    int year = 0;
};

// The highest DocNo of GLTRH in the period, over the vouchers of every
// database id; nothing when the period has none. A failed read throws, so
// no caller ever numbers from 0 by mistake.
std::optional<std::int64_t> sp_GLNewDocNo(db::Connection& connection, const QString& bookId, std::int32_t configId,
                                          int month, int year);

// The number the next voucher of the period gets: the highest plus one, 1
// for the first. What a screen shows before the save; throws as above.
std::int64_t nextVoucherNo(db::Connection& connection, const VoucherPeriod& period);

// Writes a new voucher header under the next free number of its period,
// inside the caller's transaction: insert(number) writes the row, or a run
// of headers numbered number, number + 1, … (the unique index GLTRHNumber
// stops a number taken meanwhile elsewhere, and the run is tried again
// from the next). Returns the number written; throws as
// insertWithNextNumber does.
std::int64_t insertVoucherWithNextNumber(db::Connection& connection, const VoucherPeriod& period,
                                         const std::function<void(std::int64_t)>& insert);
// The same for a header of `fields` (DocNo left out), the number taken by
// the insert itself (insertRowWithNextNumber).
std::int64_t insertVoucherRowWithNextNumber(db::Connection& connection, const VoucherPeriod& period,
                                            const db::Fields& fields, ScopeLock lock = ScopeLock::Take);
// The key of the period's numbering lock (numberScopeLockKey).
std::int64_t voucherNumberLockKey(db::Connection& connection, const VoucherPeriod& period);
// The ids of a new header of the period and its `lines` (takeNewVoucherIds),
// the period's numbering lock taken by the same statement where it can be
// (PostgreSQL); then the header under its number, the lock taken there
// unless the ids' statement already holds it; `along` as
// insertRowWithNextNumber takes it.
NewVoucherIds takeNewVoucherIds(db::Connection& connection, const VoucherPeriod& period, int lines);
std::int64_t insertVoucherRowWithNextNumber(db::Connection& connection, const VoucherPeriod& period,
                                            const db::Fields& fields, const NewVoucherIds& ids,
                                            const WrittenWithNumber* along = nullptr);

}  // namespace database
