/*
 * Drives CalculatorEngine by key sequences and checks the display, the operator indicator and the
 * failures. press() turns a line of keys into engine calls and collects what they throw, so a
 * sequence goes on after an error as a user would. The parameterised tests cover sequences that
 * must not fail; the tests after them cover failing calculations, unreadable text on the display
 * and text set from outside.
 */
#include "addon/calculator_engine.h"
#include "core/error.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

using addon::CalculatorEngine;

// Presses the keys of a space-separated sequence; "!" marks a key whose
// calculation is expected to fail.
void press(CalculatorEngine& engine, const QString& keys, QStringList* failures = nullptr)
{
    using Op = CalculatorEngine::Operator;
    // Keys are told apart by the spaces, so "-/+" is one key and "- / +" would be three. Whatever
    // is not a named key is typed character by character, which lets a sequence enter "1.2.3" or
    // "1e-308".
    for (const QString& key : keys.split(u' ', Qt::SkipEmptyParts)) {
        try {
            if (key == u"+")
                engine.applyOperator(Op::Add);
            else if (key == u"-")
                engine.applyOperator(Op::Subtract);
            else if (key == u"*")
                engine.applyOperator(Op::Multiply);
            else if (key == u"/")
                engine.applyOperator(Op::Divide);
            else if (key == u"=")
                engine.equals();
            else if (key == u"%")
                engine.percent();
            else if (key == u"-/+")
                engine.negate();
            else if (key == u"BS")
                engine.backspace();
            else if (key == u"C")
                engine.clear();
            else if (key == u"CA")
                engine.clearAll();
            else if (key == u"M+")
                engine.memoryAdd();
            else if (key == u"M-")
                engine.memorySubtract();
            else if (key == u"MR")
                engine.memoryRecall();
            else
                for (QChar c : key)
                    engine.digit(c);
        } catch (const core::Error& error) {
            // The error ends only the key that raised it, and the loop goes on with the next.
            // Without a list the description is dropped.
            if (failures)
                failures->append(error.description());
        }
    }
}

// Operators work from left to right: "5 + 2 * 3 =" is (5 + 2) * 3 = 21. On an empty display an
// operator key types a minus sign, so "+ 5 + 1 =" is -5 + 1 = -4. Percent gives the first number
// as a share of the second and leaves the indicator on: 1 / 3 * 100 is shown beside "+".
struct Sequence {
    const char* keys;
    const char* display;
    const char* indicator;
};

class CalculatorSequenceTest : public testing::TestWithParam<Sequence> {};

// GoogleTest allows only letters, digits and underscores in a test name, and the key sequences are
// full of signs, so the index stands for them.
std::string sequenceName(const testing::TestParamInfo<Sequence>& info)
{
    return "sequence" + std::to_string(info.index);
}

// Results are read back from at most 15 significant digits, which is why 1 / 3 * 3 gives
// 0.999999999999999 and not 1. Digits typed after a result are added to it: "50 + 200 % 4" shows
// 25 and then 254.
TEST_P(CalculatorSequenceTest, ShowsWhatTheKeysWorkOut)
{
    CalculatorEngine engine;
    QStringList failures;
    press(engine, GetParam().keys, &failures);
    EXPECT_EQ(engine.display(), GetParam().display) << GetParam().keys;
    EXPECT_EQ(engine.indicator(), GetParam().indicator) << GetParam().keys;
    // An operator on text such as "1.2.3" must do nothing and raise nothing while no operation is
    // waiting, so an error here fails the sequence even if the display is right.
    EXPECT_TRUE(failures.isEmpty()) << failures.join(", ").toStdString();
}

// The examples the calculator's description gives are driven through the
// window's keys (calculator_window_test.cpp); these are the other keys.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalculatorSequenceTest,
    testing::Values(Sequence{"5 + 2 * 3 =", "21", ""}, Sequence{"1 + 3 %", "33.3333333333333", "+"},
                    Sequence{"+ 5 + 1 =", "-4", ""}, Sequence{"7 -/+", "-7", ""}, Sequence{"7 -/+ -/+", "7", ""},
                    Sequence{"123 BS", "12", ""}, Sequence{"9 C", "", ""}, Sequence{"5 + 3 CA", "", "+"},
                    Sequence{"5 + 3 CA 4 =", "4", ""}, Sequence{"10 / 4 =", "2.5", ""},
                    Sequence{"1.5 * 2 =", "3", ""}, Sequence{"10 M+ C 3 M- C MR", "7", ""},
                    Sequence{"12 M+ 1.2.3 M+ MR", "12", ""}),
    sequenceName);

