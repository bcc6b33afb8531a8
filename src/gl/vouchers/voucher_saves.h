#pragma once

#include "gl/vouchers/defined_book_store.h"
#include "gl/vouchers/voucher_checks.h"
#include "gl/vouchers/voucher_store.h"

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace gl {

// A journal voucher as its screen holds it at Save.
struct JournalEntry {
    QString bookId;
    bool configShown = false;
    VoucherHeaderBoxes header;
    QString user;
    std::vector<VoucherLine> lines;
    // Editing mode changes the loaded voucher (detId) and never adds one.
    bool editing = false;
    std::int64_t detId = 0;
    bool allowPostedEdit = false;
};

// A defined-book voucher as its screen holds it at Save.
struct DefinedBookEntry {
    QString bookId;
    std::optional<BookConfiguration> configuration;
    std::int16_t normalEntry = 2;  // as the screen holds it
    VoucherHeaderBoxes header;
    QString user;
    QString narration;
    std::vector<VoucherLine> lines;
};

// The voucher check, then the one store's save, on the save's connection.
SaveResult saveJournalVoucher(db::Connection& connection, const JournalEntry& entry);
SaveResult saveDefinedBookVoucher(db::Connection& connection, const DefinedBookEntry& entry);

}  // namespace gl
