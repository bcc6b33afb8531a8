/*
 * Holds the functions and special names that formulas may use, and carries out the calls. While
 * reading a formula, the parser looks names up with findFunction() and specialFieldName() and
 * checks argument counts against the table. The evaluator later passes the canonical name and the
 * evaluated arguments to callFunction().
 */
#include "report/formula/functions.h"

#include "core/error.h"

#include <QLocale>

#include <array>

namespace report {

namespace {

// A new function needs a row here and a branch in callFunction(): without the row the parser
// refuses the name, without the branch the call throws.
constexpr std::array kFunctions{
    FunctionInfo{"Val", 1, 1},       FunctionInfo{"Year", 1, 1},      FunctionInfo{"Month", 1, 1},
    FunctionInfo{"Day", 1, 1},       FunctionInfo{"CDate", 1, 3},     FunctionInfo{"ToText", 1, 2},
    FunctionInfo{"Trim", 1, 1},      FunctionInfo{"UpperCase", 1, 1}, FunctionInfo{"UCase", 1, 1},
    FunctionInfo{"LowerCase", 1, 1}, FunctionInfo{"LCase", 1, 1},     FunctionInfo{"IsNull", 1, 1},
    FunctionInfo{"Abs", 1, 1},       FunctionInfo{"Round", 1, 2},     FunctionInfo{"Length", 1, 1},
    FunctionInfo{"Left", 2, 2},      FunctionInfo{"Right", 2, 2},     FunctionInfo{"Replace", 3, 3},
};

constexpr std::array kSpecialFields{"PageNumber", "TotalPageCount", "PrintDate", "RecordNumber"};

bool is(const QString& name, const char* canonical)
{
    return name.compare(QLatin1String(canonical), Qt::CaseInsensitive) == 0;
}

Value cdate(const std::vector<Value>& args)
{
    if (args.size() == 3) {
        const QDate d(int(args[0].toNumber().truncated()), int(args[1].toNumber().truncated()),
                      int(args[2].toNumber().truncated()));
        if (!d.isValid())
            throw core::Error(QStringLiteral("CDate: %1, %2, %3 is not a date")
                                  .arg(args[0].toText(), args[1].toText(), args[2].toText()));
        return Value(d);
    }
    // The table allows 1 to 3 arguments, so a call with two passes the parser and is refused here.
    if (args.size() != 1)
        throw core::Error(QStringLiteral("CDate takes one or three arguments"));
    const Value& v = args[0];
    if (v.isNull())
        return {};
    const QDate d = v.toDate();
    if (!d.isValid())
        throw core::Error(QStringLiteral("CDate: '%1' is not a date").arg(v.toText()));
    return Value(d);
}

const QLocale& english()
{
    // Month and day names in a formatted date come out in English whatever the user's locale; the
    // locale is built once.
    static const QLocale locale(QLocale::English);
    return locale;
}

Value toText(const std::vector<Value>& args)
{
    const Value& v = args[0];
    if (args.size() == 1 || v.isNull())
        return Value(v.toText());
    // The second argument depends on the type: a number of decimals for a number, a format pattern
    // for a date. For other types it is ignored.
    if (v.type() == Value::Type::Number)
        return Value(v.toNumberText(int(args[1].toNumber().truncated()), true));
    if (v.type() == Value::Type::Date || v.type() == Value::Type::DateTime)
        return Value(english().toString(v.toDateTime(), args[1].toText()));
    return Value(v.toText());
}

// Drops the fraction, so Left('abc', 2.9) takes two characters.
int wholeArgument(const Value& v) { return int(v.toNumber().truncated()); }

}  // namespace

const FunctionInfo* findFunction(const QString& name)
{
    for (const FunctionInfo& f : kFunctions) {
        if (is(name, f.name))
            return &f;
    }
    return nullptr;
}

std::optional<QString> specialFieldName(const QString& name)
{
    for (const char* s : kSpecialFields) {
        if (is(name, s))
            return QString::fromLatin1(s);
    }
    return std::nullopt;
}

Value callFunction(const QString& name, const std::vector<Value>& args)
{
    // Relies on at least one argument, which the table's minimum of 1 ensures for parsed formulas.
    const Value& a = args.at(0);
    // IsNull must come before the general null check, which would turn its answer into null. CDate
    // comes before it too, as it deals with nulls and argument counts itself.
    if (is(name, "IsNull"))
        return Value(a.isNull());
    if (is(name, "CDate"))
        return cdate(args);
    if (a.isNull())
        return {};
    if (is(name, "Val"))
        return Value(core::Decimal::leading(a.toText()));
    if (is(name, "Year") || is(name, "Month") || is(name, "Day")) {
        const QDate d = a.toDate();
        // A value that is no date gives null here, whereas CDate throws for it.
        if (!d.isValid())
            return {};
        return Value(is(name, "Year") ? d.year() : is(name, "Month") ? d.month() : d.day());
    }
    if (is(name, "ToText"))
        return toText(args);
    if (is(name, "Trim"))
        return Value(a.toText().trimmed());
    if (is(name, "UpperCase") || is(name, "UCase"))
        return Value(a.toText().toUpper());
    if (is(name, "LowerCase") || is(name, "LCase"))
        return Value(a.toText().toLower());
    if (is(name, "Abs"))
        return Value(a.toNumber().abs());
    if (is(name, "Round"))
        return Value(a.toNumber().round(args.size() > 1 ? wholeArgument(args[1]) : 0));
    if (is(name, "Length"))
        return Value(int(a.toText().size()));
    if (is(name, "Left"))
        return Value(a.toText().left(wholeArgument(args.at(1))));
    if (is(name, "Right"))
        return Value(a.toText().right(wholeArgument(args.at(1))));
    if (is(name, "Replace")) {
        // A null search text or replacement also makes the result null. The replacement itself
        // distinguishes case, unlike comparisons in formulas.
        if (args.at(1).isNull() || args.at(2).isNull())
            return {};
        return Value(a.toText().replace(args.at(1).toText(), args.at(2).toText()));
    }
    throw core::Error(QStringLiteral("unknown function %1").arg(name));
}

}  // namespace report
