#pragma once

#include "gl/options/company_options.h"

#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace gl {

// Reads and writes the one row of GLSetup. A save keeps the granted
// rights: the Accounts Setup entries of the rights catalogue stay, and the
// two whose texts carry the segment names get the new names.
class CompanyOptionsStore {
public:
    explicit CompanyOptionsStore(db::Connection& connection) : connection_(connection) {}

    // The first row, or nothing when GLSetup is empty.
    std::optional<CompanyOptions> load() const;
    // Updates the first row (adds one to an empty table) in one transaction.
    void save(const CompanyOptions& options);
    // The accounts a closing account may be: liability, without sub ledger.
    std::vector<std::pair<QString, QString>> closingAccounts() const;

    // The statement the closing-account lookup lists.
    static QString closingAccountStatement();

private:
    db::Connection& connection_;
};

}  // namespace gl
