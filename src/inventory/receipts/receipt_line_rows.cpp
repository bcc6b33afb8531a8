#include "inventory/receipts/receipt_line_rows.h"

#include "core/error.h"
#include "platform/db/column_conversion.h"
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

int LineColumns::indexOf(const db::Query& query, const char* column)
{
    const QString name = QString::fromLatin1(column);
    for (int index = 0; index < query.columnCount(); ++index)
        if (query.columnName(index).compare(name, Qt::CaseInsensitive) == 0)
            return index;
    throw core::Error(QStringLiteral("No column \"%1\" among the line's columns.").arg(name));
}

Decimal LineColumns::decimalAt(const db::Query& row, int index)
{
    const auto number = db::toDecimal(row.value(index));
    if (!number)
        throw core::Error(QStringLiteral("The line's column \"%1\" holds no number.").arg(row.columnName(index)));
    return *number;
}

LineColumns::LineColumns(const db::Query& query)
{
    const char* const texts[TextCount] = {"ItemID", "Descp", "Unit", "SrNo", "EngNo"};
    const char* const numbers[NumberCount] = {"Conver", "Qty", "Rate", "Amount", "taxper", "TaxAmt"};
    for (int c = 0; c < TextCount; ++c)
        texts_[c] = indexOf(query, texts[c]);
    for (int c = 0; c < NumberCount; ++c)
        numbers_[c] = indexOf(query, numbers[c]);
    for (int k = 0; k < kTaxes; ++k) {
        percents_[k] = indexOf(query, kPercentColumns[k]);
        amounts_[k] = indexOf(query, kAmountColumns[k]);
        accounts_[k] = indexOf(query, kAccountColumns[k]);
    }
}

ReceiptLine LineColumns::lineOf(const db::Query& row) const
{
    const auto text = [&](Text c) { return row.value(texts_[c]).toString(); };
    const auto number = [&](Number c) { return decimalAt(row, numbers_[c]); };
    ReceiptLine line;
    line.itemId = text(ItemId);
    line.description = text(Description);
    line.unit = text(Unit);
    line.conversion = number(Conversion);
    line.quantity = number(Quantity);
    line.rate = number(Rate);
    line.amount = number(Amount);
    line.taxPercent = number(TaxPercent);
    line.taxAmount = number(TaxAmount);
    line.serialNo = text(Serial);
    line.engineNo = text(Engine);
    for (int k = 0; k < kTaxes; ++k) {
        line.taxPercents[k] = decimalAt(row, percents_[k]);
        line.taxAmounts[k] = decimalAt(row, amounts_[k]);
        line.taxAccounts[k] = row.value(accounts_[k]).toString();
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
    const LineColumns columns(query);
    const int bags = LineColumns::indexOf(query, "Bags");
    std::vector<ReceiptLine> lines;
    while (query.next()) {
        ReceiptLine line = columns.lineOf(query);
        line.bags = LineColumns::decimalAt(query, bags);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace inventory::receipts
