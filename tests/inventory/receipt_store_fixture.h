#pragma once

#include "support/backend_fixture.h"

#include "common/inventory.h"
#include "inventory/receipts/receipt_costing.h"
#include "inventory/receipts/receipt_document.h"
#include "inventory/receipts/receipt_store.h"
#include "support/decimal_literal.h"

#include <QHash>

#include <memory>
#include <vector>

namespace receipts_test {

using core::Decimal;
using inventory::receipts::DocumentType;
using inventory::receipts::ReceiptDocument;
using inventory::receipts::ReceiptLine;

// Stock and costs as a test sets them; records the numbers it was asked with.
class FakeCosting : public inventory::receipts::ReceiptCosting {
public:
    Decimal itemStock(const QString& code, std::int64_t, const QDate&, std::int64_t docNo, bool serial) override
    {
        stockAskedFor.push_back(docNo);
        return stock.value((serial ? "serial " : "") + code);
    }
    Decimal cost(const QDate&, const QString&, std::int64_t, std::int64_t docNo) override
    {
        costAskedFor.push_back(docNo);
        if (failCost)
            throw std::runtime_error("no cost");
        return unitCost;
    }

    QHash<QString, Decimal> stock;
    Decimal unitCost = dec("10.5");
    bool failCost = false;
    std::vector<std::int64_t> stockAskedFor;
    std::vector<std::int64_t> costAskedFor;
};

// Two locations (the user STORE may use 1), vendors, items with a carton
// of 12 beside their stock unit, and the withholding percent 20.
void insertReceiptCompany(db::Connection& company);

// A company with two locations (the user STORE may use 1), vendors, items
// and the withholding percent 20. A line of conversion 1 is in its item's
// stock unit, any other in cartons.
class ReceiptStoreTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override;

    ReceiptDocument receipt(DocumentType type = DocumentType::Receipt) const;
    static ReceiptLine line(const char* item, const char* quantity, const char* conversion, const char* rate,
                            const char* taxPercent = "0");
    inventory::receipts::ReceiptStore& store() { return *store_; }
    void reloadOptions() { inventory_.storeOptions(); }

    FakeCosting costing_;

private:
    common::Inventory inventory_;
    std::unique_ptr<inventory::receipts::ReceiptStore> store_;
};

}  // namespace receipts_test
