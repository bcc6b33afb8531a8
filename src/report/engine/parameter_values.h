#pragma once

#include "report/formula/value.h"
#include "report/model/report_definition.h"

#include <QHash>
#include <QVariant>

namespace report {

// The values of a report's parameters, each converted to the type the
// report declares: a caller's "03/31/2026" becomes a date for a date
// parameter. A parameter without a value takes its default, else null.
class ParameterValues {
public:
    explicit ParameterValues(const std::vector<ParameterDefinition>& definitions);

    // Throws core::Error for an undeclared name or a value that cannot be
    // of the declared type.
    void set(const QString& name, const QVariant& value);
    Value value(const QString& name) const;
    bool isDeclared(const QString& name) const;

    static Value convert(const ParameterDefinition& definition, const QVariant& value);

private:
    const std::vector<ParameterDefinition>& definitions_;
    QHash<QString, Value> values_;
};

}  // namespace report
