#pragma once

#include <QString>

#include <optional>

namespace core {
class Error;
}

namespace addon {

// The four-function calculator behind the pop-up window: its display,
// operands, pending operator and memory. It is a calculator, not a money
// figure: numbers are double-precision reals. The display's text is the
// number: every key that needs a number reads it back from the display,
// and a result is written there in its general text form (up to 15
// significant digits). A calculation that fails (division by zero,
// overflow, a display that holds no number) throws core::Error after
// clearing the operands, the pending operator and the display; the other
// keys skip a display that holds no number.
class CalculatorEngine {
public:
    enum class Operator { None, Add, Subtract, Multiply, Divide };

    // The display as typed or pasted: opening the window, and every change
    // made to the display's text directly (Ctrl+V, Delete, the context menu).
    void setDisplay(const QString& text) { display_ = text; }
    const QString& display() const { return display_; }
    // "+", "-", "*", "/" or empty.
    QString indicator() const;

    // A digit or ".": starts a new number on an empty display or after an
    // operator, otherwise goes on the end of the display, a result's too.
    void digit(QChar key);
    // Completes the pending operation when the first operand is not zero,
    // then takes this operator with the display as the first operand. On an
    // empty display it puts "-" there (the start of a negative number)
    // instead.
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
    // The display's number; an empty display reads as 0, text that is no
    // number as nullopt.
    std::optional<double> displayNumber() const;
    // As displayNumber(), failing the calculation for text that is no number.
    double operand();
    void calculate();
    void addToMemory(int sign);
    [[noreturn]] void fail(const core::Error& error);

    QString display_;
    double first_ = 0;
    Operator pending_ = Operator::None;
    bool newEntry_ = false;
    double memory_ = 0;
};

}  // namespace addon
