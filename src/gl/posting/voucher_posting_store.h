#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace gl {

// An unposted voucher as the posting list shows it.
struct UnpostedVoucher {
    std::int64_t detId = 0;
    QString bookId;
    QString bookName;  // "Journal Voucher" for JV, empty for a book without a row
    std::int64_t configId = 0;
    std::int64_t docNo = 0;
    QDate docDate;
    QString user;
};

// A book in the posting's book list: its id and the text shown.
struct PostingBook {
    QString id;
    QString text;  // "Journal Vouchers", the book's name, or "Unknown Book ID"
};

// What a post did: how many vouchers it marked, and the vouchers it left
// unposted because their lines do not add up to zero.
struct PostingResult {
    int posted = 0;
    std::vector<UnpostedVoucher> outOfBalance;
};

// Marks vouchers of GLTRH posted. Dates compare by day, both ends included.
class VoucherPostingStore {
public:
    explicit VoucherPostingStore(db::Connection& connection) : connection_(connection) {}

    // The earliest and latest date of the unposted vouchers, or nothing.
    std::optional<std::pair<QDate, QDate>> unpostedDates() const;
    std::vector<PostingBook> books(const QDate& from, const QDate& to) const;
    QStringList users(const QDate& from, const QDate& to) const;
    std::vector<UnpostedVoucher> vouchers(const QDate& from, const QDate& to, const QStringList& bookIds,
                                          const QStringList& users) const;
    // Sets Posted on the balanced vouchers of the list, all in one transaction.
    PostingResult post(const std::vector<UnpostedVoucher>& vouchers);

private:
    db::Connection& connection_;
};

}  // namespace gl
