/*
 * Drives the account books screen by keyboard and mouse, after a check that the listed controls
 * are registered. Leaving the ID field is the step that matters: it validates the ID, looks the
 * book up, and sets the buttons and other fields to suit a new or a known book. Save and Delete
 * then act on that lookup and are disabled afterwards until the next one. Expected prompts get
 * their answers queued before the action that raises them.
 */
#include "gl/books/books_screen.h"
#include "screen_test.h"

#include "widgets/control_registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::MessageAnswer;

// Needs no database, so it is a plain TEST outside the fixture. The IDs mix capitals and small
// letters and are given just as they are looked up.
TEST(GlControls, EveryScreenIsRegisteredUnderItsProgId)
{
    for (const char* progId :
         {"QVGLAMF.CTLGLOPT", "QVBKCNFG.CTLBOOKS", "QVBKCNFG.CTLBOOKSCONFIG", "QVGLAMFSL.CTLGLAMFSL",
          "QVGLPOST.CTLGLPOST", "QVUTILS.CTLACCEDIT", "QvGLOPT.ctlOptions", "QvGLAMF.ctlGLSeg1",
          "QvGLAMF.ctlGLSeg2", "QvGLAMF.ctlGLAMF", "QvGLAMF.ctlCOARpt"})
        EXPECT_TRUE(widgets::ControlRegistry::instance().contains(progId)) << progId;
}

class BooksScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        screen_ = open<gl::BooksScreen>("QVBKCNFG.CTLBOOKS", "ACCOUNT BOOKS");
        ASSERT_NE(screen_, nullptr);
        // Typed text and keys go to the widget with the focus, so the tests begin in the ID field.
        screen_->txtBookID->setFocus();
    }
    gl::BooksScreen* screen_ = nullptr;
};

TEST_P(BooksScreenTest, ANewBookIsTypedInCapitalsAndAdded)
{
    type("cp");
    EXPECT_EQ(screen_->txtBookID->text(), "CP");
    // Tab leaves the ID field and so starts the lookup. CP doesn't exist yet, which turns Save
    // into Add, keeps Delete disabled, and moves the focus to the name for the next typing.
    press(Qt::Key_Tab);
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_EQ(screen_->cboNEnt->currentText(), "Debit");
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
    type("Cash Payment");
    click(screen_->cmdSave);

    EXPECT_EQ(value("SELECT BookName FROM GLBOOKS WHERE BookID = 'CP'").toString(), "Cash Payment");
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(BooksScreenTest, ShortAndReservedIdsKeepTheFocus)
{
    type("C");
    press(Qt::Key_Tab);
    // A short ID holds the focus without a message, while the reserved JV below also explains
    // itself in one.
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtBookID);
    EXPECT_TRUE(prompts().calls().isEmpty());

    screen_->txtBookID->setText("JV");
    prompts().answer(MessageAnswer::Ok);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtBookID);
    ASSERT_EQ(prompts().messages(), QStringList{"JV is reserved for Journal Voucher."});
    EXPECT_EQ(prompts().calls().front().title, "ACCOUNT BOOKS");
}

TEST_P(BooksScreenTest, ABookInUseIsKeptAndTheUserToldWhy)
{
    // Added after the screen was opened, so the lookup on Tab has to read the table afresh.
    insertBook("CP", "Cash Payment");
    insertVoucher("CP", 1, QDate(2026, 5, 1), "u", {});
    type("CP");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen_->txtBookName->text(), "Cash Payment");
    ASSERT_TRUE(screen_->cmdDelete->isEnabled());

    // Yes goes to the question and OK to the refusal that follows it.
    prompts().answer(MessageAnswer::Yes).answer(MessageAnswer::Ok);
    click(screen_->cmdDelete);
    EXPECT_EQ(prompts().messages(),
              (QStringList{"Are you sure you want to delete?", "The book CP can not be deleted: it is used by vouchers."}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLBOOKS").toInt(), 1);
}

TEST_P(BooksScreenTest, EveryDeleteLeavesSaveAndDeleteWaitingForTheNextLookup)
{
    const struct {
        const char* name;
        bool goneMeanwhile;
        MessageAnswer answer;
        int booksLeft;
        int questions;
    } cases[] = {{"No keeps the book", false, MessageAnswer::No, 1, 1},
                 {"a book gone meanwhile is not asked about", true, MessageAnswer::Yes, 0, 0},
                 {"Yes deletes", false, MessageAnswer::Yes, 0, 1}};
    for (const auto& c : cases) {
        insertBook("CP", "Cash Payment");
        // The cases share one screen and one prompt log, so each counts its calls from here.
        const qsizetype shown = prompts().calls().size();
        screen_->txtBookID->setFocus();
        screen_->txtBookID->setText("CP");
        // Setting the text doesn't look anything up; moving the focus out of the ID field does,
        // and that enables Delete.
        screen_->txtBookName->setFocus();
        ASSERT_TRUE(screen_->cmdDelete->isEnabled()) << c.name;
        // Removed after the lookup, so the screen still shows a book that the table no longer has,
        // and Delete must notice this before asking.
        if (c.goneMeanwhile)
            run("DELETE FROM GLBOOKS");
        // An answer is queued just where a question is due, so none is left over for the next
        // case.
        if (c.questions > 0)
            prompts().answer(c.answer);
        click(screen_->cmdDelete);
        EXPECT_EQ(prompts().calls().size() - shown, c.questions) << c.name;
        EXPECT_EQ(value("SELECT COUNT(*) FROM GLBOOKS").toInt(), c.booksLeft) << c.name;
        EXPECT_FALSE(screen_->cmdDelete->isEnabled()) << c.name;
        EXPECT_FALSE(screen_->cmdSave->isEnabled()) << c.name;
        // Saying No leaves the book in place, and the next case inserts CP again, so the table is
        // emptied first.
        run("DELETE FROM GLBOOKS");
    }
    EXPECT_TRUE(prompts().unexpected().isEmpty());
}

KESTRIX_BOTH_BACKENDS(BooksScreenTest);

}  // namespace
