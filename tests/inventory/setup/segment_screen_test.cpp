/*
 * Types segment codes into the level one and level three windows, with real focus changes, and
 * checks the lookups, messages and stored rows. Leaving a field with Tab triggers its check, so
 * the order of focus, typing and Tab matters throughout.
 */
#include "gl/screen_test.h"

#include "inventory/setup/segment_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::MessageAnswer;

class SegmentScreenTest : public ScreenTest {};

TEST_P(SegmentScreenTest, ALevelThreeCodeIsAddedUnderItsParents)
{
    run("INSERT INTO ICSEG1 (Seg1ID, Seg1Name) VALUES ('TE', 'Tea')");
    run("INSERT INTO ICSEG2 (Seg2ID, Seg2Name, Seg1ID) VALUES ('TE-GR', 'Green', 'TE')");
    auto* screen = open<inventory::SegmentThreeScreen>("QvIcSetup.ctlIcSeg3", "Size");
    ASSERT_NE(screen, nullptr);
    // The slot is called by its name as text, so renaming it or changing its parameters still
    // compiles and fails only when run. The second label, Kind, comes back in the "not found"
    // message.
    QMetaObject::invokeMethod(screen, "segval", Q_ARG(QString, "Group"), Q_ARG(QString, "Kind"),
                              Q_ARG(QString, "Size"));
    EXPECT_EQ(screen->lblSegID[1]->text(), "Kind");

    screen->txtSegID[0]->setFocus();
    type("TE");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->txtSegmentName[0]->text(), "Tea");
    screen->txtSegID[1]->setFocus();
    // Only the level's own part is typed; the parent is put in front, so GR finds TE-GR while BL
    // finds nothing and keeps the focus.
    type("BL");
    prompts().answer(MessageAnswer::Ok);
    press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(), QStringList{"Kind not found!"});
    EXPECT_EQ(prompts().calls().front().title, "Size");
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSegID[1]);
    screen->txtSegID[1]->clear();
    type("GR");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->txtSegmentName[1]->text(), "Green");

    screen->txtSegID[2]->setFocus();
    // One character is too short and Tab does not leave the field. The next key is added to it,
    // giving 50.
    type("5");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSegID[2]);
    type("0");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    EXPECT_TRUE(screen->cmdSave->isEnabled());
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT Seg2ID FROM ICSEG3 WHERE Seg3ID = 'TE-GR-50' AND SysDate IS NOT NULL").toString(),
              "TE-GR");
    // Level three accepts an empty description, which level one refuses.
    EXPECT_EQ(value("SELECT Seg3Name FROM ICSEG3 WHERE Seg3ID = 'TE-GR-50'").toString(), "");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSegID[0]);
}

TEST_P(SegmentScreenTest, LevelOneRefusesAnEmptyDescription)
{
    auto* screen = open<inventory::SegmentOneScreen>("QvIcSetup.ctlIcSeg1", "Group");
    ASSERT_NE(screen, nullptr);
    screen->txtSegID[0]->setFocus();
    type("TE");
    press(Qt::Key_Tab);
    prompts().answer(MessageAnswer::Ok);
    click(screen->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"Invalid Entry Correct It."});
    // The refused save left the code in its field, so the description alone completes the entry.
    screen->txtSegmentName[0]->setText("Tea");
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT Seg1Name FROM ICSEG1 WHERE Seg1ID = 'TE'").toString(), "Tea");
}

KESTRIX_BOTH_BACKENDS(SegmentScreenTest);

}  // namespace
