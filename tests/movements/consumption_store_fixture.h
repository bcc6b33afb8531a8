/*
 * Builds a ConsumptionStore on the base fixture's database and gives tests short makers for lines
 * and documents. reopen() reads the options, passes their costing method to the cost engine and
 * makes the store from both; a test calls it again for changed options to reach the store. saved()
 * fails the test on a refusal and returns the number, while refusal() returns the message, empty
 * when there was none.
 */
#pragma once

#include "movements_fixture.h"

#include "common/inventory.h"
#include "costing/item_cost.h"
#include "inventory/movements/consumptions/consumption_store.h"
#include "support/decimal_literal.h"

#include <memory>

namespace movements_test {

using inventory::consumptions::ConsumptionDocument;
using inventory::consumptions::ConsumptionLine;
using inventory::consumptions::ConsumptionStore;
using inventory::consumptions::ConsumptionType;

// The consumption store over the fixture's company, with options read anew
// by reopen().
class ConsumptionStoreTest : public MovementsTest {
protected:
    void SetUp() override
    {
        MovementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        reopen();
    }
    void TearDown() override
    {
        store_.reset();
        MovementsTest::TearDown();
    }
    void reopen()
    {
        // The store refers to the two objects replaced below, so it goes first. The options must
        // be read before the costing method is taken from them.
        store_.reset();
        inventory_ = std::make_unique<common::Inventory>();
        inventory_->setConnection(&connection());
        inventory_->storeOptions();
        cost_ = std::make_unique<costing::ItemCost>();
        cost_->setConnection(connection());
        cost_->setCostingMethod(inventory_->costingMethod());
        store_ = std::make_unique<ConsumptionStore>(connection(), *inventory_, *cost_);
    }
    ConsumptionStore& store() { return *store_; }

    static ConsumptionLine line(const char* itemId, const char* unit, const char* conversion, const char* qty,
                                const char* serial = "", const char* totalCost = "0")
    {
        ConsumptionLine made;
        made.itemId = itemId;
        made.unit = unit;
        made.conversion = dec(conversion);
        made.qty = dec(qty);
        made.serialNo = serial;
        made.totalCost = dec(totalCost);
        return made;
    }
    static ConsumptionDocument document(int locId, std::vector<ConsumptionLine> lines,
                                        ConsumptionType type = ConsumptionType::Consumption)
    {
        ConsumptionDocument made;
        made.header.docDate = kMarch5;
        made.header.ccId = "MAINT";
        made.header.locId = locId;
        made.header.narration = "Workshop";
        made.header.type = type;
        made.lines = std::move(lines);
        return made;
    }
    // Saves as ADMIN and expects a number.
    std::int64_t saved(const ConsumptionDocument& document, const QString& user = "ADMIN")
    {
        const auto save = store().save(document, user);
        // The message is read only when the expectation fails, which is when a refusal exists.
        EXPECT_FALSE(save.refusal) << save.refusal->message.toStdString();
        // 0 stands for no number, as when the document to be changed is gone.
        return save.number.value_or(0);
    }
    QString refusal(const ConsumptionDocument& document, const QString& user = "ADMIN")
    {
        const auto save = store().save(document, user);
        return save.refusal ? save.refusal->message : QString();
    }

private:
    // Declared in this order so that the store is destroyed before what it refers to.
    std::unique_ptr<common::Inventory> inventory_;
    std::unique_ptr<costing::ItemCost> cost_;
    std::unique_ptr<ConsumptionStore> store_;
};

}  // namespace movements_test
