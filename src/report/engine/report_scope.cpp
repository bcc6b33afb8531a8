/*
 * Answers the names a formula asks for by passing them on to the parameters, formulas and totals
 * it refers to, and keeps a slot per formula for values worked out on the current row. The three
 * objects are held by reference, so they must outlive the scope. layOutRow comes before a row's
 * formulas are evaluated, or keptValue offers them no slot.
 */
#include "report/engine/report_scope.h"

#include "report/engine/formula_set.h"
#include "report/engine/parameter_values.h"
#include "report/engine/totals.h"
#include "report/formula/node.h"

namespace report {

ReportScope::ReportScope(const FormulaSet& formulas, const ParameterValues& parameters, const Totals& totals)
    : formulas_(formulas), parameters_(parameters), totals_(totals), kept_(std::size_t(formulas.keptSlots()))
{
}

void ReportScope::layOutRow(const Row& row)
{
    keptRow_ = &row;
    // A new serial makes the slots of the last row stale at once, even when the next row is read
    // into the same Row object.
    ++keptFor_;
}

Scope::KeptValue* ReportScope::keptValue(const Node& body, const Row& row) const
{
    // Rows are told apart by address: a copy of the current row gets no slot.
    if (&row != keptRow_ || body.keptSlot < 0 || std::size_t(body.keptSlot) >= kept_.size())
        return nullptr;
    auto& [serial, kept] = kept_[std::size_t(body.keptSlot)];
    // First request for this slot since layOutRow: what it holds belongs to an earlier row.
    if (serial != keptFor_) {
        serial = keptFor_;
        kept.known = false;
    }
    return &kept;
}

Value ReportScope::parameter(const QString& name) const
{
    return parameters_.value(name);
}

const Node* ReportScope::formula(const QString& name) const
{
    return formulas_.formula(name);
}

QString ReportScope::placeOf(const Node& root) const
{
    return formulas_.placeOf(root);
}

Value ReportScope::total(const QString& name) const
{
    return totals_.value(name);
}

Value ReportScope::special(const QString& name) const
{
    if (name == QLatin1String("PageNumber"))
        return Value(pageNumber);
    // Null until the page count has been set.
    if (name == QLatin1String("TotalPageCount"))
        return pageCount ? Value(*pageCount) : Value();
    if (name == QLatin1String("PrintDate"))
        return Value(printDate);
    if (name == QLatin1String("RecordNumber"))
        return Value(core::Decimal(recordNumber));
    return {};
}

}  // namespace report
