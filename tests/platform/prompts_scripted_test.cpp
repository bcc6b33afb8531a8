/*
 * Drives the static calls of Prompts with a ScriptedPrompts installed behind them, so no real box
 * is opened. A test queues answers first, makes the calls, then checks the returned values and the
 * recorded calls. A call with no usable answer gets a fallback and is listed as unexpected instead
 * of stopping the test. ScopedPrompts keeps the scripted object in place for one scope and
 * afterwards restores what was there before; the last test removes the prompts by hand.
 */
#include "core/error.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::PromptCall;
using platform::PromptKind;
using platform::Prompts;
using platform::ScopedPrompts;
using platform::ScriptedPrompts;

TEST(ScriptedPrompts, AnswersFromTheScriptAndRecordsEveryCallInOrder)
{
    // From here to the end of the test the static calls reach this object.
    ScopedPrompts<ScriptedPrompts> prompts;
    // The script is laid out by kind, while the calls below mix the kinds: two inputs come between
    // the messages, and the second message still gets Retry. Within a kind, answers are used in
    // the order given.
    prompts->answer(MessageAnswer::No).answer(MessageAnswer::Retry);
    prompts->enterText(QStringLiteral("0001")).cancelInput();
    // Opening, saving and choosing a folder draw on this one list of paths in turn.
    prompts->choosePath(QStringLiteral("/tmp/in.xlsx")).choosePath(QString()).choosePath(QStringLiteral("/tmp"));

    EXPECT_EQ(Prompts::message(QStringLiteral("Save changes?"), QStringLiteral("Voucher"), MessageIcon::Question,
                               MessageButtons::YesNoCancel, 1),
              MessageAnswer::No);
    EXPECT_EQ(Prompts::inputBox(QStringLiteral("Document no."), QStringLiteral("Find"), QStringLiteral("1")),
              QStringLiteral("0001"));
    // A cancelled input gives nullopt, which a caller can tell apart from an empty text.
    EXPECT_EQ(Prompts::inputBox(QStringLiteral("Reason")), std::nullopt);
    EXPECT_EQ(Prompts::message(QStringLiteral("Printer not ready."), QStringLiteral("Print"),
                               MessageIcon::Exclamation, MessageButtons::RetryCancel),
              MessageAnswer::Retry);
    EXPECT_EQ(Prompts::openFile(QStringLiteral("Import"), QStringLiteral("/home"), QStringLiteral("*.xlsx")),
              QStringLiteral("/tmp/in.xlsx"));
    // The empty path was scripted, so it stands for a cancelled dialog and does not count as
    // unexpected.
    EXPECT_EQ(Prompts::saveFile(QStringLiteral("Export"), QStringLiteral("/home/out.xlsx"), QStringLiteral("*.xlsx")),
              QString());
    EXPECT_EQ(Prompts::chooseFolder(QStringLiteral("Backup"), QStringLiteral("/var")), QStringLiteral("/tmp"));

    // Fields left out keep their defaults, so the input asking for a reason also checks that no
    // title or initial text was recorded. The initialisers have to follow the order in which
    // PromptCall declares its fields.
    const QList<PromptCall> expected{
        {.kind = PromptKind::Message, .text = QStringLiteral("Save changes?"), .title = QStringLiteral("Voucher"),
         .icon = MessageIcon::Question, .buttons = MessageButtons::YesNoCancel, .defaultButton = 1},
        {.kind = PromptKind::Input, .text = QStringLiteral("Document no."), .title = QStringLiteral("Find"),
         .initial = QStringLiteral("1")},
        {.kind = PromptKind::Input, .text = QStringLiteral("Reason")},
        {.kind = PromptKind::Message, .text = QStringLiteral("Printer not ready."), .title = QStringLiteral("Print"),
         .icon = MessageIcon::Exclamation, .buttons = MessageButtons::RetryCancel},
        {.kind = PromptKind::OpenFile, .title = QStringLiteral("Import"), .initial = QStringLiteral("/home"),
         .filter = QStringLiteral("*.xlsx")},
        {.kind = PromptKind::SaveFile, .title = QStringLiteral("Export"), .initial = QStringLiteral("/home/out.xlsx"),
         .filter = QStringLiteral("*.xlsx")},
        {.kind = PromptKind::Folder, .title = QStringLiteral("Backup"), .initial = QStringLiteral("/var")},
    };
    // Has to stop the test on a mismatch, as the loop indexes both lists by the same number.
    ASSERT_EQ(prompts->calls().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(prompts->calls().at(i), expected.at(i)) << describe(prompts->calls().at(i)).toStdString();
    // Only message boxes are listed here, not the texts of input boxes.
    EXPECT_EQ(prompts->messages(), (QStringList{QStringLiteral("Save changes?"), QStringLiteral("Printer not ready.")}));
    EXPECT_TRUE(prompts->unexpected().isEmpty());
}

// Pairs a set of buttons with the answer expected when such a box is closed without a choice.
struct ClosedBox {
    MessageButtons buttons;
    MessageAnswer answer;
};

class ScriptedPromptsUnexpected : public testing::TestWithParam<ClosedBox> {};

TEST_P(ScriptedPromptsUnexpected, MessageWithoutAScriptIsRecordedAndAnsweredAsAClosedBox)
{
    ScopedPrompts<ScriptedPrompts> prompts;
    EXPECT_EQ(Prompts::message(QStringLiteral("Delete the voucher?"), QStringLiteral("Confirm"), MessageIcon::Question,
                               GetParam().buttons),
              GetParam().answer);
    // Stops here if nothing was noted, because first() needs a non-empty list.
    ASSERT_EQ(prompts->unexpected().size(), 1);
    EXPECT_TRUE(prompts->unexpected().first().contains(QStringLiteral("Delete the voucher?")));
    // A message without a script is still recorded like any other.
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Delete the voucher?")});
}

// Cancel is the answer wherever the box offers it. The others fall back to No for YesNo, Abort for
// AbortRetryIgnore and Ok where it is the only button.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptedPromptsUnexpected,
                         testing::Values(ClosedBox{MessageButtons::Ok, MessageAnswer::Ok},
                                         ClosedBox{MessageButtons::OkCancel, MessageAnswer::Cancel},
                                         ClosedBox{MessageButtons::YesNo, MessageAnswer::No},
                                         ClosedBox{MessageButtons::YesNoCancel, MessageAnswer::Cancel},
                                         ClosedBox{MessageButtons::RetryCancel, MessageAnswer::Cancel},
                                         ClosedBox{MessageButtons::AbortRetryIgnore, MessageAnswer::Abort}));

