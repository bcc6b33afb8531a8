/*
 * Checks the masked code boxes and the date picker through the text they show. The code cases type
 * into a focused box in an active window, then compare the masked text with the empty and complete
 * states.
 */
#include "qt_print.h"
#include "support/widget_driver.h"

#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace {

using widgets::CodeEdit;

// One round of typing and the state it should leave; account chooses between the account mask and
// the item mask.
struct CodeCase {
    bool account;
    const char* typed;
    const char* text;
    bool empty;
    bool complete;
};

TEST(CodeEdit, GivesTheMaskedFormWithSeparatorsAndBlanks)
{
    const CodeCase cases[] = {
        {true, "", "__-___-____", true, false},
        {true, "1234", "12-34_-____", false, false},
        {true, "011230001", "01-123-0001", false, true},
        {true, "01a1230001", "01-123-0001", false, true},
        {false, "", "__-__-__-____", true, false},
        {false, "010203", "01-02-03-____", false, false},
        {false, "0102030001", "01-02-03-0001", false, true},
    };
    // A new window for each case, so nothing typed earlier remains in the box.
    for (const CodeCase& c : cases) {
        QWidget window;
        CodeEdit* edit = c.account ? CodeEdit::accountCode(&window) : CodeEdit::itemCode(&window);
        ASSERT_TRUE(uidriver::showActive(window));
        edit->setFocus();
        // Typing has to begin at the first place of the mask. A letter is then skipped:
        // "01a1230001" ends as 01-123-0001, just like the digits alone.
        edit->home(false);
        uidriver::type(QLatin1String(c.typed));
        EXPECT_EQ(edit->text(), QLatin1String(c.text)) << c.typed;
        EXPECT_EQ(edit->isEmpty(), c.empty) << c.typed;
        EXPECT_EQ(edit->isComplete(), c.complete) << c.typed;
    }
}

TEST(CodeEdit, TakesAStoredCodeAndClearsToTheEmptyForm)
{
    std::unique_ptr<CodeEdit> edit(CodeEdit::accountCode());
    edit->setText(QStringLiteral("05-100-0001"));
    EXPECT_EQ(edit->text(), QStringLiteral("05-100-0001"));
    edit->clear();
    EXPECT_EQ(edit->text(), QStringLiteral("__-___-____"));
}

TEST(DatePicker, ShowsEnglishMonthNamesWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    widgets::DatePicker picker(QDate(2026, 3, 5));
    // Restored before the checks, so the German default does not reach other tests even if one of
    // them fails.
    QLocale::setDefault(saved);
    EXPECT_EQ(picker.text(), QStringLiteral("05-Mar-2026"));
    EXPECT_EQ(picker.displayFormat(), QStringLiteral("dd-MMM-yyyy"));
}

}  // namespace
