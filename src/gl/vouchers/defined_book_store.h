#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace gl {

// A books configuration: the fixed account of a defined book's vouchers.
struct BookConfiguration {
    std::int32_t configId = 0;
    QString accountId;
    QString accountName;
    std::int32_t subAccId = 0;
    QString subAccName;
    // "Account (Party)", or the account's name alone without a party name.
    QString description() const;
};

// What the defined-book screen reads of its book and configurations.
// GLCONFIG.LastUsed marks the configuration used last in each book.
class DefinedBookStore {
public:
    explicit DefinedBookStore(db::Connection& connection) : connection_(connection) {}

    // 2 unless the book is restricted, else its NormalEntry.
    std::int16_t heldNormalEntry(const QString& bookId);
    // The configuration marked last used in the book, 0 for none.
    std::int32_t lastUsedConfigId(const QString& bookId);
    // Marks one configuration of the book as used last, in one transaction.
    void markConfigUsed(const QString& bookId, std::int32_t configId);
    std::optional<BookConfiguration> configuration(const QString& bookId, std::int32_t configId);

private:
    db::Connection& connection_;
};

}  // namespace gl
