/*
 * Runs the shared behaviour of a setup screen against a small subclass whose table is a map in
 * memory. Leaving the key box by Tab makes the base class parse the key and call the subclass to
 * show the row; the outcome sets the buttons, the Save caption and the focus. Saving and deleting
 * then go through the same subclass hooks, and failures thrown from them are expected as message
 * boxes. Since the map is public, the tests can compare what was stored with what the screen
 * shows.
 */
#include "support/widget_driver.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "widgets/screen_messages.h"
#include "widgets/setup_screen.h"
#include "widgets/twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

// A setup screen over a table held in memory: a numeric key and a name.
class NameScreen : public widgets::SetupScreen {
public:
    // The three command buttons come from the base class and exist before this body runs; here
    // they are only placed in the layout. The key box must be created before it is registered with
    // setKeyBox.
    explicit NameScreen(QWidget* parent)
        : SetupScreen(parent, {.deleting = Deleting::Row, .deleteWhenFound = true, .focusKeyAfterSave = true})
    {
        txtID = new QLineEdit(this);
        txtID->setObjectName("txtID");
        txtName = new QLineEdit(this);
        auto* layout = new QVBoxLayout(this);
        // The casts give the list a single element type, which the braced loop range needs.
        for (QWidget* widget : {static_cast<QWidget*>(txtID), static_cast<QWidget*>(txtName),
                                static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdDelete),
                                static_cast<QWidget*>(cmdClose)})
            layout->addWidget(widget);
        setKeyBox(txtID, KeyKind::Numeric);
        setDesignSize(6000, 3000);
    }

    QLineEdit* txtID;
    QLineEdit* txtName;
    std::map<std::int64_t, QString> rows;
    bool failing = false;

protected:
    // The result tells the base class whether the key is stored: found gives the caption "&Save",
    // not found gives "&Add". A missing row also empties the name, so the previous row's name is
    // not left behind.
    bool showRow(const widgets::SetupKey& key) override
    {
        failIfAsked();
        const auto row = rows.find(key.number);
        txtName->setText(row == rows.end() ? QString() : row->second);
        return row != rows.end();
    }
    void saveRow(const widgets::SetupKey& key) override
    {
        failIfAsked();
        rows[key.number] = txtName->text();
    }
    bool hasRow(const widgets::SetupKey& key) override { return rows.contains(key.number); }
    void removeRow(const widgets::SetupKey& key) override { rows.erase(key.number); }

private:
    // Called from the lookup and from the save. The existence check and the removal do not call
    // it, so they cannot fail this way.
    void failIfAsked() const
    {
        if (failing)
            throw core::Error("The disk is full.");
    }
};

class SetupScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        host_.setWindowTitle("NAMES");
        new QVBoxLayout(&host_);
        host_.layout()->addWidget(screen_);
        screen_->setConnection(&company_);
        screen_->rows[7] = "Seven";
        ASSERT_TRUE(uidriver::showActive(host_));
    }

    // Types into the key box and leaves it by Tab.
    void leaveKey(const QString& typed)
    {
        // setText fills the box without keystrokes, and the lookup is started by the Tab that
        // leaves it.
        screen_->txtID->setFocus();
        screen_->txtID->setText(typed);
        uidriver::press(Qt::Key_Tab);
    }

    // The order matters: the folder comes before the database kept in it, and the host before the
    // screen parented to it. On destruction the host deletes the screen first, while the
    // connection still exists.
    QTemporaryDir folder_;
    db::Connection company_{db::ConnectionString::sqlite(folder_.filePath("company.db"))};
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
    QWidget host_;
    NameScreen* screen_ = new NameScreen(&host_);
};

TEST_F(SetupScreenTest, AKeyIsLookedUpAsTheNumberItBeginsWith)
{
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    // "007" is read as 7, the box is rewritten to match, and row 7 is found, so both Save and
    // Delete become available.
    leaveKey("007");
    EXPECT_EQ(screen_->txtID->text(), "7");
    EXPECT_EQ(screen_->txtName->text(), "Seven");
    EXPECT_EQ(screen_->cmdSave->text(), "&Save");
    EXPECT_TRUE(screen_->cmdSave->isEnabled());
    EXPECT_TRUE(screen_->cmdDelete->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtName);
}

TEST_F(SetupScreenTest, NoNumberEmptiesTheBoxAndChangesNothingElse)
{
    leaveKey("7");
    // "abc" contains no number, so the key is empty and no lookup takes place. The name and
    // caption below are still those of row 7.
    leaveKey("abc");
    EXPECT_EQ(screen_->txtID->text(), "");
    EXPECT_EQ(screen_->txtName->text(), "Seven");
    EXPECT_EQ(screen_->cmdSave->text(), "&Save");
    EXPECT_TRUE(prompts_->calls().isEmpty());
}

