#pragma once

#include "report/formula/value.h"

#include <QString>

#include <optional>
#include <vector>

namespace report {

// The functions formulas may call. Names compare without regard to case.
struct FunctionInfo {
    const char* name;  // canonical spelling
    int minArguments;
    int maxArguments;
};

const FunctionInfo* findFunction(const QString& name);
// Names that stand alone, without arguments: PageNumber, TotalPageCount ...
std::optional<QString> specialFieldName(const QString& name);

// Throws core::Error when an argument cannot serve (CDate of a text that is
// not a date).
Value callFunction(const QString& name, const std::vector<Value>& args);

}  // namespace report
