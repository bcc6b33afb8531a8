#pragma once

#include "support/settings_database_test.h"

#include "common/inventory.h"
#include "costing/document_costing.h"
#include "inventory/movements/transfers/transfer_line_check.h"
#include "inventory/movements/transfers/transfer_store.h"
#include "support/decimal_literal.h"

#include <memory>

namespace transfers_test {

using core::Decimal;
using inventory::transfers::TransferDocument;
using inventory::transfers::TransferLine;
using inventory::transfers::TransferRefusal;

inline const QString kSoap = QStringLiteral("01-01-01-0001");
inline const QString kOil = QStringLiteral("01-01-01-0002");

// The cost engine, failing from the n-th cost it is asked for; while it is
// to fail, lines are costed one by one.
class FailingCosting : public costing::EngineCosting {
public:
    FailingCosting() : EngineCosting(inventory::transfers::kTransferOut) {}
    core::Decimal cost(const QDate& date, const QString& itemId, std::int64_t locId, std::int64_t docNo) override;
    std::vector<costing::ItemCost::IssueFigures> figures(const QDate& date, const QStringList& itemIds,
                                                         std::int64_t locId, std::int64_t docNo) override;

    int failAt = 0;  // 0: never
    int asked = 0;
};

// Three locations; soap (Pcs, Box of 12, barcode 8964000111) with 120 Pcs
// at 5.5 and oil (Ltr, serial "S-1" of 3 litres) at 2 received at location
// 1 on 1 March 2026. STORE may transfer from 1 and to 2; negative stock is
// refused.
class TransferTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Options: AllowLocID, CurrentLocID, CDateOnly, AllowNegative, ErrSrNo.
    void setOptions(int allowLocId, int currentLocId, int currentDateOnly, int allowNegative, int errSrNo);
    // A transfer from 1 to 2 on 10 March 2026 with the given lines.
    static TransferDocument transfer(std::vector<TransferLine> lines);
    static TransferLine line(const QString& item, const char* qty, const char* conversion = "1",
                             const QString& unit = "Pcs", const QString& serial = {});
    inventory::transfers::TransferStore& store() { return *store_; }
    // Saves and expects it saved; gives the number.
    std::int64_t saved(const TransferDocument& document, const QString& user = "ADMIN");

    common::Inventory inventory_;
    std::unique_ptr<FailingCosting> costing_;
    std::unique_ptr<inventory::transfers::TransferStore> store_;
};

}  // namespace transfers_test
