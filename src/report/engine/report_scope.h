#pragma once

#include "report/formula/scope.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <vector>

namespace report {

class FormulaSet;
class ParameterValues;
class Totals;

// What a report's formulas see while the report is laid out: its
// parameters, formula fields, totals and the page being built.
class ReportScope : public Scope {
public:
    ReportScope(const FormulaSet& formulas, const ParameterValues& parameters, const Totals& totals);

    Value parameter(const QString& name) const override;
    const Node* formula(const QString& name) const override;
    Value total(const QString& name) const override;
    Value special(const QString& name) const override;
    QString placeOf(const Node& root) const override;
    KeptValue* keptValue(const Node& body, const Row& row) const override;

    // The row being laid out from now on: formula values are kept for it
    // alone, until the next one.
    void layOutRow(const Row& row);

    int pageNumber = 0;
    std::optional<int> pageCount;
    std::int64_t recordNumber = 0;
    QDate printDate = QDate::currentDate();

private:
    const FormulaSet& formulas_;
    const ParameterValues& parameters_;
    const Totals& totals_;
    const Row* keptRow_ = nullptr;
    std::uint64_t keptFor_ = 0;
    // By slot, with the row they were worked out for; never resized, so a
    // kept value stays where it is.
    mutable std::vector<std::pair<std::uint64_t, KeptValue>> kept_;
};

}  // namespace report
