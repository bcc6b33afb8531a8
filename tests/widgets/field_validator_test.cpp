/*
 * Drives a small window with real key presses and clicks to check when leaving a field runs its
 * check and what a refusal does. The fixture's check counts its calls in checks_ and answers with
 * accept_, so each test sets the answer, moves the focus, and then compares the count, the focus
 * and the clicks that got through. Focus changes within the window are checked, while a control
 * marked as not causing validation puts the check off, and switching or closing windows goes
 * without it.
 */
#include "qt_print.h"
#include "support/widget_driver.h"

#include "widgets/field_validator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using widgets::FieldValidator;

// A window with a checked field, a plain field, a Save button that causes
// validation and a Close button that does not.
class FieldValidatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window_);
        // Qt's Tab order follows the order of creation, so Tab from field_ leads to other_.
        field_ = new QLineEdit(&window_);
        other_ = new QLineEdit(&window_);
        save_ = new QPushButton(QStringLiteral("Save"), &window_);
        close_ = new QPushButton(QStringLiteral("Close"), &window_);
        for (QWidget* w : {static_cast<QWidget*>(field_), static_cast<QWidget*>(other_),
                           static_cast<QWidget*>(save_), static_cast<QWidget*>(close_)})
            layout->addWidget(w);
        FieldValidator::setCausesValidation(close_, false);
        // Captures this rather than a copy of the answer, so a test can change accept_ after
        // SetUp.
        validator_.validateOnLeave(field_, [this] {
            ++checks_;
            return accept_;
        });
        // Keyboard focus needs an active window, so the window must be up before the field is
        // focused.
        ASSERT_TRUE(uidriver::showActive(window_));
        field_->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field_);
    }

    // Owns the four controls below as their parent. Being declared before validator_, it is
    // destroyed after it.
    QWidget window_;
    QLineEdit* field_ = nullptr;
    QLineEdit* other_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    FieldValidator validator_;
    int checks_ = 0;
    // Refuses unless a test says otherwise.
    bool accept_ = false;
};

TEST_F(FieldValidatorTest, TabFromARefusingFieldKeepsTheFocusThere)
{
    uidriver::press(Qt::Key_Tab);
    // Exactly one: putting the focus back must not run the check again.
    EXPECT_EQ(checks_, 1);
    EXPECT_EQ(QApplication::focusWidget(), field_);
}

TEST_F(FieldValidatorTest, TabFromAnAcceptingFieldMovesOn)
{
    accept_ = true;
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(checks_, 1);
    EXPECT_EQ(QApplication::focusWidget(), other_);
}

TEST_F(FieldValidatorTest, ARefusedClickDoesNotReachTheButton)
{
    QSignalSpy clicked(save_, &QPushButton::clicked);
    uidriver::click(save_);
    EXPECT_EQ(checks_, 1);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), field_);
    // The button must not be left looking pressed by a click it did not get.
    EXPECT_FALSE(save_->isDown());
}

TEST_F(FieldValidatorTest, AnAcceptedClickReachesTheButton)
{
    accept_ = true;
    QSignalSpy clicked(save_, &QPushButton::clicked);
    uidriver::click(save_);
    // A click both moves the focus and presses the button, yet the check may run only once.
    EXPECT_EQ(checks_, 1);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), save_);
}

TEST_F(FieldValidatorTest, AButtonsShortcutKeyIsCheckedAsAClickIs)
{
    // The ampersand gives each button its shortcut letter, S and C.
    save_->setText(QStringLiteral("&Save"));
    close_->setText(QStringLiteral("&Close"));
    const struct {
        Qt::Key key;
        bool accept;
        int checks;
        bool saved;
        bool closed;
    } cases[] = {
        {Qt::Key_S, false, 1, false, false},
        {Qt::Key_S, true, 1, true, false},
        {Qt::Key_C, false, 0, false, true},
    };
    for (const auto& c : cases) {
        // The round before may have left the focus on a button. The count is cleared after the
        // focus is back, so that nothing from the move is counted in this round.
        field_->setFocus();
        checks_ = 0;
        accept_ = c.accept;
        // New spies in each round, so their counts start at zero.
        QSignalSpy saved(save_, &QPushButton::clicked);
        QSignalSpy closed(close_, &QPushButton::clicked);
        ASSERT_TRUE(uidriver::pressShortcut(c.key));
        EXPECT_EQ(checks_, c.checks) << c.key << c.accept;
        EXPECT_EQ(saved.count(), c.saved ? 1 : 0) << c.key << c.accept;
        EXPECT_EQ(closed.count(), c.closed ? 1 : 0) << c.key << c.accept;
    }
}

