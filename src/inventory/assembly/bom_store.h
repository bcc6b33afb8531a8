#pragma once

#include "inventory/assembly/bom_document.h"
#include "platform/db/saving_connection.h"

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace inventory::assembly {

struct BomSave {
    std::optional<std::int64_t> bomId;
    std::optional<AssemblyRefusal> refusal;
};

// Bills of materials: numbered highest plus one through the numbering
// helper inside the save, saved and deleted in one transaction each on a
// connection of their own; a bill that assemblies name is not deleted.
class BomStore {
public:
    explicit BomStore(db::Connection& connection);
    ~BomStore();

    // The number a new bill would take now; only shown.
    std::int64_t nextBomId();
    // The description and stock unit of an item; nothing when there is none.
    std::optional<std::pair<QString, QString>> item(const QString& itemId);

    // Checks the bill (header, finished item, every line), then writes it:
    // a new one under the next number, an edited one with its lines
    // replaced; "Document not found." when the edited bill is gone.
    BomSave save(BomDocument bill, const QString& user);
    // Lines whose item is gone are left out, as the bill screen shows it.
    std::optional<BomDocument> load(std::int64_t bomId);
    // "Document not found." for no bill; a refusal naming the assemblies
    // when any still names it.
    std::optional<AssemblyRefusal> remove(std::int64_t bomId);

private:
    db::Connection& saving() { return saving_.get(); }

    db::Connection& connection_;
    db::SavingConnection saving_{connection_};
};

}  // namespace inventory::assembly