TEST(ScriptedPrompts, AnswerTheBoxDoesNotOfferIsUnexpected)
{
    ScopedPrompts<ScriptedPrompts> prompts;
    // Yes is not a button of an OkCancel box, so the box answers Cancel as if it had been closed,
    // and the call is noted once as unexpected.
    prompts->answer(MessageAnswer::Yes);
    EXPECT_EQ(Prompts::message(QStringLiteral("Saved."), {}, MessageIcon::Information, MessageButtons::OkCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(prompts->unexpected().size(), 1);
}

TEST(ScriptedPrompts, DialogsWithoutAScriptAreUnexpected)
{
    ScopedPrompts<ScriptedPrompts> prompts;
    EXPECT_EQ(Prompts::inputBox(QStringLiteral("Quantity")), std::nullopt);
    EXPECT_EQ(Prompts::openFile(QStringLiteral("Import"), {}, {}), QString());
    EXPECT_EQ(Prompts::chooseFolder(QStringLiteral("Backup"), {}), QString());
    // One entry for each of the three dialogs; each returned what a cancelled one would.
    EXPECT_EQ(prompts->unexpected().size(), 3);
    EXPECT_TRUE(prompts->messages().isEmpty());
}

TEST(ScopedPrompts, PutsThePreviousPromptsBack)
{
    ScopedPrompts<ScriptedPrompts> outer;
    {
        // Takes the place of outer until the block ends.
        ScopedPrompts<ScriptedPrompts> inner;
        inner->answer(MessageAnswer::Ok);
        Prompts::message(QStringLiteral("inner"));
        EXPECT_EQ(inner->messages(), QStringList{QStringLiteral("inner")});
    }
    // Scripted only after inner has gone. If outer had not been put back, the next message would
    // not reach it; its list also shows that it never saw the inner call.
    outer->answer(MessageAnswer::Ok);
    Prompts::message(QStringLiteral("outer"));
    EXPECT_EQ(outer->messages(), QStringList{QStringLiteral("outer")});
    EXPECT_TRUE(outer->unexpected().isEmpty());
}

TEST(Prompts, WithoutInstalledPromptsABoxIsAnError)
{
    // install hands back ownership of the prompts it replaces. They are kept so that later tests
    // find the same state.
    std::unique_ptr<Prompts> previous = Prompts::install(nullptr);
    EXPECT_THROW(Prompts::message(QStringLiteral("Saved.")), core::Error);
    EXPECT_THROW(Prompts::inputBox(QStringLiteral("Document no.")), core::Error);
    // Reached even when a check above fails, because EXPECT_THROW does not leave the test.
    Prompts::install(std::move(previous));
}

}  // namespace
