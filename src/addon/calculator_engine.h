#pragma once

#include "core/decimal.h"

#include <QString>

namespace core {
class Error;
}

namespace addon {

// The four-function calculator behind the pop-up window: its display,
// operands, pending operator and memory. Numbers are core::Decimal. A
// calculation that fails (division by zero, overflow, a display that holds
// no number) throws core::Error after clearing the operands, the pending
// operator and the display.
class CalculatorEngine {
public:
    enum class Operator { None, Add, Subtract, Multiply, Divide };

    // Opening the window presets the display and nothing else.
    void setDisplay(const QString& text) { display_ = text; }
    const QString& display() const { return display_; }
    // "+", "-", "*", "/" or empty.
    QString indicator() const;

    // A digit or ".": starts a new number after an operator or a result,
    // otherwise goes on the end of the display.
    void digit(QChar key);
    // Completes a pending operation whose second number has been typed,
    // then takes this operator. On an empty display it puts "-" there (the
    // start of a negative number) instead.
    void applyOperator(Operator op);
    void equals();
    // The first operand as a percentage of the display; the pending
    // operator stays.
    void percent();
    void negate();
    void backspace();
    void clear();
    void clearAll();
    void memoryAdd();
    void memorySubtract();
    void memoryRecall();

private:
    core::Decimal displayNumber() const;
    void calculate();
    void showResult(core::Decimal value);
    [[noreturn]] void fail(const core::Error& error);

    QString display_;
    core::Decimal first_;
    Operator pending_ = Operator::None;
    bool newEntry_ = false;
    core::Decimal memory_;
};

}  // namespace addon
