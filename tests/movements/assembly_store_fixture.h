/*
 * Prepares a company database for the assembly tests and offers short builders for documents,
 * lines and bills. SetUp adds two items and calls reopen, which builds the cost engine, the
 * assembly store on top of it and the bill store, all on one connection. Tests build a document
 * with line and document, or a bill with bill, and pass it to saved or savedBill, which report a
 * refusal and return the new number. TearDown releases the stores before the base class closes
 * down.
 */
#pragma once

#include "movements_fixture.h"

#include "costing/document_costing.h"
#include "inventory/assembly/assembly_store.h"
#include "inventory/assembly/bom_store.h"
#include "support/decimal_literal.h"

#include <memory>

namespace movements_test {

using inventory::assembly::AssemblyDocument;
using inventory::assembly::AssemblyLine;
using inventory::assembly::AssemblyStore;
using inventory::assembly::BomDocument;
using inventory::assembly::BomLine;
using inventory::assembly::BomStore;

inline constexpr const char* kSoap = "01-01-01-0001";
inline constexpr const char* kOil = "01-01-01-0002";
inline constexpr const char* kLamp = "02-01-01-0001";
inline constexpr const char* kScrap = "09-01-01-0002";

// The movements company with a finished item (lamp, Pcs) and a by-product
// (scrap, Kg), the assembly store on the cost engine and the bill store.
class AssemblyStoreTest : public MovementsTest {
protected:
    void SetUp() override
    {
        MovementsTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked here
        // before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The codes repeat kLamp and kScrap as literals; a change to either constant has to be
        // made here too.
        run("INSERT INTO ICITEM (ItemID, Descp, stockunit) VALUES ('02-01-01-0001', 'Lamp', 'Pcs'),"
            " ('09-01-01-0002', 'Scrap', 'Kg')");
        reopen();
    }
    void TearDown() override
    {
        // The assembly store was built on *costing_, so it has to go before the costing does.
        assemblies_.reset();
        bills_.reset();
        costing_.reset();
        MovementsTest::TearDown();
    }
    // Can be called again in the middle of a test to switch the stock rules; rows already in the
    // database stay. The old store is dropped before the costing under it is replaced.
    void reopen(inventory::assembly::StockRules rules = {})
    {
        assemblies_.reset();
        costing_ = std::make_unique<costing::EngineCosting>(inventory::assembly::kComponentLedgerType);
        costing_->engine().setConnection(connection());
        costing_->engine().setCostingMethod(common::QvCost_Method::MOVING_AVERAGE);
        assemblies_ = std::make_unique<AssemblyStore>(connection(), *costing_, rules);
        bills_ = std::make_unique<BomStore>(connection());
    }
    AssemblyStore& assemblies() { return *assemblies_; }
    BomStore& bills() { return *bills_; }

    static AssemblyLine line(const char* itemId, const char* unit, const char* conversion, const char* qty,
                             bool waste = false)
    {
        AssemblyLine made;
        made.itemId = itemId;
        made.unit = unit;
        made.conversion = dec(conversion);
        made.qty = dec(qty);
        made.waste = waste;
        return made;
    }
    // Leaves the document number unset, so a save treats the result as new and gives it the next
    // number of its location.
    static AssemblyDocument document(int locId, std::vector<AssemblyLine> components, std::vector<AssemblyLine> made)
    {
        AssemblyDocument d;
        d.header.locId = locId;
        d.header.docDate = kMarch5;
        d.header.narration = "Lamps";
        d.components = std::move(components);
        d.produced = std::move(made);
        return d;
    }
    std::int64_t saved(const AssemblyDocument& document)
    {
        const auto save = assemblies().save(document, "ADMIN");
        // The message is read only when the check fails, so an empty refusal is never
        // dereferenced. A refused save does not stop the test: it is reported and 0 is returned.
        EXPECT_FALSE(save.refusal) << save.refusal->message.toStdString();
        return save.number.value_or(0);
    }
    static BomDocument bill(std::vector<BomLine> lines, const char* itemId = kLamp)
    {
        // The leading 0 stands for a bill without a number yet; savedBill returns the one it was
        // given.
        return {0, itemId, std::move(lines)};
    }
    std::int64_t savedBill(const BomDocument& bill)
    {
        const auto save = bills().save(bill, "ADMIN");
        EXPECT_FALSE(save.refusal) << save.refusal->message.toStdString();
        return save.bomId.value_or(0);
    }

private:
    std::unique_ptr<costing::EngineCosting> costing_;
    std::unique_ptr<AssemblyStore> assemblies_;
    std::unique_ptr<BomStore> bills_;
};

}  // namespace movements_test
