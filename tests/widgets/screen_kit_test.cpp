/*
 * Checks the small helpers that screens are put together from: titled message boxes, guarded and
 * retried steps, the record button row, text and number boxes, and the short-key test. Answers are
 * queued on the scripted prompts before the call that opens a box, and the recorded calls are then
 * compared for text, title, icon and buttons. Most tests share a screen widget placed inside a
 * captioned host, since box titles come from that host.
 */
#include "core/error.h"
#include "platform/prompts/retry_run.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "widgets/field_validator.h"
#include "widgets/lookup_button.h"
#include "widgets/number_box.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// A screen on a host window captioned "Chart of Accounts".
class ScreenKitTest : public testing::Test {
protected:
    // The screen is a child of the host, so its window is the host and the host's caption can be
    // found from it. The host must be declared first, as it is the parent passed here, and it
    // deletes the screen when it is destroyed.
    ScreenKitTest() : screen_(new QWidget(&host_)) { host_.setWindowTitle("Chart of Accounts"); }

    QWidget host_;
    QWidget* screen_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

TEST_F(ScreenKitTest, BoxesAreTitledWithTheHostsCaptionUnlessTitled)
{
    // One answer is queued for each of the three boxes that follow.
    prompts_->answer(MessageAnswer::Ok).answer(MessageAnswer::Ok).answer(MessageAnswer::Ok);
    widgets::warn(screen_, "Invalid Entry.");
    widgets::reportFailure(screen_, "The disk is full.");
    widgets::reportFailure(screen_, "The disk is full.", "Delete");
    const auto& calls = prompts_->calls();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].title, "Chart of Accounts");
    EXPECT_EQ(calls[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(calls[1].title, "Chart of Accounts");
    EXPECT_EQ(calls[1].icon, MessageIcon::Critical);
    EXPECT_EQ(calls[2].title, "Delete");
    EXPECT_TRUE(prompts_->unexpected().isEmpty());
}

TEST_F(ScreenKitTest, ConfirmAsksYesOrNo)
{
    prompts_->answer(MessageAnswer::Yes).answer(MessageAnswer::No);
    EXPECT_TRUE(widgets::confirm(screen_, "Are you sure you want to delete?"));
    // The optional last argument replaces the host's caption as the title.
    EXPECT_FALSE(widgets::confirm(screen_, "Are you sure you want to delete?", "Delete"));
    EXPECT_EQ(prompts_->calls()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(prompts_->calls()[0].icon, MessageIcon::Question);
    EXPECT_EQ(prompts_->calls()[1].title, "Delete");
}

TEST_F(ScreenKitTest, AGuardedStepThatFailsIsReportedAndGivesFalse)
{
    // A step that does not throw gives true and opens no box, so no answer is queued for it.
    EXPECT_TRUE(widgets::guarded(screen_, [] {}));
    EXPECT_TRUE(prompts_->calls().isEmpty());
    prompts_->answer(MessageAnswer::Ok);
    // The error thrown by the step is caught inside guarded, shown under the given title and
    // turned into false, so it does not reach the caller.
    EXPECT_FALSE(widgets::guarded(screen_, [] { throw core::Error("The account is in use."); }, "Delete"));
    ASSERT_EQ(prompts_->calls().size(), 1);
    EXPECT_EQ(prompts_->calls()[0].text, "The account is in use.");
    EXPECT_EQ(prompts_->calls()[0].title, "Delete");
    EXPECT_EQ(prompts_->calls()[0].icon, MessageIcon::Critical);
}

TEST_F(ScreenKitTest, AStoreCallIsRunAgainOnRetryAndGivesFalseOnCancel)
{
    int runs = 0;
    // Counts its runs through a captured reference and throws on runs 1 and 2. With two Retry
    // answers the third run succeeds, which gives true after three runs and two boxes.
    const auto failsTwice = [&] {
        if (++runs <= 2)
            throw core::Error("The database is locked.");
    };
    prompts_->answer(MessageAnswer::Retry).answer(MessageAnswer::Retry);
    EXPECT_TRUE(platform::runWithRetry("Payment Receipts", failsTwice));
    EXPECT_EQ(runs, 3);
    ASSERT_EQ(prompts_->calls().size(), 2);
    EXPECT_EQ(prompts_->calls()[0].text, "The database is locked.");
    EXPECT_EQ(prompts_->calls()[0].title, "Payment Receipts");
    EXPECT_EQ(prompts_->calls()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(prompts_->calls()[0].buttons, MessageButtons::RetryCancel);

    // Starting the count again makes the step fail once more. Cancel after that first failure ends
    // the loop, so the count stays at 1.
    runs = 0;
    prompts_->answer(MessageAnswer::Cancel);
    EXPECT_FALSE(platform::runWithRetry("Payment Receipts", failsTwice));
    EXPECT_EQ(runs, 1);
}

TEST_F(ScreenKitTest, TheRecordRowWaitsForARecordAndCloseSkipsTheCheck)
{
    const widgets::RecordButtons buttons = widgets::recordButtons(screen_);
    EXPECT_EQ(buttons.save->text(), "&Save");
    EXPECT_EQ(buttons.remove->text(), "&Delete");
    EXPECT_EQ(buttons.close->text(), "&Close");
    EXPECT_FALSE(buttons.save->isEnabled());
    EXPECT_FALSE(buttons.remove->isEnabled());
    EXPECT_TRUE(widgets::FieldValidator::causesValidation(buttons.save));
    // Close must not trigger the check of the field being left, or a half-typed value would keep
    // the user on the screen.
    EXPECT_FALSE(widgets::FieldValidator::causesValidation(buttons.close));
}

TEST_F(ScreenKitTest, TypedShownBoxesAndTheLookupButton)
{
    QLineEdit* typed = widgets::typedBox(screen_, "txtSeg1ID", 2);
    EXPECT_EQ(typed->objectName(), "txtSeg1ID");
    EXPECT_EQ(typed->maxLength(), 2);
    EXPECT_EQ(typed->focusPolicy(), Qt::StrongFocus);
    // A short key shows whole however small a place it was designed.
    QLineEdit* type = widgets::typedBox(screen_, "txtTypeID", 4);
    EXPECT_GE(type->minimumWidth(), type->fontMetrics().horizontalAdvance(QStringLiteral("CASH")));
    QLineEdit* shown = widgets::shownBox(screen_);
    EXPECT_TRUE(shown->isReadOnly());
    // Without focus the read-only box is skipped by Tab and by clicks.
    EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus);
    // A name longer than the box is shown from its first letter.
    shown->setFixedWidth(60);
    // QLineEdit leaves the cursor at the end after setText, which would scroll a 60-pixel box to
    // the tail of the name. The shown box has to bring the cursor back to 0.
    shown->setText(QStringLiteral("Atlas Wholesale Supplies"));
    EXPECT_EQ(shown->cursorPosition(), 0);
    QPushButton* lookup = widgets::lookupButton(screen_);
    EXPECT_EQ(lookup->text(), "...");
    EXPECT_EQ(lookup->focusPolicy(), Qt::NoFocus);
}

TEST_F(ScreenKitTest, ANumberBoxTakesNumbersOnly)
{
    QLineEdit* box = widgets::numberBox(screen_, "txtCredit", 50);
    // Each case is tried twice: as typing, against the validator, and as a finished value, through
    // boxNumber. The two can differ: "-" may be typed because a negative number starts with it,
    // yet it is refused at reading. "-1,250.50" passes both and reads as -1250.5, with the
    // grouping comma dropped.
    const struct {
        const char* text;
        bool typed;                // the box lets it be typed
        const char* amount;        // nullptr: empty; "error": refused at reading
    } cases[] = {{"", true, nullptr},        {"12", true, "12"},     {"-1,250.50", true, "-1250.5"},
                 {" 7.25 ", true, "7.25"},   {"-", true, "error"},   {"+", false, "error"},
                 {"abc", false, "error"},    {"1e3", false, "error"}, {"1.2.3", false, "error"}};
    for (const auto& c : cases) {
        // A fresh copy, because validate takes the text by reference and may change it.
        QString text = QString::fromLatin1(c.text);
        int position = 0;
        // An Intermediate result counts as typable; Invalid alone blocks the keystroke.
        EXPECT_EQ(box->validator()->validate(text, position) != QValidator::Invalid, c.typed) << c.text;
        // setText does not apply the validator, which is how text such as "abc" can reach
        // boxNumber here.
        box->setText(QString::fromLatin1(c.text));
        if (!c.amount) {
            // An empty box gives no value, which a caller can tell apart from a typed 0.
            EXPECT_FALSE(widgets::boxNumber(*box, "The credit limit")) << c.text;
        } else if (QByteArray(c.amount) == "error") {
            try {
                widgets::boxNumber(*box, "The credit limit");
                // Reached only when boxNumber returns instead of throwing.
                ADD_FAILURE() << c.text << " was read";
            } catch (const core::Error& error) {
                EXPECT_EQ(error.description(), "The credit limit must be a number.");
            }
        } else {
            EXPECT_EQ(widgets::boxNumber(*box, "The credit limit"), core::Decimal::parse(c.amount)) << c.text;
        }
    }
}

TEST(KeyIsShort, OnlyAStartedKeyShorterThanItsWidth)
{
    // With a width of 2, the empty text is not short because no key has been started. Spaces do
    // not fill the width: "1 " is two characters long but still short, and so are two spaces. A
    // text longer than the width, such as "012", is not short.
    const struct {
        const char* text;
        bool isShort;
    } cases[] = {{"", false}, {"0", true}, {"01", false}, {"1 ", true}, {"  ", true}, {"012", false}};
    for (const auto& c : cases)
        EXPECT_EQ(widgets::keyIsShort(c.text, 2), c.isShort) << c.text;
}

}  // namespace
