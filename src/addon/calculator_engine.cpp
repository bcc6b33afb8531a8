#include "addon/calculator_engine.h"

#include "core/error.h"

namespace addon {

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

core::Decimal CalculatorEngine::displayNumber() const
{
    if (display_.trimmed().isEmpty())
        return {};
    const std::optional<core::Decimal> number = core::Decimal::parse(display_);
    if (!number)
        throw core::Error(QStringLiteral("Type mismatch"), 13);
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
    // A second number typed since the last operator completes that
    // operation first, whatever the first number was (zero included).
    if (pending_ != Operator::None && !newEntry_)
        calculate();
    if (display_.isEmpty()) {
        display_ = QStringLiteral("-");
        newEntry_ = false;
        return;
    }
    try {
        first_ = displayNumber();
    } catch (const core::Error& error) {
        fail(error);
    }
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
    core::Decimal result;
    try {
        const core::Decimal second = displayNumber();
        switch (pending_) {
        case Operator::Add:
            result = first_ + second;
            break;
        case Operator::Subtract:
            result = first_ - second;
            break;
        case Operator::Multiply:
            result = first_ * second;
            break;
        case Operator::Divide:
            result = first_ / second;
            break;
        case Operator::None:
            break;
        }
    } catch (const core::Error& error) {
        fail(error);
    }
    first_ = {};
    pending_ = Operator::None;
    showResult(result);
}

// A result is a finished number: the next digit starts a new one.
void CalculatorEngine::showResult(core::Decimal value)
{
    display_ = value.toPlainString();
    newEntry_ = true;
}

void CalculatorEngine::percent()
{
    core::Decimal result;
    try {
        // Multiplied first: a quotient rounded to four places would lose
        // two of them in the percentage.
        result = first_ * core::Decimal(100) / displayNumber();
    } catch (const core::Error& error) {
        fail(error);
    }
    first_ = {};
    showResult(result);
}

void CalculatorEngine::fail(const core::Error& error)
{
    first_ = {};
    pending_ = Operator::None;
    display_.clear();
    throw error;
}

void CalculatorEngine::negate()
{
    if (display_.isEmpty())
        return;
    if (display_.startsWith(u'-'))
        display_.remove(0, 1);
    else
        display_.prepend(u'-');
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
    first_ = {};
    display_.clear();
}

// The number taken into the memory is finished: the next digit starts a new
// one. A display that holds no number, or a memory that would overflow,
// leaves the memory as it was.
void CalculatorEngine::memoryAdd()
{
    try {
        if (const auto number = core::Decimal::parse(display_)) {
            memory_ += *number;
            newEntry_ = true;
        }
    } catch (const core::Error&) {
    }
}

void CalculatorEngine::memorySubtract()
{
    try {
        if (const auto number = core::Decimal::parse(display_)) {
            memory_ -= *number;
            newEntry_ = true;
        }
    } catch (const core::Error&) {
    }
}

void CalculatorEngine::memoryRecall()
{
    showResult(memory_);
}

}  // namespace addon