TEST_F(SetupScreenTest, AFractionIsRefusedAndKeepsTheFocus)
{
    prompts_->answer(MessageAnswer::Ok);
    leaveKey("1.5");
    EXPECT_EQ(prompts_->messages(), QStringList{"Please enter a whole number."});
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtID);
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    // Called directly, since the button is disabled. The box still holds "1.5", which must not be
    // cut down to key 1 and stored.
    screen_->save();
    EXPECT_FALSE(screen_->rows.contains(1));
}

TEST_F(SetupScreenTest, ANewKeyIsAddedAndTheCaptionWaitsForTheNextLookup)
{
    leaveKey("8");
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_EQ(screen_->txtName->text(), "");
    screen_->txtName->setText("Eight");
    uidriver::click(screen_->cmdSave);
    EXPECT_EQ(screen_->rows[8], "Eight");
    // Saving disables the button and moves the focus to the key box, as focusKeyAfterSave asks,
    // but the caption stays "&Add" although row 8 now exists; it changes at the next lookup.
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    EXPECT_EQ(screen_->cmdSave->text(), "&Add");
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtID);
}

TEST_F(SetupScreenTest, AClearedKeySavesNothing)
{
    leaveKey("7");
    // Clearing the box does not leave it, so the buttons keep the state from the lookup of 7. The
    // save must therefore read the box again and stop at the empty key.
    screen_->txtID->clear();
    screen_->save();
    EXPECT_TRUE(screen_->cmdSave->isEnabled());
    EXPECT_EQ(screen_->rows.size(), 1u);
}

TEST_F(SetupScreenTest, AFailedSaveIsReportedOnceAndLeavesButtonsAndFocus)
{
    leaveKey("7");
    // A successful save would move the focus to the key box, so starting from the name box shows
    // that a failed one leaves it alone.
    screen_->txtName->setFocus();
    screen_->failing = true;
    prompts_->answer(MessageAnswer::Ok);
    screen_->save();
    ASSERT_EQ(prompts_->calls().size(), 1);
    EXPECT_EQ(prompts_->calls()[0].text, "The disk is full.");
    EXPECT_EQ(prompts_->calls()[0].title, "NAMES");
    EXPECT_EQ(prompts_->calls()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(screen_->cmdSave->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen_->txtName);
}

TEST_F(SetupScreenTest, AFailedLookupChangesNoButton)
{
    // Set before the key is left, so the error comes out of the lookup itself. The buttons then
    // stay as they were on opening: Save disabled and captioned "&Save".
    screen_->failing = true;
    prompts_->answer(MessageAnswer::Ok);
    leaveKey("7");
    EXPECT_EQ(prompts_->calls().size(), 1);
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    EXPECT_EQ(screen_->cmdSave->text(), "&Save");
}

TEST_F(SetupScreenTest, DeleteAsksOnlyForAStoredRow)
{
    leaveKey("7");
    // The answers are used in order: the first removal is declined and keeps row 7, the second is
    // accepted and erases it. The third call finds nothing to delete and asks nothing, so the
    // count of boxes stays at 2.
    prompts_->answer(MessageAnswer::No).answer(MessageAnswer::Yes);
    screen_->remove();
    EXPECT_TRUE(screen_->rows.contains(7));
    screen_->remove();
    EXPECT_FALSE(screen_->rows.contains(7));
    EXPECT_EQ(prompts_->calls().size(), 2);
    EXPECT_EQ(prompts_->calls()[0].text, "Are you sure you want to delete?");
    EXPECT_EQ(prompts_->calls()[0].title, "Delete");
    EXPECT_FALSE(screen_->cmdDelete->isEnabled());
    EXPECT_FALSE(screen_->cmdSave->isEnabled());
    screen_->remove();
    EXPECT_EQ(prompts_->calls().size(), 2);
}

TEST_F(SetupScreenTest, TheScreenNeverGetsSmallerThanDesigned)
{
    const QSize design = widgets::DesignUnits(screen_).size(6000, 3000);
    // The least size takes the larger of the designed size and the layout's own minimum,
    // separately for width and height.
    EXPECT_EQ(screen_->minimumSizeHint(), design.expandedTo(screen_->layout()->minimumSize()));
    // Asks for a window 40 pixels smaller than the design each way. The sizes settle through
    // events, hence the wait, and the next resize adds to the settled size, so this wait has to
    // finish first.
    host_.resize(design - QSize(40, 40));
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen_->size() == screen_->minimumSizeHint(); }, "the least screen"));
    host_.resize(host_.size() + QSize(200, 100));
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen_->size() == screen_->minimumSizeHint() + QSize(200, 100); },
                                    "the larger screen"));
}

TEST(ErrorBox, NamesTheProcedureAndTheControl)
{
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
    prompts->answer(MessageAnswer::Ok);
    // The error's number 9 and its description are both worked into the text, followed by the
    // procedure and control names.
    widgets::errorBox(core::Error("Subscript out of range", 9), "cmdSave_Click", "ctlReorder");
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].text, "Error 9 (Subscript out of range) in procedure cmdSave_Click of User Control ctlReorder");
    EXPECT_EQ(prompts->calls()[0].title, "Error");
    EXPECT_EQ(prompts->calls()[0].icon, MessageIcon::Critical);
}

}  // namespace