TEST_F(FieldValidatorTest, AClickInAnotherFieldIsCheckedToo)
{
    uidriver::click(other_);
    EXPECT_EQ(checks_, 1);
    EXPECT_EQ(QApplication::focusWidget(), field_);
}

TEST_F(FieldValidatorTest, AButtonThatDoesNotValidateSkipsTheCheck)
{
    QSignalSpy clicked(close_, &QPushButton::clicked);
    uidriver::click(close_);
    // The check would have refused, so the click below gets through only because the check was not
    // asked.
    EXPECT_EQ(checks_, 0);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(FieldValidatorTest, TheSkippedCheckRunsWhenTheFocusMovesOnToAValidatingControl)
{
    uidriver::click(close_);
    uidriver::click(other_);
    // The check put off by the Close button runs now, and its refusal sends the focus back to
    // field_, not to the button it was on last.
    EXPECT_EQ(checks_, 1);
    EXPECT_EQ(QApplication::focusWidget(), field_);
}

TEST_F(FieldValidatorTest, ComingBackToTheFieldNeedsNoCheck)
{
    uidriver::click(close_);
    uidriver::click(field_);
    // Returning to the field drops the check that was put off, even though accept_ is still false.
    EXPECT_EQ(checks_, 0);
    EXPECT_EQ(QApplication::focusWidget(), field_);
}

TEST_F(FieldValidatorTest, ActivatingAnotherWindowSkipsTheCheck)
{
    // Has no parent, so it is a window of its own and the focus leaves window_ altogether.
    QWidget another;
    auto* elsewhere = new QLineEdit(&another);
    ASSERT_TRUE(uidriver::showActive(another));
    elsewhere->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
    EXPECT_EQ(checks_, 0);
}

TEST_F(FieldValidatorTest, ClosingTheWindowSkipsTheCheck)
{
    window_.close();
    EXPECT_EQ(checks_, 0);
}

TEST_F(FieldValidatorTest, AFieldRefusedTheFocusIsNotCheckedByAnotherValidator)
{
    FieldValidator otherValidator;
    int otherChecks = 0;
    otherValidator.validateOnLeave(other_, [&otherChecks] {
        ++otherChecks;
        return false;
    });
    uidriver::click(other_);
    EXPECT_EQ(checks_, 1);
    // The click on other_ was refused, so sending the focus back to field_ must not count as
    // leaving other_.
    EXPECT_EQ(otherChecks, 0);
    EXPECT_EQ(QApplication::focusWidget(), field_);
}

TEST_F(FieldValidatorTest, MovesInsideACompositeFieldAreNotChecked)
{
    QWidget composite;
    auto* layout = new QVBoxLayout(&composite);
    auto* first = new QLineEdit(&composite);
    auto* second = new QLineEdit(&composite);
    layout->addWidget(first);
    layout->addWidget(second);
    int compositeChecks = 0;
    FieldValidator validator;
    // The check is set on the container, not on either line edit, so the field counts as left only
    // when the focus goes outside the container.
    validator.validateOnLeave(&composite, [&compositeChecks] {
        ++compositeChecks;
        return false;
    });
    ASSERT_TRUE(uidriver::showActive(composite));
    first->setFocus();
    uidriver::press(Qt::Key_Tab);
    // The check would refuse, so a focus that stays on the second box also shows that it was not
    // asked.
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(compositeChecks, 0);
}

}  // namespace
