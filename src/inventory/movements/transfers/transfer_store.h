#pragma once

#include "inventory/movements/transfers/transfer_document.h"
#include "inventory/movements/transfers/transfer_refusal.h"
#include "platform/db/saving_connection.h"

#include <cstdint>
#include <optional>

namespace common {
class Inventory;
}

namespace costing {
class DocumentCosting;
}

namespace db {
class Connection;
}

namespace inventory::transfers {

// A transfer as the load found it, with the voucher posting made from it
// (0 for none).
struct LoadedTransfer {
    TransferDocument document;
    std::int64_t linkDetId = 0;
};

// What a load, save or delete came to: a refusal to tell the user, or the
// result (a load that found nothing, a save of an edited transfer deleted
// meanwhile and a delete of one gone give none, without a refusal).
struct TransferLoad {
    std::optional<LoadedTransfer> transfer;
    std::optional<TransferRefusal> refusal;
};
struct TransferSave {
    std::optional<std::int64_t> number;
    std::optional<TransferRefusal> refusal;
};
struct TransferDelete {
    bool deleted = false;
    std::optional<TransferRefusal> refusal;
};

// Numbers, loads, saves and deletes transfers. Reads run on the screen's
// connection; saves and deletes on one of their own from its connection
// string, each in one transaction, and each asks the location rights of
// the user again, so a number typed for another location's transfer is
// never opened, saved over or deleted.
class TransferStore {
public:
    // `costing` answers as transfers out (ledger type 5).
    TransferStore(db::Connection& connection, common::Inventory& inventory, costing::DocumentCosting& costing);
    ~TransferStore();

    // The provisional number of the next transfer from the location.
    std::int64_t nextDocNo(std::int64_t fromLocId);
    TransferLoad load(std::int64_t docNo, std::int64_t fromLocId, const QString& user);
    // Checks the document, its input and every line's stock as of the
    // number the save takes, then writes it: a new transfer (docNo 0) under
    // the next number of its from-location, an edited one in place keeping
    // its number, location and voucher link, with Posted 0 and its lines
    // replaced, each costed at the from-location. With CurrentDateOnly the
    // date is the server's. Failures throw with nothing written.
    TransferSave save(TransferDocument document, const QString& user);
    // Deletes the transfer with its linked voucher, posted or not.
    TransferDelete remove(std::int64_t docNo, std::int64_t fromLocId, const QString& user);

private:
    db::Connection& saving() { return saving_.get(); }

    db::Connection& connection_;
    common::Inventory& inventory_;
    costing::DocumentCosting& costing_;
    db::SavingConnection saving_{connection_};
};

}  // namespace inventory::transfers
