/*
 * Drives the modal calculator through a QLineEdit set as its owner. Calculator::show() returns
 * only when the window has closed, so each test first queues its steps with whenOpen, and they run
 * inside the window's own event loop. Those steps end with "&Paste" or "&Close", after which the
 * test reads the field. The window is one shared instance whose memory outlives an opening, so
 * tests that depend on what it holds clear it first. A table of examples then runs each key
 * sequence both by mouse click and by typing.
 */
#include "addon/calculator.h"
#include "addon/calculator_window.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace {

using addon::CalculatorWindow;

// Runs `act` on the calculator once it is open and waiting.
void whenOpen(std::function<void(CalculatorWindow&)> act)
{
    // A zero timer fires only once an event loop runs, here the one inside show(), so whenOpen has
    // to be called before show(). The action is captured by copy because this function has
    // returned by then.
    QTimer::singleShot(0, [act] {
        // A failed ASSERT leaves only this lambda, so act never runs against a window that is not
        // the modal one.
        ASSERT_EQ(QApplication::activeModalWidget(), &CalculatorWindow::instance());
        act(CalculatorWindow::instance());
    });
}

// Sends each character as a key press with key code 0, so only the event's text tells which key is
// meant. sendEvent delivers at once, so the result can be checked straight after the call.
void type(CalculatorWindow& window, const QString& characters)
{
    auto* display = window.findChild<QLineEdit*>("txtDisplay");
    for (QChar c : characters) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(display, &press);
    }
}

TEST(CalculatorWindowTest, PasteWritesTheDisplayIntoTheFieldAndCloseLeavesIt)
{
    QLineEdit field("12.50");
    addon::Calculator calculator;
    calculator.setOwnerObject(&field);
    whenOpen([](CalculatorWindow& window) {
        // The owner's text is shown as it stands, with its trailing zero; the zero goes only once
        // a result is worked out: 12.50 + 2 gives "14.5".
        EXPECT_EQ(window.engine().display(), "12.50");
        EXPECT_EQ(window.windowTitle(), "Kestrix Calculator");
        window.press("+");
        window.press("2");
        window.press("=");
        window.press("&Paste");
    });
    calculator.show();
    EXPECT_EQ(field.text(), "14.5");

    whenOpen([](CalculatorWindow& window) {
        // The 9 changes the display alone; "&Close" does not write it back, so the field keeps
        // 14.5.
        window.press("9");
        window.press("&Close");
    });
    calculator.show();
    EXPECT_EQ(field.text(), "14.5");
}

TEST(CalculatorWindowTest, TheMemoryIsFoundAgainAtTheNextOpening)
{
    QLineEdit field("10");
    addon::Calculator calculator;
    calculator.setOwnerObject(&field);
    whenOpen([](CalculatorWindow& window) {
        window.press("C&A");
        // Recalling the memory and subtracting it from itself brings it to zero, whatever an
        // earlier test in the same process left there. Adding 10 twice then makes the 20 expected
        // at the second opening.
        window.press("MR");
        window.press("M-");
        window.press("C");
        window.press("1");
        window.press("0");
        window.press("M+");
        window.press("M+");
        window.press("&Close");
    });
    calculator.show();
    whenOpen([](CalculatorWindow& window) {
        window.press("MR");
        EXPECT_EQ(window.engine().display(), "20");
        window.press("&Close");
    });
    calculator.show();
}

TEST(CalculatorWindowTest, TypedCharactersActAsKeysAndOthersAreIgnored)
{
    QLineEdit field;
    addon::Calculator calculator;
    calculator.setOwnerObject(&field);
    whenOpen([](CalculatorWindow& window) {
        type(window, "c");
        // The "x" is dropped, so this acts as 7 * 6: the display holds the second operand, txtM
        // shows the waiting operator, and "=" gives 42.
        type(window, "7x*6");
        EXPECT_EQ(window.engine().display(), "6");
        EXPECT_EQ(window.findChild<QLineEdit*>("txtM")->text(), "*");
        window.press("=");
        EXPECT_EQ(window.findChild<QLineEdit*>("txtDisplay")->text(), "42");
        type(window, "a");
        EXPECT_EQ(window.engine().display(), "");
        window.press("&Close");
    });
    calculator.show();
}

