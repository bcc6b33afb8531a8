/*
 * Carries receipt lines to and from their database rows. For writing, lineFields pairs a line's
 * values with column names, and returnLineFields adds the cost columns of a return. For reading,
 * LineColumns finds the place of each needed column once, then turns row after row into lines:
 * read() takes a row and line() and further() hand out its parts. loadLines puts this together for
 * a whole document. A wanted column that the result lacks, or a number cell that holds no number,
 * ends in a core::Error.
 */
#include "inventory/receipts/receipt_line_rows.h"

#include "core/error.h"
#include "platform/db/query.h"

#include <QStringList>

namespace inventory::receipts {

namespace {

using core::Decimal;

const char* const kPercentColumns[kTaxes] = {"taxper1", "taxper2", "taxper3", "taxper4", "TaxPer5"};
const char* const kAmountColumns[kTaxes] = {"TaxAmt1", "TaxAmt2", "TaxAmt3", "TaxAmt4", "TaxAmt5"};
const char* const kAccountColumns[kTaxes] = {"TaxAcc1", "TaxAcc2", "TaxAcc3", "TaxAcc4", "TaxAcc5"};

using CellKind = db::RowCells::Kind;

// The column at `index` read as `kind`, those before it passed over unless marked.
void mark(std::vector<CellKind>& kinds, int index, CellKind kind)
{
    // Growing the list fills the gap with Skipped: marking 4 in a list of 2 adds places 2, 3 and
    // 4, then sets 4. A lower index marked later changes its own place and nothing else.
    if (std::size_t(index) >= kinds.size())
        kinds.resize(std::size_t(index) + 1, CellKind::Skipped);
    kinds[std::size_t(index)] = kind;
}

}  // namespace

namespace {

// A line's column names in lineFields' order, made once: a save names
// them on every line.
const QStringList& lineColumnNames()
{
    static const QStringList names = [] {
        // These names and the add calls in lineFields are matched by place alone, so a column
        // added here needs its value added there at the same place.
        QStringList made{"ItemID", "Unit", "Conver", "Qty", "Rate", "Amount", "taxper", "TaxAmt", "SrNo", "EngNo", "Bags"};
        for (int k = 0; k < kTaxes; ++k)
            made << kPercentColumns[k] << kAmountColumns[k] << kAccountColumns[k];
        return made;
    }();
    return names;
}

}  // namespace

db::Fields lineFields(const ReceiptLine& line)
{
    const QStringList& names = lineColumnNames();
    db::Fields fields;
    fields.reserve(std::size_t(names.size()) + 2);  // and a return's cost columns
    // The number of fields so far picks the next name: the third add finds two fields and is named
    // Conver.
    const auto add = [&](db::Value value) { fields.emplace_back(names[qsizetype(fields.size())], std::move(value)); };
    add(line.itemId);
    add(line.unit);
    add(line.conversion);
    add(line.quantity);
    add(line.rate);
    add(line.amount);
    add(line.taxPercent);
    add(line.taxAmount);
    add(line.serialNo);
    add(line.engineNo);
    add(line.bags);
    for (int k = 0; k < kTaxes; ++k) {
        add(line.taxPercents[k]);
        add(line.taxAmounts[k]);
        add(line.taxAccounts[k]);
    }
    return fields;
}

db::Fields returnLineFields(const ReceiptLine& line, Decimal cost)
{
    db::Fields fields = lineFields(line);
    fields.emplace_back(QStringLiteral("Cost"), cost);
    // The three factors are multiplied before the one rounding: 2 units of 12 at a cost of 5 store
    // 120.
    fields.emplace_back(QStringLiteral("CostAmt"),
                        Decimal::product({line.quantity, line.conversion, cost}, Decimal::kPlaces,
                                         Decimal::Rounding::HalfAwayFromZero));
    return fields;
}

int LineColumns::indexOf(const char* column)
{
    // Looked for after the last one first: a statement naming its columns in
    // the order they are asked for is read in one pass.
    const int count = query_.columnCount();
    // The search wraps round: with 40 columns and next_ at 38 it tries 38, 39, 0 and so on up to
    // 37. A result without columns skips the loop, so nothing is divided by 0.
    for (int n = 0; n < count; ++n) {
        const int index = (next_ + n) % count;
        if (query_.columnName(index).compare(QLatin1StringView(column), Qt::CaseInsensitive) == 0) {
            next_ = index + 1;
            return index;
        }
    }
    throw core::Error(QStringLiteral("No column \"%1\" among the line's columns.").arg(QLatin1StringView(column)));
}

Decimal LineColumns::decimalAt(int index) const
{
    const auto& number = cells_->number(index);
    // A cell without a number stops the load instead of passing as 0, which would quietly change
    // the line's figures.
    if (!number)
        throw core::Error(QStringLiteral("The line's column \"%1\" holds no number.").arg(query_.columnName(index)));
    return *number;
}

// The query has to be executed before this, since its columns are looked up here, and has to
// outlive the object, which keeps a reference to it for column names.
LineColumns::LineColumns(const db::Query& query, std::initializer_list<const char*> further) : query_(query)
{
    std::vector<CellKind> kinds;
    const char* const texts[TextCount] = {"ItemID", "Descp", "Unit", "SrNo", "EngNo"};
    const char* const numbers[NumberCount] = {"Conver", "Qty", "Rate", "Amount", "taxper", "TaxAmt"};
    // Keeping the index and marking the kind go together: a column that is read later but not
    // marked would be passed over in the row.
    for (int c = 0; c < TextCount; ++c)
        mark(kinds, texts_[c] = indexOf(texts[c]), CellKind::Text);
    for (int c = 0; c < NumberCount; ++c)
        mark(kinds, numbers_[c] = indexOf(numbers[c]), CellKind::Number);
    for (int k = 0; k < kTaxes; ++k) {
        mark(kinds, percents_[k] = indexOf(kPercentColumns[k]), CellKind::Number);
        mark(kinds, amounts_[k] = indexOf(kAmountColumns[k]), CellKind::Number);
        mark(kinds, accounts_[k] = indexOf(kAccountColumns[k]), CellKind::Text);
    }
    // The place in the list is the number that further() takes: the first name given is
    // further(0).
    for (const char* column : further) {
        further_.push_back(indexOf(column));
        mark(kinds, further_.back(), CellKind::Number);
    }
    // Comes last because the finished kinds are moved into the row reader.
    cells_.emplace(std::move(kinds));
}

void LineColumns::read(const db::Query& row)
{
    cells_->read(row);
}

Decimal LineColumns::further(int k) const
{
    return decimalAt(further_[std::size_t(k)]);
}

ReceiptLine LineColumns::line()
{
    // takeText moves a text out of the row, so line() is meant for one call after each read().
    const auto text = [&](Text c) { return cells_->takeText(texts_[c]); };
    const auto number = [&](Number c) { return decimalAt(numbers_[c]); };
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
        line.taxPercents[k] = decimalAt(percents_[k]);
        line.taxAmounts[k] = decimalAt(amounts_[k]);
        line.taxAccounts[k] = cells_->takeText(accounts_[k]);
    }
    return line;
}

std::vector<ReceiptLine> loadLines(db::Connection& connection, const QString& table, std::int64_t docNo,
                                   std::int64_t locId, bool byDescription)
{
    // DetID settles the order among lines of the same item or description. The table and the sort
    // column are put into the text because neither can be a bound value.
    db::Query query(connection, QString("SELECT d.*, i.Descp FROM %1 d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
                                        " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY %2, d.DetID")
                                    .arg(table, byDescription ? "COALESCE(i.Descp, '')" : "d.ItemID"));
    query.exec({static_cast<long long>(docNo), static_cast<long long>(locId)});
    LineColumns columns(query, {"Bags"});
    std::vector<ReceiptLine> lines;
    while (query.next()) {
        columns.read(query);
        // Bags is not among the columns that line() fills, so it is asked for as a further column
        // and set here.
        ReceiptLine line = columns.line();
        line.bags = columns.further(0);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace inventory::receipts
