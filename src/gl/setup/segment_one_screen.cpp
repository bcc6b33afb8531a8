#include "gl/setup/segment_one_screen.h"

#include "gl/setup/segment_lookup.h"
#include "gl/setup/segment_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMF.ctlGLSeg1", SegmentOneScreen);

SegmentOneScreen::SegmentOneScreen(QWidget* parent)
    : SetupScreen(parent, {.focusKeyAfterSave = true, .saveChecksEmptyKey = true})
{
    auto* frame = new QWidget(this);
    lblSegID = new QLabel("Segment ID:", frame);
    txtSeg1ID = widgets::typedBox(frame, "txtSeg1ID", 2);
    cmdFind = widgets::lookupButton(frame);
    txtSegmentName = new QLineEdit(frame);
    txtSegmentName->setObjectName("txtSegmentName");
    cboFamily = new QComboBox(frame);
    cboFamily->addItems(SegmentStore::familyNames());
    cboFamily->setCurrentIndex(-1);

    auto* fields = new QGridLayout(frame);
    fields->addWidget(lblSegID, 0, 0);
    fields->addWidget(txtSeg1ID, 0, 1);
    fields->addWidget(cmdFind, 0, 2);
    fields->addWidget(new QLabel("Description:", frame), 1, 0);
    fields->addWidget(txtSegmentName, 1, 1, 1, 4);
    fields->addWidget(new QLabel("Account Family:", frame), 2, 0);
    fields->addWidget(cboFamily, 2, 1, 1, 2);
    placeBelowFrame(frame);

    setKeyBox(txtSeg1ID, KeyKind::Text);
    connect(cmdFind, &QPushButton::clicked, this, &SegmentOneScreen::find);
}

QString SegmentOneScreen::segment() const
{
    return lblSegID->text();
}

void SegmentOneScreen::setSegment(const QString& name)
{
    lblSegID->setText(name);
}

void SegmentOneScreen::GetData(const QString& value)
{
    key_ = value;
    if (value.isEmpty())
        return;
    txtSeg1ID->setText(value);
    keyLeft();
}

bool SegmentOneScreen::keyLeft()
{
    return !widgets::keyIsShort(txtSeg1ID->text(), 2) && lookUp();
}

bool SegmentOneScreen::showRow(const widgets::SetupKey& key)
{
    const auto found = SegmentStore(*connection()).segmentOne(key.text);
    txtSegmentName->setText(found ? found->name : QString());
    cboFamily->setCurrentIndex(found ? found->family : -1);
    return found.has_value();
}

bool SegmentOneScreen::saveAllowed(const widgets::SetupKey&)
{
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
    if (connection())
        lookUpSegmentOne(finder_, *connection(), lblSegID, txtSeg1ID);
}

}  // namespace gl
