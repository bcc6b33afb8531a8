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
            if (failures)
                failures->append(error.description());
        }
    }
}

struct Sequence {
    const char* keys;
    const char* display;
    const char* indicator;
};

class CalculatorSequenceTest : public testing::TestWithParam<Sequence> {};

std::string sequenceName(const testing::TestParamInfo<Sequence>& info)
{
    return "sequence" + std::to_string(info.index);
}

TEST_P(CalculatorSequenceTest, ShowsWhatTheKeysWorkOut)
{
    CalculatorEngine engine;
    QStringList failures;
    press(engine, GetParam().keys, &failures);
    EXPECT_EQ(engine.display(), GetParam().display) << GetParam().keys;
    EXPECT_EQ(engine.indicator(), GetParam().indicator) << GetParam().keys;
    EXPECT_TRUE(failures.isEmpty()) << failures.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CalculatorSequenceTest,
    testing::Values(Sequence{"12 + 3 =", "15", ""}, Sequence{"5 + 2 *", "7", "*"},
                    Sequence{"5 + 2 * 3 =", "21", ""}, Sequence{"50 + 200 %", "25", "+"},
                    Sequence{"50 + 200 % =", "25", ""}, Sequence{"1 + 3 %", "33.3333", "+"}, Sequence{"+", "-", ""}, Sequence{"+ 5 + 1 =", "-4", ""},
                    Sequence{"7 -/+", "-7", ""}, Sequence{"7 -/+ -/+", "7", ""}, Sequence{"123 BS", "12", ""},
                    Sequence{"9 C", "", ""}, Sequence{"5 + 3 CA", "", "+"}, Sequence{"10 / 4 =", "2.5", ""},
                    Sequence{"1.5 * 2 =", "3", ""}, Sequence{"10 M+ M+ C MR", "20", ""},
                    Sequence{"10 M+ 3 M- C MR", "7", ""}, Sequence{"5 + - 3 =", "2", ""},
                    Sequence{"12 M+ 1.2.3 M+ MR", "12", ""}),
    sequenceName);

// Sequences that would lose an operand or grow a finished result.
INSTANTIATE_TEST_SUITE_P(
    Mended, CalculatorSequenceTest,
    testing::Values(
        // A digit after a result starts a new number instead of going on its end.
        Sequence{"12 + 3 = 4", "4", ""}, Sequence{"50 + 200 % 4", "4", "+"}, Sequence{"10 M+ MR 5", "5", ""},
        // A pending operation is completed even when its first number is zero.
        Sequence{"0 - 5 *", "-5", "*"}, Sequence{"0 - 5 * 2 =", "-10", ""}, Sequence{"0 + 7 =", "7", ""}),
    sequenceName);

TEST(CalculatorEngineTest, AFailedCalculationClearsTheDisplayAndTheOperation)
{
    for (const char* keys : {"8 / 0 =", "8 / 0 %", "1.2.3 +"}) {
        CalculatorEngine engine;
        QStringList failures;
        press(engine, keys, &failures);
        EXPECT_EQ(failures.size(), 1) << keys;
        EXPECT_EQ(engine.display(), "") << keys;
        EXPECT_EQ(engine.indicator(), "") << keys;
        press(engine, "2 + 2 =");
        EXPECT_EQ(engine.display(), "4") << keys;
    }
}

}  // namespace
