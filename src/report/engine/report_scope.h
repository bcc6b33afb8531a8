#pragma once

#include "report/formula/scope.h"

#include <QDate>

#include <optional>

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

    int pageNumber = 0;
    std::optional<int> pageCount;
    std::int64_t recordNumber = 0;
    QDate printDate = QDate::currentDate();

private:
    const FormulaSet& formulas_;
    const ParameterValues& parameters_;
    const Totals& totals_;
};

}  // namespace report
