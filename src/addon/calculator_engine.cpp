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

void CalculatorEngine::setDisplay(const QString& text)
{
    display_ = text;
    result_.reset();
}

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
    if (result_)
        return result_;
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
        setDisplay(key);
        newEntry_ = false;
    } else {
        setDisplay(display_ + key);
    }
}

void CalculatorEngine::applyOperator(Operator op)
{
    // A second number typed since the last operator completes that
    // operation first, whatever the first number was (zero included).
    if (pending_ != Operator::None && !newEntry_)
        calculate();
    if (display_.isEmpty()) {
        setDisplay(QStringLiteral("-"));
        newEntry_ = false;
        return;
    }
    const std::optional<double> number = displayNumber();
    if (!number)
        return;
    first_ = *number;
    pending_ = op;
    newEntry_ = true;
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
    first_ = 0;
    pending_ = Operator::None;
    showResult(result);
}

// A result is a finished number: the next digit starts a new one.
void CalculatorEngine::showResult(double value)
{
    setDisplay(generalText(value));
    result_ = value;
    newEntry_ = true;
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
    showResult(result);
}

void CalculatorEngine::fail(const core::Error& error)
{
    first_ = 0;
    pending_ = Operator::None;
    setDisplay({});
    throw error;
}

void CalculatorEngine::negate()
{
    if (display_.isEmpty())
        return;
    const std::optional<double> shown = result_;
    setDisplay(display_.startsWith(u'-') ? display_.mid(1) : u'-' + display_);
    if (shown)
        result_ = -*shown;
}

void CalculatorEngine::backspace()
{
    if (!display_.isEmpty())
        setDisplay(display_.chopped(1));
}

void CalculatorEngine::clear()
{
    setDisplay({});
}

void CalculatorEngine::clearAll()
{
    first_ = 0;
    setDisplay({});
}

// The number taken into the memory is finished: the next digit starts a new
// one. A display that holds no number, or a memory that would overflow,
// leaves the memory as it was.
void CalculatorEngine::addToMemory(int sign)
{
    const std::optional<double> number = displayNumber();
    if (!number || !std::isfinite(memory_ + sign * *number))
        return;
    memory_ += sign * *number;
    newEntry_ = true;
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
    showResult(memory_);
}

}  // namespace addon
