/*
 * Checks a helper that turns an attached line edit into a numeric box. Real key and mouse events
 * are sent to a shown window, because what the helper does depends on which key arrives and on how
 * the focus came in. The plain fields before and after the box give the focus somewhere to come
 * from and to go to.
 */
#include "qt_print.h"
#include "support/widget_driver.h"

#include "widgets/cls_tb.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using widgets::ClsTB;

// A window: a plain field, the numeric box, and a field after it.
class ClsTBTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window_);
        before_ = new QLineEdit(&window_);
        box_ = new QLineEdit(&window_);
        after_ = new QLineEdit(&window_);
        layout->addWidget(before_);
        layout->addWidget(box_);
        layout->addWidget(after_);
        numeric_.attach(box_);
        ASSERT_TRUE(uidriver::showActive(window_));
    }

    void typeIntoBox(const QString& text)
    {
        box_->setFocus();
        uidriver::type(text);
    }

    QWidget window_;
    QLineEdit* before_ = nullptr;
    QLineEdit* box_ = nullptr;
    QLineEdit* after_ = nullptr;
    // Declared after the window, so it is destroyed first, while the box it is attached to still
    // exists.
    ClsTB numeric_;
};

TEST_F(ClsTBTest, OnlyDigitsMinusAndPointGetThrough)
{
    // The filter looks at single characters and not at the number they form: "--..-" passes whole,
    // and "-3.5e2" loses only its e and becomes -3.52.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"1250", "1250"},     {"1,250.00", "1250.00"}, {"12abc", "12"},   {"+5", "5"},
        {"7 8", "78"},        {"--..-", "--..-"},      {"-3.5e2", "-3.52"}, {"x", ""},
    };
    for (const auto& c : cases) {
        box_->clear();
        typeIntoBox(QLatin1String(c.typed));
        EXPECT_EQ(box_->text(), QLatin1String(c.kept)) << c.typed;
    }
}

TEST_F(ClsTBTest, BackspaceStillDeletes)
{
    typeIntoBox(QStringLiteral("123"));
    uidriver::press(Qt::Key_Backspace);
    EXPECT_EQ(box_->text(), QStringLiteral("12"));
}

TEST_F(ClsTBTest, EnteringByTabSelectsTheWholeText)
{
    box_->setText(QStringLiteral("1,250.00"));
    before_->setFocus();
    uidriver::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box_);
    EXPECT_EQ(box_->selectedText(), QStringLiteral("1,250.00"));
    // With everything selected, one key replaces the old amount instead of adding to it.
    uidriver::type(QStringLiteral("7"));
    EXPECT_EQ(box_->text(), QStringLiteral("7"));
}

TEST_F(ClsTBTest, EnteringByProgramSelectsTheWholeText)
{
    box_->setText(QStringLiteral("42"));
    box_->setFocus();
    EXPECT_EQ(box_->selectedText(), QStringLiteral("42"));
}

TEST_F(ClsTBTest, EnteringByALeftClickSelectsNothing)
{
    box_->setText(QStringLiteral("1,250.00"));
    before_->setFocus();
    uidriver::click(box_);
    ASSERT_EQ(QApplication::focusWidget(), box_);
    EXPECT_TRUE(box_->selectedText().isEmpty());
}

TEST_F(ClsTBTest, EnteringByARightClickSelectsTheWholeText)
{
    box_->setText(QStringLiteral("99"));
    before_->setFocus();
    // Press and release are sent apart so that the selection is checked while the button is still
    // down.
    QTest::mousePress(box_, Qt::RightButton);
    ASSERT_EQ(QApplication::focusWidget(), box_);
    EXPECT_EQ(box_->selectedText(), QStringLiteral("99"));
    QTest::mouseRelease(box_, Qt::RightButton);
}

TEST_F(ClsTBTest, EnterMovesOnAsTabWithoutTypingIntoTheBox)
{
    typeIntoBox(QStringLiteral("15"));
    uidriver::press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), after_);
    EXPECT_EQ(box_->text(), QStringLiteral("15"));
}

TEST_F(ClsTBTest, ADetachedBoxIsAPlainTextBox)
{
    // Once detached, letters get in and Return no longer moves the focus.
    numeric_.detach();
    typeIntoBox(QStringLiteral("ab"));
    uidriver::press(Qt::Key_Return);
    EXPECT_EQ(box_->text(), QStringLiteral("ab"));
    EXPECT_EQ(QApplication::focusWidget(), box_);
}

TEST(ClsTB, AcceptsExactlyTheCharactersOfASignedDecimal)
{
    QString accepted;
    // Characters are collected in code order, so backspace (8) comes first, then minus (45), point
    // (46) and the digits (48 to 57). Backspace has to be accepted, or the key could not delete.
    for (char16_t c = 1; c < 128; ++c) {
        if (ClsTB::acceptsCharacter(QChar(c)))
            accepted += QChar(c);
    }
    EXPECT_EQ(accepted, QStringLiteral("\b-.0123456789"));
}

}  // namespace
