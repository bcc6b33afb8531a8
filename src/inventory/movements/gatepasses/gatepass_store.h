#pragma once

#include "inventory/movements/gatepasses/gatepass_document.h"
#include "platform/db/saving_connection.h"

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace inventory::gatepasses {

struct GatePassSave {
    std::optional<std::int64_t> number;
    std::optional<GatePassRefusal> refusal;
};

// The order of a loaded pass's lines: as saved, or by the sort commands.
enum class LineOrder { Saved, ItemCode, Description };

// Saves, loads and deletes gate passes and adds their parties. Reads run on
// the screen's connection; saves and deletes on a connection of their own
// from its connection string, in one transaction each, which reads the
// approval mark again and refuses an approved pass.
class GatePassStore {
public:
    explicit GatePassStore(db::Connection& connection);
    ~GatePassStore();

    // The provisional number of a new pass of the type.
    std::int64_t nextDocNo(int typeId);
    // Checks the pass (party, quantity, date, items), then writes it: a
    // new one under the next number of its type, an edited one in place
    // with its lines replaced.
    GatePassSave save(const GatePassDocument& document, const QString& user);
    std::optional<LoadedGatePass> load(std::int64_t docNo, int typeId, LineOrder order = LineOrder::Saved);
    // Deletes the pass's lines and header; a refusal for an approved pass.
    std::optional<GatePassRefusal> remove(std::int64_t docNo, int typeId);

    // Adds a party under the name in capitals; its new code.
    std::int64_t addParty(const QString& name);
    std::optional<QString> partyName(std::int64_t partyId);
    // The returnable outward pass an inward pass takes its party, narration
    // and lines from (their "Thans" left empty); nothing when there is none.
    std::optional<LoadedGatePass> returnable(std::int64_t docNo);

private:
    std::optional<GatePassRefusal> inputRefusal(const GatePassDocument& document);
    std::vector<GatePassLine> loadLines(std::int64_t docNo, int typeId, LineOrder order);
    db::Connection& saving() { return saving_.get(); }

    db::Connection& connection_;
    db::SavingConnection saving_{connection_};
};

}  // namespace inventory::gatepasses
