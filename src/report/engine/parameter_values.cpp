/*
 * Holds parameter values under lower-cased names, so lookups ignore case. Defaults are converted
 * on construction and set() replaces them; both go through convert(), so a default that does not
 * fit its type throws there too. The definitions are held by reference and must outlive the
 * object.
 */
#include "report/engine/parameter_values.h"

#include "core/error.h"

namespace report {

namespace {

const ParameterDefinition* findDefinition(const std::vector<ParameterDefinition>& all, const QString& name)
{
    for (const ParameterDefinition& d : all) {
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

}  // namespace

ParameterValues::ParameterValues(const std::vector<ParameterDefinition>& definitions)
    : definitions_(definitions)
{
    for (const ParameterDefinition& d : definitions_) {
        if (!d.defaultValue.isEmpty())
            values_.insert(d.name.toLower(), convert(d, d.defaultValue));
    }
}

Value ParameterValues::convert(const ParameterDefinition& definition, const QVariant& value)
{
    const Value v = Value::fromVariant(value);
    // Null is accepted for every type and skips the checks below.
    if (v.isNull())
        return v;
    using T = ParameterDefinition::Type;
    switch (definition.type) {
    case T::Text:
        return Value(v.toText());
    case T::Number: {
        if (v.wideWhole())
            return v;
        // Text that Decimal cannot parse gets a second try as a 64-bit whole number; text that
        // fails both throws.
        if (v.type() != Value::Type::Text || core::Decimal::parse(v.toText()))
            return Value(v.toNumber());
        bool whole = false;
        const qlonglong id = v.toText().trimmed().toLongLong(&whole);
        if (!whole)
            throw core::Error(QStringLiteral("parameter {?%1}: '%2' is not a number")
                                  .arg(definition.name, v.toText()));
        return Value::wholeNumber(id);
    }
    case T::Date: {
        const QDate d = v.type() == Value::Type::Text ? Value::parseDate(v.toText()) : v.toDate();
        if (!d.isValid())
            throw core::Error(QStringLiteral("parameter {?%1}: '%2' is not a date")
                                  .arg(definition.name, v.toText()));
        return Value(d);
    }
    case T::DateTime: {
        const QDateTime d = v.toDateTime();
        if (!d.isValid())
            throw core::Error(QStringLiteral("parameter {?%1}: '%2' is not a date and time")
                                  .arg(definition.name, v.toText()));
        return Value(d);
    }
    case T::Boolean:
        return Value(v.toBool());
    }
    return v;
}

void ParameterValues::set(const QString& name, const QVariant& value)
{
    const ParameterDefinition* d = findDefinition(definitions_, name);
    if (!d)
        throw core::Error(QStringLiteral("the report has no parameter {?%1}").arg(name));
    // The conversion runs before the insert, so when it throws the earlier value stays in place.
    values_.insert(d->name.toLower(), convert(*d, value));
}

Value ParameterValues::value(const QString& name) const
{
    // A parameter without a value and an undeclared name give the same result; isDeclared() tells
    // them apart.
    return values_.value(name.toLower());
}

bool ParameterValues::isDeclared(const QString& name) const
{
    return findDefinition(definitions_, name) != nullptr;
}

}  // namespace report