// The event carries no text, so the line edit acts on key code and modifiers alone, as for Delete
// or Ctrl+V.
void sendKey(QLineEdit* display, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(display, &press);
}

// The action's caption is "&Paste" with its shortcut after a tab.
void triggerContextMenuAction(QLineEdit* display, const QString& caption)
{
    // The caller owns the menu that createStandardContextMenu returns, so it is deleted on each
    // way out.
    std::unique_ptr<QMenu> menu(display->createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == caption) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no context menu action " << caption.toStdString();
}

// Covers three ways the text can change without a calculator key: a paste by shortcut, Delete, and
// a paste from the context menu. After each one the engine must hold the new text, or the next
// operator would work with the old number.
TEST(CalculatorWindowTest, KeysThatChangeTheDisplayWithoutTypingChangeTheNumberTheNextKeyTakes)
{
    QLineEdit field("7");
    addon::Calculator calculator;
    calculator.setOwnerObject(&field);
    whenOpen([](CalculatorWindow& window) {
        auto* display = window.findChild<QLineEdit*>("txtDisplay");
        QApplication::clipboard()->setText(QStringLiteral("25"));
        display->selectAll();
        sendKey(display, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(window.engine().display(), "25");
        window.press("+");
        window.press("5");
        window.press("=");
        EXPECT_EQ(display->text(), "30");

        // Deleting the first character of "30" leaves "0", so the next sum is 0 + 4.
        display->setCursorPosition(0);
        sendKey(display, Qt::Key_Delete);
        EXPECT_EQ(window.engine().display(), "0");
        window.press("+");
        window.press("4");
        window.press("=");
        EXPECT_EQ(display->text(), "4");

        QApplication::clipboard()->setText(QStringLiteral("1.5"));
        display->selectAll();
        triggerContextMenuAction(display, QStringLiteral("&Paste"));
        EXPECT_EQ(window.engine().display(), "1.5");
        window.press("*");
        window.press("4");
        window.press("=");
        EXPECT_EQ(display->text(), "6");
        window.press("&Paste");
    });
    calculator.show();
    EXPECT_EQ(field.text(), "6");
}

TEST(CalculatorWindowTest, AnOperatorOnAPastedTextThatIsNoNumberIsSkippedSilently)
{
    // In place before the window opens, so a message shown at any point would be recorded and fail
    // the last check.
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
    QLineEdit field("abc");
    addon::Calculator calculator;
    calculator.setOwnerObject(&field);
    whenOpen([](CalculatorWindow& window) {
        window.press("+");
        EXPECT_EQ(window.findChild<QLineEdit*>("txtDisplay")->text(), "abc");
        EXPECT_EQ(window.findChild<QLineEdit*>("txtM")->text(), "");
        window.press("&Close");
    });
    calculator.show();
    EXPECT_TRUE(prompts->calls().empty());
}

// The examples of how the calculator works out a sequence of keys, each
// driven once by clicking its keys and once by typing them on the display.
struct Example {
    // Button captions separated by blanks, so a caption of several characters such as "MR" stays
    // one key.
    const char* keys;
    const char* display;
    // The text expected in txtM, the operator still waiting; empty when there is none.
    const char* indicator;
    // The text of the one message expected, or empty when there must be none.
    const char* message;
};

enum class Keying { Clicked, Typed };

// Finds a button by its caption. Qt shows "&&" as a plain ampersand, so the "C&A" key has the text
// "C&&A". The result is null after a recorded failure, so callers have to check it.
QPushButton* key(CalculatorWindow& window, const QString& caption)
{
    const QString text = caption == u"C&A" ? QStringLiteral("C&&A") : caption;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << "no key " << caption.toStdString();
    return nullptr;
}

void click(CalculatorWindow& window, const QString& keys)
{
    for (const QString& caption : keys.split(u' ', Qt::SkipEmptyParts))
        if (QPushButton* button = key(window, caption))
            QTest::mouseClick(button, Qt::LeftButton);
}

// What is typed on the display for a key: Enter for "=", "c" for "C".
void typeKeys(CalculatorWindow& window, const QString& keys)
{
    auto* display = window.findChild<QLineEdit*>("txtDisplay");
    for (const QString& caption : keys.split(u' ', Qt::SkipEmptyParts)) {
        if (caption == u"=")
            QTest::keyClick(display, Qt::Key_Return);
        else if (caption == u"C")
            QTest::keyClick(display, 'c');
        else
            for (QChar c : caption)
                QTest::keyClick(display, c.toLatin1());
    }
}

class CalculatorExampleTest : public testing::TestWithParam<std::tuple<Example, Keying>> {};

TEST_P(CalculatorExampleTest, TheKeysWorkOutTheExample)
{
    const auto& [example, keying] = GetParam();
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
    QLineEdit field;
    addon::Calculator calculator;
    calculator.setOwnerObject(&field);
    // The example is captured by reference, which holds because show() does not return before the
    // lambda has run.
    whenOpen([&example, keying](CalculatorWindow& window) {
        // Back to the start whatever the window kept from its last opening:
        // no operands, no pending operator, an empty memory and display.
        click(window, "C&A 1 = MR M- C&A");
        if (keying == Keying::Clicked)
            click(window, example.keys);
        else
            typeKeys(window, example.keys);
        EXPECT_EQ(window.findChild<QLineEdit*>("txtDisplay")->text(), example.display);
        EXPECT_EQ(window.findChild<QLineEdit*>("txtM")->text(), example.indicator);
        window.press("&Close");
    });
    calculator.show();
    if (*example.message == 0) {
        EXPECT_TRUE(prompts->calls().empty());
        return;
    }
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls().front().text, example.message);
    EXPECT_EQ(prompts->calls().front().title, "Calculate");
    EXPECT_EQ(prompts->calls().front().icon, platform::MessageIcon::Critical);
}

