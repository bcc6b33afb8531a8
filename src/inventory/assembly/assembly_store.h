#pragma once

#include "inventory/assembly/assembly_checks.h"
#include "inventory/assembly/assembly_document.h"
#include "platform/db/saving_connection.h"

#include <cstdint>
#include <optional>

namespace costing {
class DocumentCosting;
}
namespace db {
class Connection;
}

namespace inventory::assembly {

// The inventory ledger's document type of the components an assembly consumes.
inline constexpr int kComponentLedgerType = 9;

// The result of a save: the number stored or a refusal to tell the user.
struct AssemblySave {
    std::optional<std::int64_t> number;
    std::optional<AssemblyRefusal> refusal;
};

// A loaded document and the voucher posting made for it (0 for none).
struct AssemblyLoad {
    AssemblyDocument document;
    std::int64_t linkDetId = 0;
};

// Lines made from a bill of materials for a quantity, or a refusal; neither
// when there is no such bill.
struct BillFill {
    std::optional<AssemblyDocument> lines;
    std::optional<AssemblyRefusal> refusal;
};

// Saves, loads and deletes assemblies and fills them from bills. Reads run
// on the screen's connection; saves and deletes on a connection of their
// own from its connection string, each in one transaction. Costs and stock
// are asked of `costing` (the engine for ledger type 9).
class AssemblyStore {
public:
    AssemblyStore(db::Connection& connection, costing::DocumentCosting& costing, StockRules rules);
    ~AssemblyStore();

    // The provisional number of a new document of the location.
    std::int64_t nextDocNo(std::int32_t locId);
    // The name of a location; nothing when there is none.
    std::optional<QString> locationName(std::int32_t locId);

    core::Decimal stockOf(const QString& code, bool serial, const AssemblyHeader& header);
    core::Decimal costOf(const QString& itemId, const AssemblyHeader& header);

    // Checks the document (locations, items, units, the stock per item and
    // serial, the totals), then writes it: a new one under the next number
    // of its location, an edited one in place with its lines replaced and
    // Posted false. Each component's cost is asked once, with the number
    // the save takes. Failures throw with nothing written.
    AssemblySave save(AssemblyDocument document, const QString& user);
    // Nothing when the location holds no such document.
    std::optional<AssemblyLoad> load(std::int32_t locId, std::int64_t docNo);
    // Deletes the document with its linked voucher, lines and header
    // together; "Document not found." when there was none.
    std::optional<AssemblyRefusal> remove(std::int32_t locId, std::int64_t docNo);

    // The lines of bill `bomId` for `qty` units of its finished item, the
    // components priced for the document `header` names.
    BillFill fillFromBill(std::int64_t bomId, core::Decimal qty, const AssemblyHeader& header);

private:
    std::optional<AssemblyRefusal> inputRefusal(AssemblyDocument& document);
    db::Connection& saving() { return saving_.get(); }

    db::Connection& connection_;
    costing::DocumentCosting& costing_;
    StockRules rules_;
    db::SavingConnection saving_{connection_};
};

}  // namespace inventory::assembly
