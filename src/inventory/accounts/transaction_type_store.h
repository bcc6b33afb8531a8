#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace inventory {

// A sales transaction type; Nature 0 retail, 1 wholesale. Nature 2 (sales
// commission) is written elsewhere and kept by this store's callers.
struct TransactionType {
    QString description;
    int nature = 0;
};

// ICTRTYP, stamped with SysDate and dbid; types are never deleted.
class TransactionTypeStore {
public:
    explicit TransactionTypeStore(db::Connection& connection) : connection_(connection) {}

    // The natures a user may choose, by their stored number.
    static const QStringList& natureNames();

    std::optional<TransactionType> find(const QString& typeId) const;
    // Refuses (core::Error) a code wider than 4 or a description wider than 50.
    void save(const QString& typeId, const TransactionType& type);

private:
    db::Connection& connection_;
};

}  // namespace inventory
