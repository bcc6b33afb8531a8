#pragma once

#include "database/gl_new_doc_no.h"
#include "gl/vouchers/voucher_line.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class BatchInsert;
class Connection;
}

namespace gl {

// The defined book's own line on the configuration's account, which takes
// minus the net of the typed lines.
struct BalancingLine {
    QString accountId;
    std::int32_t subAccId = 0;
    QString narration;
};

// A voucher as a screen hands it to the save.
struct VoucherDraft {
    database::VoucherPeriod period;
    QDate date;
    QString user;
    std::vector<VoucherLine> lines;
    // A defined book with a configuration; without one the lines must balance.
    std::optional<BalancingLine> balancing;
    QString outOfBalanceMessage = QStringLiteral("Out of balance voucher can not be saved.");
    // The loaded voucher being changed; 0 for a new one.
    std::int64_t detId = 0;
    bool allowPostedEdit = false;
};

// What a save did: the voucher's id and number, or the message that
// refused it (nothing written).
struct SaveResult {
    QString refusal;
    std::int64_t detId = 0;
    std::int64_t docNo = 0;
    // The refusal is a row check's, which the screens show as a stop.
    bool lineRefused = false;
    bool saved() const { return refusal.isEmpty(); }
};

// The row checks over every line, so that a line the grid never stored
// cannot slip past them: the first refusal, or a result that is saved().
SaveResult checkLines(const std::vector<VoucherLine>& lines);

// A saved voucher as the journal screen shows it again.
struct LoadedVoucher {
    std::int64_t detId = 0;
    std::int64_t docNo = 0;
    QDate date;
    bool posted = false;
    std::vector<VoucherLine> lines;
};

inline const QString kNotFound = QStringLiteral("Document not found.");
inline const QString kPostedRefused = QStringLiteral("You are not authorized to edit posted vouchers.");

// Writes, reads and deletes vouchers (GLTRH and its GLTRD lines) for both
// voucher screens. Every save and delete is one transaction on the
// connection given, acting on the voucher's DetID; ids and numbers are
// taken inside it. Database failures throw and leave nothing behind.
class VoucherStore {
public:
    explicit VoucherStore(db::Connection& connection) : connection_(connection) {}

    // Checks the date, the amounts, every line and the ids the voucher
    // names (voucher_input_check.h), then writes the voucher: a new one under the next
    // number of its period, a loaded one with its stamps renewed, its lines
    // replaced and Posted 0. Lines of amount 0 are not stored; a voucher
    // whose lines do not sum to 0 (at 2 decimals) is rolled back.
    SaveResult save(const VoucherDraft& draft);

    // The voucher of the book, configuration, month, number and year of its
    // date; nothing when there is none. Lines in the order written; a line
    // whose account has left the chart comes untitled.
    std::optional<LoadedVoucher> find(const database::VoucherPeriod& period, std::int64_t docNo);

    // Deletes the voucher by its id: lines, then header. Returns the
    // refusal (gone, or posted without the right), empty when deleted.
    QString remove(std::int64_t detId, bool allowPostedEdit);

private:
    // Refusal of changing the voucher now: gone, or posted without the right.
    QString changeRefusal(std::int64_t detId, bool allowPostedEdit);
    struct WrittenHeader {
        std::int64_t detId = 0;
        std::int64_t docNo = 0;
    };
    // Puts the lines' rows into the batch once the voucher's ids are known.
    using LineRows = std::function<void(db::BatchInsert& batch, std::int64_t detId, std::int64_t firstLineId)>;
    // Writes or renews the header and writes its `lines` lines under the ids
    // taken for them; a new header gets its id here.
    WrittenHeader write(const VoucherDraft& draft, int lines, const LineRows& addLines);

    db::Connection& connection_;
};

}  // namespace gl
