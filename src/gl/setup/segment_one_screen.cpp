/*
 * Edits one GLSEG1 row: a two-character code, its description and its account family. Leaving the
 * code box, or a host's call of GetData(), leads through keyLeft() to the base class's lookUp(),
 * and showRow() fills the fields. For a save the row is built from the boxes by shownSegment(),
 * first to be checked and then to be written.
 */
#include "gl/setup/segment_one_screen.h"

#include "gl/setup/segment_lookup.h"
#include "gl/setup/segment_store.h"
#include "widgets/control_registry.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMF.ctlGLSeg1", SegmentOneScreen);

SegmentOneScreen::SegmentOneScreen(QWidget* parent)
    : SetupScreen(parent, {.focusKeyAfterSave = true, .saveChecksEmptyKey = true})
{
    widgets::FormBuilder form = fieldFrame();
    QWidget* segment = form.lookupBox(txtSeg1ID, cmdFind, "txtSeg1ID", "cmdFind", 2);
    txtSegmentName = form.box("txtSegmentName");
    cboFamily = form.list("cboFamily", SegmentStore::familyNames(), -1);
    form.row({{"Segment ID:", segment}})
        .row({{"Description:", txtSegmentName, 3}})
        .row({{"Account Family:", cboFamily}});
    lblSegID = form.captionOf(segment);

    setKeyBox(txtSeg1ID, KeyKind::Text);
    connect(cmdFind, &QPushButton::clicked, this, &SegmentOneScreen::find);
}

QString SegmentOneScreen::segment() const
{
    return lblSegID->text();
}

void SegmentOneScreen::setSegment(const QString& name)
{
    // The caption is the only place the name is kept; find() passes the same label as the lookup's
    // title.
    lblSegID->setText(name);
}

void SegmentOneScreen::GetData(const QString& value)
{
    key_ = value;
    if (value.isEmpty())
        return;
    txtSeg1ID->setText(value);
    // Setting the text by program does not leave the box, so the check is run by hand.
    keyLeft();
}

bool SegmentOneScreen::keyLeft()
{
    // A single typed character gives false without a lookup.
    return !widgets::keyIsShort(txtSeg1ID->text(), 2) && lookUp();
}

bool SegmentOneScreen::showRow(const widgets::SetupKey& key)
{
    const auto found = SegmentStore(*connection()).segmentOne(key.text);
    txtSegmentName->setText(found ? found->name : QString());
    // The stored family is the list index, so 2 selects the third entry; a missing segment selects
    // nothing.
    cboFamily->setCurrentIndex(found ? found->family : -1);
    return found.has_value();
}

bool SegmentOneScreen::saveAllowed(const widgets::SetupKey&)
{
    // The boxes are checked rather than the key, because the name and the family can be refused as
    // well.
    const QString message = SegmentStore::segmentOneMessage(shownSegment());
    if (!message.isEmpty())
        widgets::warn(this, message);
    return message.isEmpty();
}

void SegmentOneScreen::saveRow(const widgets::SetupKey&)
{
    SegmentStore(*connection()).save(shownSegment());
}

SegmentOne SegmentOneScreen::shownSegment() const
{
    return {txtSeg1ID->text(), txtSegmentName->text(), cboFamily->currentIndex()};
}

void SegmentOneScreen::find()
{
    // The lookup takes the connection by reference, so a null one has to stop here.
    if (connection())
        lookUpSegmentOne(finder_, *connection(), lblSegID, txtSeg1ID);
}

}  // namespace gl
