#pragma once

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

// A book configuration: the fixed account (and party, 0 for none) of a
// defined book's vouchers. PostingOn 0 "Whole Document", 1 "Specific Detail".
struct BookConfig {
    QString bookId;
    std::int64_t configId = 0;
    QString accountId;
    std::int64_t subAccId = 0;
    int postingOn = 0;
};

// A configuration as GLCNFGV shows it, with the names.
struct BookConfigView {
    QString accountId;
    QString accountName;
    std::int64_t subAccId = 0;
    QString subAccName;
};

// An account of the chart as the configuration screen checks it.
struct ConfigAccount {
    QString name;
    bool subLedger = false;
};

// GLCONFIG. Saves stamp SysDate and dbid and leave voucher entry's
// LastUsed marker alone; a configuration that vouchers use is not deleted.
class BookConfigStore {
public:
    explicit BookConfigStore(db::Connection& connection) : connection_(connection) {}

    static const QStringList& postingNames();

    // The books configurations may be kept for: not integrated, by name.
    std::vector<std::pair<QString, QString>> books() const;
    std::optional<BookConfigView> load(const QString& bookId, std::int64_t configId) const;
    std::optional<ConfigAccount> account(const QString& accountId) const;
    std::optional<QString> partyName(const QString& accountId, std::int64_t subAccId) const;

    // Refuses a missing account, and a missing or absent party of a
    // sub-ledger account (core::Error with the screen's texts).
    void save(const BookConfig& config);
    void remove(const QString& bookId, std::int64_t configId);

private:
    db::Connection& connection_;
};

}  // namespace gl
