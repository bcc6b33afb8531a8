#include "addon/calculator_engine.h"

#include "core/error.h"

#include <QLocale>

#include <cmath>

namespace addon {

namespace {

// "." is the calculator's decimal point whatever the workstation's locale;
// grouped text pasted from an amount ("1,234.50") reads too.
std::optional<double> readNumber(const QString& text)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Fifteen significant digits, in exponent form from 10^15 and below 10^-4.
QString generalText(double value)
{
    return QString::number(value == 0 ? 0.0 : value, 'g', 15);
}

double checkedResult(double value)
{
    if (!std::isfinite(value))
        throw core::Error(QStringLiteral("Overflow"), 6);
    return value;
}

double quotient(double dividend, double divisor)
{
    if (divisor == 0)
        throw core::Error(QStringLiteral("Division by zero"), 11);
    return checkedResult(dividend / divisor);
}

}  // namespace

QString CalculatorEngine::indicator() const
{
    switch (pending_) {
    case Operator::Add:
        return QStringLiteral("+");
    case Operator::Subtract:
        return QStringLiteral("-");
    case Operator::Multiply:
        return QStringLiteral("*");
    case Operator::Divide:
        return QStringLiteral("/");
    case Operator::None:
        break;
    }
    return {};
}

std::optional<double> CalculatorEngine::displayNumber() const
{
    if (display_.trimmed().isEmpty())
        return 0.0;
    return readNumber(display_);
}

double CalculatorEngine::operand()
{
    const std::optional<double> number = displayNumber();
    if (!number)
        fail(core::Error(QStringLiteral("Type mismatch"), 13));
    return *number;
}

void CalculatorEngine::digit(QChar key)
{
    if (display_.isEmpty() || newEntry_) {
        display_ = key;
        newEntry_ = false;
    } else {
        display_ += key;
    }
}

void CalculatorEngine::applyOperator(Operator op)
{
    // A first operand of zero leaves the pending operation undone: "0 - 5 *"
    // multiplies 5. A failed calculation empties the display, so the key
    // goes on to put "-" there before the failure is reported.
    std::optional<core::Error> failure;
    if (first_ != 0) {
        try {
            calculate();
        } catch (const core::Error& error) {
            failure = error;
        }
    }
    if (display_.isEmpty())
        display_ = QStringLiteral("-");
    else if (const std::optional<double> number = displayNumber()) {
        first_ = *number;
        pending_ = op;
        newEntry_ = true;
    }
    if (failure)
        throw *failure;
}

void CalculatorEngine::equals()
{
    calculate();
}

void CalculatorEngine::calculate()
{
    if (pending_ == Operator::None)
        return;
    const double second = operand();
    double result = 0;
    try {
        switch (pending_) {
        case Operator::Add:
            result = checkedResult(first_ + second);
            break;
        case Operator::Subtract:
            result = checkedResult(first_ - second);
            break;
        case Operator::Multiply:
            result = checkedResult(first_ * second);
            break;
        case Operator::Divide:
            result = quotient(first_, second);
            break;
        case Operator::None:
            break;
        }
    } catch (const core::Error& error) {
        fail(error);
    }
    // New entry stays as it was: a digit typed after "=" goes on the
    // result's end.
    first_ = 0;
    pending_ = Operator::None;
    display_ = generalText(result);
}

void CalculatorEngine::percent()
{
    const double second = operand();
    double result = 0;
    try {
        result = checkedResult(quotient(first_, second) * 100);
    } catch (const core::Error& error) {
        fail(error);
    }
    first_ = 0;
    display_ = generalText(result);
}

void CalculatorEngine::fail(const core::Error& error)
{
    first_ = 0;
    pending_ = Operator::None;
    display_.clear();
    throw error;
}

void CalculatorEngine::negate()
{
    if (!display_.isEmpty())
        display_ = display_.startsWith(u'-') ? display_.mid(1) : u'-' + display_;
}

void CalculatorEngine::backspace()
{
    if (!display_.isEmpty())
        display_.chop(1);
}

void CalculatorEngine::clear()
{
    display_.clear();
}

void CalculatorEngine::clearAll()
{
    first_ = 0;
    display_.clear();
}

// A display that holds no number, or a memory that would overflow, leaves
// the memory as it was.
void CalculatorEngine::addToMemory(int sign)
{
    const std::optional<double> number = displayNumber();
    if (!number || !std::isfinite(memory_ + sign * *number))
        return;
    memory_ += sign * *number;
}

void CalculatorEngine::memoryAdd()
{
    addToMemory(1);
}

void CalculatorEngine::memorySubtract()
{
    addToMemory(-1);
}

void CalculatorEngine::memoryRecall()
{
    display_ = generalText(memory_);
}

}  // namespace addon
