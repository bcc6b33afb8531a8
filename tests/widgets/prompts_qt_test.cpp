/*
 * Checks the real message boxes behind Prompts by playing the user. Prompts::message blocks until
 * its box is answered, so each test first creates a BoxUser, whose timer fires while the box is
 * open. BoxUser records what the box shows, tries to close it, and clicks a button only if it
 * stays open. The test then compares the returned answer and the recorded ShownBox with what it
 * expected.
 */
#include "platform/prompts/scoped_prompts.h"
#include "widgets/qt_prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::Prompts;
using platform::ScopedPrompts;
using widgets::QtPrompts;

// What a message box showed, read while it was open.
struct ShownBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList labels;  // left to right
    QString defaultLabel;
    bool closable = false;
};

// The label must match in full, with its ampersand, as in "&Yes". Gives null when no button has
// it.
QPushButton* buttonLabelled(QMessageBox& box, const QString& label)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == label)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

// Waits for the next modal message box, records what it shows, then acts on
// it as a user would. Lives for one test, so it never meets another's box.
class BoxUser {
public:
    explicit BoxUser(std::function<void(QMessageBox&)> act)
        : act_(std::move(act))
    {
        // The timer is a member, so the connection ends with this object and the captured pointer
        // is not used after that.
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }

    const ShownBox& shown() const { return shown_; }

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box yet, or one not on screen: leave the timer running and look again 10 ms later.
        if (!box || !box->isVisible())
            return;
        // Stopped before the box is touched, so one box is read and answered once.
        timer_.stop();
        shown_.text = box->text();
        shown_.title = box->windowTitle();
        shown_.icon = box->icon();
        QList<QAbstractButton*> buttons = box->buttons();
        // The box does not promise its buttons in screen order, so they are sorted by position to
        // compare labels from left to right.
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
        for (QAbstractButton* button : buttons)
            shown_.labels.append(button->text());
        shown_.defaultLabel = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Everything is recorded before this point, because a successful close ends the box. Qt
        // ignores the close when the box has no button to stand for Escape, as with Yes and No,
        // and the box then stays visible.
        box->close();
        shown_.closable = !box->isVisible();
        if (!shown_.closable)
            act_(*box);
    }

    std::function<void(QMessageBox&)> act_;
    QTimer timer_;
    ShownBox shown_;
};

// Keeps only the pointer to the label, so the text must outlive the returned function; the callers
// pass string literals.
std::function<void(QMessageBox&)> click(const char* label)
{
    return [label](QMessageBox& box) {
        QPushButton* button = buttonLabelled(box, QString::fromUtf8(label));
        ASSERT_NE(button, nullptr) << label;
        button->click();
    };
}

struct BoxCase {
    const char* name;
    MessageButtons buttons;
    QStringList labels;
    // The button clicked when the box cannot be closed; otherwise it is closed.
    const char* click;
    MessageAnswer answer;

    // GoogleTest prints the case by its name in place of its raw bytes.
    friend void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }
};

class QtPromptsMessage : public testing::TestWithParam<BoxCase> {};

TEST_P(QtPromptsMessage, ShowsTheWindowsButtonsAndMapsTheAnswerBack)
{
    const BoxCase& c = GetParam();
    ScopedPrompts<QtPrompts> prompts;
    // Must exist before the message is shown, as the call below does not return until someone
    // answers. Cases without a button to click get an action that does nothing.
    BoxUser user(c.click ? click(c.click) : [](QMessageBox&) {});

    EXPECT_EQ(Prompts::message(QStringLiteral("Delete voucher JV-0001?"), QStringLiteral("Confirm"),
                               MessageIcon::Question, c.buttons),
              c.answer);
    EXPECT_EQ(user.shown().labels, c.labels);
    // A case names a button exactly when its box is expected to refuse closing.
    EXPECT_EQ(user.shown().closable, c.click == nullptr);
    EXPECT_EQ(user.shown().text, QStringLiteral("Delete voucher JV-0001?"));
    EXPECT_EQ(user.shown().title, QStringLiteral("Confirm"));
    EXPECT_EQ(user.shown().icon, QMessageBox::Question);
}

// Boxes with Cancel answer Cancel when closed, and a lone OK answers Ok. YesNo and
// AbortRetryIgnore cannot be closed and need a click.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtPromptsMessage,
    testing::Values(
        BoxCase{"YesNoAnsweredYes", MessageButtons::YesNo, {"&Yes", "&No"}, "&Yes", MessageAnswer::Yes},
        BoxCase{"YesNoAnsweredNo", MessageButtons::YesNo, {"&Yes", "&No"}, "&No", MessageAnswer::No},
        BoxCase{"AbortRetryIgnoreAnsweredIgnore", MessageButtons::AbortRetryIgnore,
                {"&Abort", "&Retry", "&Ignore"}, "&Ignore", MessageAnswer::Ignore},
        BoxCase{"YesNoCancelClosed", MessageButtons::YesNoCancel, {"&Yes", "&No", "Cancel"}, nullptr,
                MessageAnswer::Cancel},
        BoxCase{"RetryCancelClosed", MessageButtons::RetryCancel, {"&Retry", "Cancel"}, nullptr,
                MessageAnswer::Cancel},
        BoxCase{"OkCancelClosed", MessageButtons::OkCancel, {"OK", "Cancel"}, nullptr, MessageAnswer::Cancel},
        BoxCase{"OkClosed", MessageButtons::Ok, {"OK"}, nullptr, MessageAnswer::Ok}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(QtPrompts, EnterPressesTheDefaultButtonChosen)
{
    ScopedPrompts<QtPrompts> prompts;
    BoxUser user(click("&No"));
    // The last argument counts buttons from 0, so 1 makes No the default.
    EXPECT_EQ(Prompts::message(QStringLiteral("Post?"), {}, MessageIcon::Exclamation, MessageButtons::YesNo, 1),
              MessageAnswer::No);
    EXPECT_EQ(user.shown().defaultLabel, QStringLiteral("&No"));
    EXPECT_EQ(user.shown().icon, QMessageBox::Warning);
}

}  // namespace
