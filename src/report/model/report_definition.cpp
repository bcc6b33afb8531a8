/*
 * Looks up a report's parameters and formulas by name, ignoring case, through one shared search.
 */
#include "report/model/report_definition.h"

#include <algorithm>

namespace report {

namespace {

template <class List>
auto findNamed(List& list, const QString& name)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& item) {
        return item.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    // Points into the vector itself, so adding or removing items can invalidate it; nullptr when
    // no name matches.
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

const ParameterDefinition* ReportDefinition::parameter(const QString& name) const
{
    return findNamed(parameters, name);
}

FormulaDefinition* ReportDefinition::formula(const QString& name)
{
    return findNamed(formulas, name);
}

const FormulaDefinition* ReportDefinition::formula(const QString& name) const
{
    return findNamed(formulas, name);
}

}  // namespace report
