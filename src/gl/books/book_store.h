#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace gl {

// A voucher book: NormalEntry 0 "Debit", 1 "Credit", 2 "Both".
struct Book {
    QString id;
    QString name;
    int normalEntry = 0;
};

// The books of GLBOOKS. "JV" is the journal and never a row here. A book
// that vouchers, configurations or the inventory options name is not deleted.
class BookStore {
public:
    explicit BookStore(db::Connection& connection) : connection_(connection) {}

    static const QStringList& normalEntryNames();
    // "JV is reserved for Journal Voucher." for JV; empty text otherwise.
    static QString idMessage(const QString& id);

    std::optional<Book> load(const QString& id) const;
    // Adds or updates in one transaction; refuses JV and ids shorter than 2.
    void save(const Book& book);
    void remove(const QString& id);

private:
    db::Connection& connection_;
};

}  // namespace gl