// The display is the number: a result is a number typed like any other, so
// a digit goes on its end, and a key reads it back from what it shows.
INSTANTIATE_TEST_SUITE_P(
    DisplayIsTheNumber, CalculatorSequenceTest,
    testing::Values(Sequence{"50 + 200 % 4", "254", "+"}, Sequence{"10 M+ MR 5", "105", ""},
                    Sequence{"10 M+ 5", "105", ""}, Sequence{"0 + 7 =", "7", ""}, Sequence{"0 - 0 * 1 =", "0", ""},
                    Sequence{"1 / 3 * 3 =", "0.999999999999999", ""}, Sequence{"2 / 3 =", "0.666666666666667", ""},
                    Sequence{"123456789 * 123456789 =", "1.52415787501905e+16", ""},
                    Sequence{"0.1 + 0.2 =", "0.3", ""}, Sequence{"1 / 3 = M+ C MR * 3 =", "0.999999999999999", ""},
                    Sequence{"1 / 3 = -/+ * 3 =", "-0.999999999999999", ""},
                    Sequence{"1 / 3 = BS * 3 =", "0.99999999999999", ""},
                    Sequence{"0.0001 / 10 =", "1e-05", ""}, Sequence{"1000000 * 1000000000 =", "1e+15", ""},
                    Sequence{"123456789012345 + 0 =", "123456789012345", ""}, Sequence{"7 - 7 =", "0", ""}),
    sequenceName);

// An operator on a display that holds no number is skipped silently.
INSTANTIATE_TEST_SUITE_P(Skipped, CalculatorSequenceTest,
                         testing::Values(Sequence{"1.2.3 +", "1.2.3", ""}, Sequence{"+ +", "-", ""},
                                         Sequence{"+ + 5 =", "-5", ""}, Sequence{"1.2.3 + 4", "1.2.34", ""},
                                         Sequence{"5 + 1.2.3 M+ C MR", "0", "+"}),
                         sequenceName);

struct Failing {
    const char* display;
    const char* keys;
    const char* description;
    // An operator key goes on after the failure: the emptied display gets "-".
    const char* displayAfter;
};

// With an operation waiting, an unreadable second number is a type mismatch and is not skipped. 0
// / 0 counts as a division by zero, and a result beyond the range of a double is an overflow:
// -1.7e308 - 1e308 would be -2.7e308.
TEST(CalculatorEngineTest, AFailedCalculationClearsTheDisplayAndTheOperation)
{
    for (const Failing& c : {Failing{"", "8 / 0 %", "Division by zero", ""}, Failing{"", "0 / 0 =", "Division by zero", ""},
                             Failing{"", "8 / 0 +", "Division by zero", "-"},
                             Failing{"", "5 + 1.2.3 =", "Type mismatch", ""},
                             Failing{"", "5 + 1.2.3 *", "Type mismatch", "-"}, Failing{"1e308", "* 10 =", "Overflow", ""},
                             Failing{"1e308", "+ 1e-308 %", "Overflow", ""},
                             Failing{"-1.7e308", "- 1e308 =", "Overflow", ""}}) {
        CalculatorEngine engine;
        engine.setDisplay(c.display);
        QStringList failures;
        press(engine, c.keys, &failures);
        EXPECT_EQ(failures, QStringList{c.description}) << c.keys;
        EXPECT_EQ(engine.display(), c.displayAfter) << c.keys;
        EXPECT_EQ(engine.indicator(), "") << c.keys;
        // The sum comes out as 4 only if the failed operation and its first number are gone; a
        // leftover would be worked into it.
        press(engine, "C 2 + 2 =");
        EXPECT_EQ(engine.display(), "4") << c.keys;
    }
}

TEST(CalculatorEngineTest, AnUnreadableDisplayLeavesTheMemory)
{
    CalculatorEngine engine;
    press(engine, "12 M+");
    // Some of these would parse as floating-point values. An infinity let into the memory could
    // not be taken out again, since infinity less infinity is not a number, and MR would no longer
    // show 12.
    for (const char* text : {"abc", "-", "1.2.3", "inf", "nan", "1e999"}) {
        engine.setDisplay(text);
        press(engine, "M+ M-");
    }
    press(engine, "MR");
    EXPECT_EQ(engine.display(), "12");
}

TEST(CalculatorEngineTest, TextPutOnTheDisplayIsTheNumberTheNextKeyTakes)
{
    CalculatorEngine engine;
    press(engine, "1 / 3 =");
    // The new text takes the place of the result 0.333333333333333, and its thousands separator is
    // read as such: 1234.5 * 2 = 2469.
    engine.setDisplay(QStringLiteral("1,234.50"));
    press(engine, "* 2 =");
    EXPECT_EQ(engine.display(), "2469");
}

}  // namespace
