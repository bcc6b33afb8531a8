/*
 * Edits one GLSEG2 row, which is named by two boxes: the segment 1 it belongs to and its own code.
 * Leaving the first box only shows that segment's name; leaving the second looks up the row under
 * the key that key() composes from both. GetData() fills the boxes and runs the same two steps in
 * that order. Saving hands the separate codes to the store, which composes the key itself.
 */
#include "gl/setup/segment_two_screen.h"

#include "core/account_code.h"
#include "gl/setup/segment_lookup.h"
#include "gl/setup/segment_one_check.h"
#include "gl/setup/segment_store.h"
#include "widgets/control_registry.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMF.ctlGLSeg2", SegmentTwoScreen);

SegmentTwoScreen::SegmentTwoScreen(QWidget* parent) : SetupScreen(parent, {.saveChecksEmptyKey = true})
{
    widgets::FormBuilder form = fieldFrame();
    QWidget* segmentOne = form.lookupBox(txtSeg1ID, cmdFind1, "txtSeg1ID", "cmdFind1", 2);
    txtSeg1Name = form.box("txtSeg1Name");
    // The name belongs to the segment-1 row and is only shown here; saveRow() does not write it.
    txtSeg1Name->setReadOnly(true);
    txtSeg1Name->setEnabled(false);
    QWidget* segmentTwo = form.lookupBox(txtSeg2ID, cmdFind2, "txtSeg2ID", "cmdFind2", 3);
    txtSegmentName = form.box("txtSegmentName");
    form.row({{"Segment 1 ID:", segmentOne}, {{}, txtSeg1Name, 2}})
        .row({{"Segment 2 ID:", segmentTwo}})
        .row({{"Description:", txtSegmentName, 3}});
    lblSeg1ID = form.captionOf(segmentOne);
    lblSeg2ID = form.captionOf(segmentTwo);

    // Segment 1 is half of the key, so it gets its own check and only the segment-2 box is made
    // the key box.
    validateOnLeave(txtSeg1ID, [this] { return loadSegmentOne(); });
    setKeyBox(txtSeg2ID, KeyKind::Text);
    connect(cmdFind1, &QPushButton::clicked, this, &SegmentTwoScreen::findSegmentOne);
    connect(cmdFind2, &QPushButton::clicked, this, &SegmentTwoScreen::findSegmentTwo);
}

void SegmentTwoScreen::SegVal(const QString& seg1, const QString& seg2)
{
    // These captions also serve as lookup titles, and the first one begins the "not found!"
    // warning.
    lblSeg1ID->setText(seg1);
    lblSeg2ID->setText(seg2);
}

void SegmentTwoScreen::GetData(const QString& value)
{
    key_ = value;
    if (value.isEmpty())
        return;
    // "01-001" is split into "01" and "001".
    const core::AccountCode code(value);
    txtSeg1ID->setText(code.segmentOne());
    txtSeg2ID->setText(code.segmentTwo());
    // Both boxes are filled by now, as keyLeft() needs the two codes. Neither result is used, so
    // the row is looked up even when segment 1 was not found.
    loadSegmentOne();
    keyLeft();
}

widgets::SetupKey SegmentTwoScreen::key() const
{
    // The rule that refuses a save also decides whether there is a key, so a half-typed code is
    // not looked up.
    if (!SegmentStore::segmentTwoMessage(txtSeg1ID->text(), txtSeg2ID->text()).isEmpty())
        return {};
    return widgets::textKey(core::AccountCode(txtSeg1ID->text(), txtSeg2ID->text()).segmentTwoKey());
}

bool SegmentTwoScreen::loadSegmentOne()
{
    const SegmentOneCheck check = checkSegmentOneBox(this, connection(), txtSeg1ID->text());
    // Without a read the shown name stays as it was. Only a code that is too short gives false; an
    // empty box or a failed read lets the user go on.
    if (check.outcome != SegmentOneCheck::Outcome::Read)
        return check.outcome != SegmentOneCheck::Outcome::Refused;
    txtSeg1Name->setText(check.segment ? check.segment->name : QString());
    // An unknown segment 1 brings a warning but does not hold the user in the box.
    if (!check.segment)
        widgets::warn(this, lblSeg1ID->text() + " not found!");
    return true;
}

bool SegmentTwoScreen::keyLeft()
{
    // Without segment 1 there is no key to look up, so the segment-2 box may be left.
    if (txtSeg1ID->text().isEmpty())
        return true;
    return !widgets::keyIsShort(txtSeg2ID->text(), 3) && lookUp();
}

bool SegmentTwoScreen::showRow(const widgets::SetupKey& key)
{
    const auto found = SegmentStore(*connection()).segmentTwo(key.text);
    txtSegmentName->setText(found ? found->name : QString());
    return found.has_value();
}

bool SegmentTwoScreen::saveAllowed(const widgets::SetupKey& key)
{
    // An unready key comes from the same test as this message, so there is a text to show.
    if (!key.ready())
        widgets::warn(this, SegmentStore::segmentTwoMessage(txtSeg1ID->text(), txtSeg2ID->text()));
    return key.ready();
}

void SegmentTwoScreen::saveRow(const widgets::SetupKey&)
{
    SegmentStore(*connection()).save(txtSeg1ID->text(), txtSeg2ID->text(), txtSegmentName->text());
}

void SegmentTwoScreen::rowSaved()
{
    // The base class's step runs first, so that the focus set here is the one that lasts.
    SetupScreen::rowSaved();
    txtSeg1ID->setFocus();
}

void SegmentTwoScreen::findSegmentOne()
{
    if (connection())
        lookUpSegmentOne(finder_, *connection(), lblSeg1ID, txtSeg1ID);
}

void SegmentTwoScreen::findSegmentTwo()
{
    if (connection())
        lookUpSegmentTwo(finder_, *connection(), lblSeg2ID, txtSeg1ID, txtSeg2ID);
}

}  // namespace gl
