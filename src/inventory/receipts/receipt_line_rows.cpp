#include "inventory/receipts/receipt_line_rows.h"

#include "platform/db/query.h"

namespace inventory::receipts {

namespace {

using core::Decimal;

const char* const kPercentColumns[kTaxes] = {"taxper1", "taxper2", "taxper3", "taxper4", "TaxPer5"};
const char* const kAmountColumns[kTaxes] = {"TaxAmt1", "TaxAmt2", "TaxAmt3", "TaxAmt4", "TaxAmt5"};
const char* const kAccountColumns[kTaxes] = {"TaxAcc1", "TaxAcc2", "TaxAcc3", "TaxAcc4", "TaxAcc5"};

}  // namespace

db::Fields lineFields(const ReceiptLine& line)
{
    db::Fields fields{
        {"ItemID", line.itemId},     {"Unit", line.unit},     {"Conver", line.conversion},
        {"Qty", line.quantity},      {"Rate", line.rate},     {"Amount", line.amount},
        {"taxper", line.taxPercent}, {"TaxAmt", line.taxAmount}, {"SrNo", line.serialNo},
        {"EngNo", line.engineNo},    {"Bags", line.bags},
    };
    for (int k = 0; k < kTaxes; ++k) {
        fields.emplace_back(kPercentColumns[k], line.taxPercents[k]);
        fields.emplace_back(kAmountColumns[k], line.taxAmounts[k]);
        fields.emplace_back(kAccountColumns[k], line.taxAccounts[k]);
    }
    return fields;
}

db::Fields returnLineFields(const ReceiptLine& line, Decimal cost)
{
    db::Fields fields = lineFields(line);
    fields.emplace_back("Cost", cost);
    fields.emplace_back("CostAmt",
                        Decimal::product({line.quantity, line.conversion, cost}, Decimal::kPlaces,
                                         Decimal::Rounding::HalfAwayFromZero));
    return fields;
}

ReceiptLine lineOf(const db::Query& row)
{
    ReceiptLine line;
    line.itemId = row.text("ItemID");
    line.description = row.text("Descp");
    line.unit = row.text("Unit");
    line.conversion = row.decimal("Conver");
    line.quantity = row.decimal("Qty");
    line.rate = row.decimal("Rate");
    line.amount = row.decimal("Amount");
    line.taxPercent = row.decimal("taxper");
    line.taxAmount = row.decimal("TaxAmt");
    line.serialNo = row.text("SrNo");
    line.engineNo = row.text("EngNo");
    for (int k = 0; k < kTaxes; ++k) {
        line.taxPercents[k] = row.decimal(kPercentColumns[k]);
        line.taxAmounts[k] = row.decimal(kAmountColumns[k]);
        line.taxAccounts[k] = row.text(kAccountColumns[k]);
    }
    return line;
}

std::vector<ReceiptLine> loadLines(db::Connection& connection, const QString& table, std::int64_t docNo,
                                   std::int64_t locId, bool byDescription)
{
    db::Query query(connection, QString("SELECT d.*, i.Descp FROM %1 d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
                                        " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY %2, d.DetID")
                                    .arg(table, byDescription ? "COALESCE(i.Descp, '')" : "d.ItemID"));
    query.exec({static_cast<long long>(docNo), static_cast<long long>(locId)});
    std::vector<ReceiptLine> lines;
    while (query.next()) {
        ReceiptLine line = lineOf(query);
        line.bags = query.decimal("Bags");
        lines.push_back(line);
    }
    return lines;
}

}  // namespace inventory::receipts
