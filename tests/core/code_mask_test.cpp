/*
 * Checks the account and item code masks: their shape, how they judge a text as empty or complete,
 * and how they turn loose digits into a masked code and back. format places digits into the
 * pattern and digitsOf takes them out again, so the two are inverse for a complete code.
 */
#include "core/code_mask.h"

#include <gtest/gtest.h>

namespace {

using core::accountCodeMask;
using core::itemCodeMask;

TEST(CodeMaskShape, AccountCode)
{
    EXPECT_EQ(accountCodeMask().pattern(), QStringLiteral("##-###-####"));
    EXPECT_EQ(accountCodeMask().emptyForm(), QStringLiteral("__-___-____"));
    // The starts are positions in the masked text, separators included: groups of 2, 3 and 4 begin
    // at 0, 2 + 1 = 3 and 3 + 3 + 1 = 7. The digit count leaves separators out: 2 + 3 + 4 = 9.
    EXPECT_EQ(accountCodeMask().groupLengths(), QList<int>({2, 3, 4}));
    EXPECT_EQ(accountCodeMask().digitCount(), 9);
    EXPECT_EQ(accountCodeMask().groupStarts(), QList<qsizetype>({0, 3, 7}));
    EXPECT_EQ(accountCodeMask().separatorBefore(2), QStringLiteral("-"));
}

TEST(CodeMaskShape, ItemCode)
{
    // This pattern marks its digits with 9 where the account pattern uses #, yet both show an
    // underscore for an unfilled place.
    EXPECT_EQ(itemCodeMask().pattern(), QStringLiteral("99-99-99-9999"));
    EXPECT_EQ(itemCodeMask().emptyForm(), QStringLiteral("__-__-__-____"));
    EXPECT_EQ(itemCodeMask().groupLengths(), QList<int>({2, 2, 2, 4}));
    EXPECT_EQ(itemCodeMask().digitCount(), 10);
    EXPECT_EQ(itemCodeMask().groupStarts(), QList<qsizetype>({0, 3, 6, 9}));
}

// The two flags are not opposites: a partly filled or malformed text is neither empty nor
// complete.
struct MaskTextCase {
    const char* text;
    bool empty;
    bool complete;
};

class AccountCodeText : public testing::TestWithParam<MaskTextCase> {};

TEST_P(AccountCodeText, EmptyAndComplete)
{
    const QString text = QString::fromLatin1(GetParam().text);
    EXPECT_EQ(accountCodeMask().isEmpty(text), GetParam().empty) << GetParam().text;
    EXPECT_EQ(accountCodeMask().isComplete(text), GetParam().complete) << GetParam().text;
}

// Complete means the exact layout, so the right nine digits without separators or with slashes do
// not pass. The last case is the item mask's blank form, which the account mask does not take as
// empty.
INSTANTIATE_TEST_SUITE_P(Cases, AccountCodeText, testing::Values(
    MaskTextCase{"", true, false},
    MaskTextCase{"   ", true, false},
    MaskTextCase{"__-___-____", true, false},
    MaskTextCase{"01-123-0001", false, true},
    MaskTextCase{"01-123-000_", false, false},
    MaskTextCase{"01-12_-0001", false, false},
    MaskTextCase{"01/123/0001", false, false},
    MaskTextCase{"011230001", false, false},
    MaskTextCase{"01-123-00011", false, false},
    MaskTextCase{"01-123-000a", false, false},
    MaskTextCase{"__-__-__-____", false, false}));

TEST(CodeMaskFormat, PlacesDigitsInOrder)
{
    EXPECT_EQ(accountCodeMask().format(QStringLiteral("011230001")), QStringLiteral("01-123-0001"));
    EXPECT_EQ(accountCodeMask().format(QStringLiteral("01-123-0001")), QStringLiteral("01-123-0001"));
    // Digits fill places from the left, and the rest stay underscores. In the longer case below,
    // the thirteen digits lose their last four because the mask holds nine.
    EXPECT_EQ(accountCodeMask().format(QStringLiteral("0112")), QStringLiteral("01-12_-____"));
    EXPECT_EQ(accountCodeMask().format(QString()), accountCodeMask().emptyForm());
    EXPECT_EQ(accountCodeMask().format(QStringLiteral("0112300019999")), QStringLiteral("01-123-0001"));
    EXPECT_EQ(itemCodeMask().format(QStringLiteral("0102031234")), QStringLiteral("01-02-03-1234"));
}

TEST(CodeMaskDigits, LeaveOutSeparatorsAndBlanks)
{
    EXPECT_EQ(core::CodeMask::digitsOf(QStringLiteral("01-02-03-1234")), QStringLiteral("0102031234"));
    // Underscores are dropped without leaving a gap, so the result no longer tells which places
    // were blank.
    EXPECT_EQ(core::CodeMask::digitsOf(QStringLiteral("01-1__-____")), QStringLiteral("011"));
    EXPECT_TRUE(core::CodeMask::digitsOf(itemCodeMask().emptyForm()).isEmpty());
}

TEST(CodeMaskFormat, CompleteCodesRoundTrip)
{
    const QString code = QStringLiteral("12-34-56-7890");
    EXPECT_TRUE(itemCodeMask().isComplete(itemCodeMask().format(core::CodeMask::digitsOf(code))));
    EXPECT_EQ(itemCodeMask().format(core::CodeMask::digitsOf(code)), code);
}

}  // namespace