// Combine pairs each of the ten examples with both ways of keying, giving twenty tests. In the
// percent example 50 is 25 percent of 200; the "+" stays on show until "=" clears it.
INSTANTIATE_TEST_SUITE_P(
    Examples, CalculatorExampleTest,
    testing::Combine(
        testing::Values(
            Example{"1 2 + 3 =", "15", "", ""},
            // A digit after "=" goes on the result's end.
            Example{"1 2 + 3 = 4", "154", "", ""},
            Example{"5 + 2 *", "7", "*", ""},
            // A first operand of zero does not complete the subtraction.
            Example{"0 - 5 *", "5", "*", ""}, Example{"0 - 5 * 2 =", "10", "", ""},
            // "-" completes 5 + 5, then subtracts 3 from 10.
            Example{"5 + - 3 =", "7", "", ""},
            Example{"5 0 + 2 0 0 %", "25", "+", ""}, Example{"5 0 + 2 0 0 % =", "25", "", ""},
            Example{"8 / 0 =", "", "", "Division by zero"},
            // An operator on an empty display starts a negative number.
            Example{"+", "-", "", ""}),
        testing::Values(Keying::Clicked, Keying::Typed)),
    [](const testing::TestParamInfo<std::tuple<Example, Keying>>& info) {
        // The last generator varies fastest, so two neighbouring indexes share an example: index 5
        // gives 5 / 2 = 2 and the second keying, "example2Typed". Test names allow no blanks or
        // signs, so the keys themselves could not serve.
        return "example" + std::to_string(info.index / 2)
            + (std::get<1>(info.param) == Keying::Clicked ? "Clicked" : "Typed");
    });

}  // namespace
