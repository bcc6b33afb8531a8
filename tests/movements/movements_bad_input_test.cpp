/*
 * Gives three stores documents with a bad date or figure and checks both the message and that the
 * header and line tables stay empty. Each test runs the same course: a table of cases, a fresh
 * valid document changed by one of them, a save and a count. The limit for figures lies at 10^11,
 * and it holds for a quantity times its conversion as well as for the quantity itself.
 */
#include "assembly_store_fixture.h"
#include "consumption_store_fixture.h"

#include "inventory/movements/gatepasses/gatepass_store.h"
#include "support/decimal_literal.h"
#include "support/refusal_case.h"

namespace movements_test {
namespace {

using inventory::gatepasses::GatePassDocument;
using inventory::gatepasses::GatePassStore;

// The consumption, gate pass and assembly stores called as imports and
// tools call them: dates and figures that no column holds exactly are
// refused by name, nothing written. 12345678901234.5678 would read back on
// SQLite as 12345678901234.568.
const char* const kBeyondExact = "12345678901234.5678";

// Adds no members: it gives these tests a suite name of their own and keeps the helpers of the
// consumption fixture.
class ConsumptionBadInputTest : public ConsumptionStoreTest {};

TEST_P(ConsumptionBadInputTest, EachBadInputIsRefusedByNameAndNothingIsWritten)
{
    // Negative stock is allowed because this test receives no soap; otherwise short stock could be
    // what refuses a document.
    setOptions(1, 1, 0, 1);
    reopen();
    const testsupport::RefusalCase<ConsumptionDocument> cases[] = {
        {"the year 1", [](auto& d) { d.header.docDate = QDate(1, 1, 1); }, "Document date is not a valid date."},
        {"the year 9999", [](auto& d) { d.header.docDate = QDate(9999, 3, 5); }, "Document date is not a valid date."},
        {"a quantity of 10^11", [](auto& d) { d.lines[0].qty = dec("100000000000"); }, "Quantity is out of range."},
        {"a quantity no column keeps exactly", [](auto& d) { d.lines[0].qty = dec(kBeyondExact); },
         "Quantity is out of range."},
        {"a stock quantity beyond the columns",
         [](auto& d) {
             // 10000000000 is within range by itself, but times 12 it makes 120000000000 stock
             // units, which is over 10^11.
             d.lines[0].unit = "Ctn";
             d.lines[0].conversion = dec("12");
             d.lines[0].qty = dec("10000000000");
         },
         "Quantity is out of range."},
        {"an adjustment's cost of 10^11",
         [](auto& d) {
             // The cost is tried on an adjustment, so the type has to change along with it.
             d.header.type = ConsumptionType::Adjustment;
             d.lines[0].totalCost = dec("100000000000");
         },
         "Total cost is out of range."},
        {"bags of 10^11", [](auto& d) { d.lines[0].bags = dec("100000000000"); }, "Bags is out of range."},
    };
    for (const auto& c : cases) {
        auto spoilt = document(1, {line(kSoap, "Pcs", "1", "1")});
        c.change(spoilt);
        EXPECT_EQ(refusal(spoilt), c.message) << c.what;
        // The two counts are added, so a header without lines would show up as well as lines
        // without a header.
        EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSH").toInt() + value("SELECT COUNT(*) FROM ICCNSD").toInt(), 0)
            << c.what;
    }
    // One below the limit is accepted, 99999999999 at conversion 1. It also shows that the
    // document the cases start from is valid in itself.
    EXPECT_EQ(refusal(document(1, {line(kSoap, "Pcs", "1", "99999999999")})), "");
}

class GatePassBadInputTest : public MovementsTest {};

TEST_P(GatePassBadInputTest, EachBadInputIsRefusedByNameAndNothingIsWritten)
{
    GatePassStore store(connection());
    const std::int64_t party = store.addParty("hamid traders");
    // Builds the pass anew for each change and gives an empty string when the save is accepted.
    const auto refusal = [&](const std::function<void(GatePassDocument&)>& change) {
        GatePassDocument pass;
        pass.header.docDate = kMarch5;
        pass.header.partyId = party;
        // Conversion 12 is what takes the quantity 10000000000 of a later case over the limit, at
        // 120000000000 stock units.
        pass.lines = {{kSoap, {}, "Ctn", dec("12"), dec("1"), {}, {}, dec("3")}};
        change(pass);
        const auto save = store.save(pass, "ayesha");
        return save.refusal ? save.refusal->message : QString();
    };
    const testsupport::RefusalCase<GatePassDocument> cases[] = {
        {"the year 1", [](auto& d) { d.header.docDate = QDate(1, 1, 1); }, "Document date is not a valid date."},
        {"the year 9999", [](auto& d) { d.header.docDate = QDate(9999, 12, 31); }, "Document date is not a valid date."},
        {"a quantity of 10^11", [](auto& d) { d.lines[0].qty = dec("100000000000"); }, "Quantity is out of range."},
        {"a quantity no column keeps exactly", [](auto& d) { d.lines[0].qty = dec(kBeyondExact); },
         "Quantity is out of range."},
        {"a stock quantity beyond the columns", [](auto& d) { d.lines[0].qty = dec("10000000000"); },
         "Quantity is out of range."},
        {"thans of 10^11", [](auto& d) { d.lines[0].thans = dec("100000000000"); }, "Thans is out of range."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.change), c.message) << c.what;
        EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPH").toInt() + value("SELECT COUNT(*) FROM ICNSGPD").toInt(), 0)
            << c.what;
    }
    // The year 9999 is refused from its cases on, while the last day of 9998 is still accepted.
    EXPECT_EQ(refusal([](auto& d) { d.header.docDate = QDate(9998, 12, 31); }), "");
}

class AssemblyBadInputTest : public AssemblyStoreTest {};

TEST_P(AssemblyBadInputTest, EachBadInputIsRefusedByNameAndNothingIsWritten)
{
    // 60 soaps in stock cover the 5 an assembly uses, so no case is refused for want of stock.
    receive(1, kSoap, 60, "1");
    const testsupport::RefusalCase<AssemblyDocument> cases[] = {
        {"the year 1", [](auto& d) { d.header.docDate = QDate(1, 1, 1); }, "Document date is not a valid date."},
        {"the year 9999", [](auto& d) { d.header.docDate = QDate(9999, 1, 1); }, "Document date is not a valid date."},
        {"a component of 10^11", [](auto& d) { d.components[0].qty = dec("100000000000"); },
         "Quantity is out of range."},
        {"a produced quantity no column keeps exactly", [](auto& d) { d.produced[0].qty = dec(kBeyondExact); },
         "Quantity is out of range."},
        {"a bill quantity of 10^11", [](auto& d) { d.header.bomQty = dec("100000000000"); },
         "Bill quantity is out of range."},
    };
    for (const auto& c : cases) {
        // Made inside the loop, since a change to a shared document would carry over into the next
        // case.
        auto spoilt = document(1, {line(kSoap, "Pcs", "1", "5")}, {line(kLamp, "Pcs", "1", "1")});
        c.change(spoilt);
        const auto save = assemblies().save(spoilt, "ADMIN");
        EXPECT_EQ(save.refusal ? save.refusal->message : QString(), c.message) << c.what;
        EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMH").toInt() + value("SELECT COUNT(*) FROM ICASMD").toInt(), 0)
            << c.what;
    }
}

// TEST_P bodies are patterns that need an instantiation for each suite, derived ones included.
KESTRIX_BOTH_BACKENDS(ConsumptionBadInputTest);
KESTRIX_BOTH_BACKENDS(GatePassBadInputTest);
KESTRIX_BOTH_BACKENDS(AssemblyBadInputTest);

}  // namespace
}  // namespace movements_test
