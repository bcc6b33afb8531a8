#pragma once

#include "report/model/data_source.h"
#include "report/model/page_setup.h"
#include "report/model/section.h"

#include <QString>

#include <vector>

namespace report {

struct ParameterDefinition {
    enum class Type { Text, Number, Date, DateTime, Boolean };

    QString name;  // without "{?" and "}"
    Type type = Type::Text;
    QString defaultValue;  // text form; empty: no default
};

struct FormulaDefinition {
    QString name;  // without "{@" and "}"
    QString text;
};

struct SortDefinition {
    QString by;  // formula
    bool descending = false;
};

struct GroupDefinition {
    QString by;  // formula
    Section header;
    Section footer;
    bool newPage = false;  // each group after the first starts a page
};

struct TotalDefinition {
    enum class Function { Sum, Count, Minimum, Maximum, Average };
    // A group number counts from 1 for the outermost group.
    enum class Reset { Report, Page, Group };

    QString name;  // without "{#" and "}"
    QString of;    // formula
    Function function = Function::Sum;
    Reset reset = Reset::Report;
    int group = 0;
};

// A report file as read: everything the engine needs to run it.
struct ReportDefinition {
    QString fileName;  // as shown in messages: "GLVCH.rpt"
    QString folder;    // where the file was read from; subreports are found there
    QString title;
    PageSetup page;
    DataSource source;
    std::vector<ParameterDefinition> parameters;
    std::vector<FormulaDefinition> formulas;
    QString selectionFormula;
    std::vector<SortDefinition> sorts;
    std::vector<GroupDefinition> groups;  // outermost first
    std::vector<TotalDefinition> totals;
    Section reportHeader;
    Section pageHeader;
    Section detail;
    Section pageFooter;
    Section reportFooter;

    const ParameterDefinition* parameter(const QString& name) const;
    FormulaDefinition* formula(const QString& name);
    const FormulaDefinition* formula(const QString& name) const;
};

}  // namespace report
