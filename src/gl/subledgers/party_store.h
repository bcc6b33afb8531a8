#pragma once

#include "database/subledger_account.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace gl {

// One sub-ledger (party) account under a control account. Columns another
// writer left null read as empty text, no credit, type 0 "Both"; a loaded
// party always has a ledger type.
struct Party : database::SubLedgerAccount {
    Party()
    {
        classId = QStringLiteral("A");
        ledgerType = 0;
    }
};

// The parties of GLAMFSL. A new party keeps the id typed while it is free;
// one taken meanwhile moves on through the shared numbering helper, so two
// workstations adding at once get two ids; a party still named by
// vouchers, configurations or lower-level parties is not deleted.
class PartyStore {
public:
    explicit PartyStore(db::Connection& connection) : connection_(connection) {}

    static const QStringList& ledgerTypeNames();  // "Both", "Receivables", "Payables"

    // The name of a control account: SubLedger 1 and LocOnly 0; nothing otherwise.
    std::optional<QString> controlAccountName(const QString& accountId) const;
    // The highest id under the account plus one; 1 for none.
    std::int64_t nextId(const QString& accountId) const;
    std::optional<Party> load(const QString& accountId, std::int64_t id) const;
    // The name of the higher-level party named by the typed text, or empty.
    QString higherLevelName(const QString& accountId, const QString& higherLevel) const;

    // Writes the party in one transaction and returns the id it was saved
    // under. The row of its key is rewritten when it exists and is the one
    // the screen showed (`shown`). Otherwise the party is added: under its
    // own id when that is free, or, when another workstation has taken it
    // since the screen proposed it, under the next free id above the rest.
    std::int64_t save(const Party& party, bool shown);
    void remove(const QString& accountId, std::int64_t id);

private:
    db::Connection& connection_;
};

}  // namespace gl
