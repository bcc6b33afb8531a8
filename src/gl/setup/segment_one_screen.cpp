#include "gl/setup/segment_one_screen.h"

#include "gl/setup/segment_lookup.h"
#include "gl/setup/segment_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMF.ctlGLSeg1", SegmentOneScreen);

SegmentOneScreen::SegmentOneScreen(QWidget* parent) : ModuleControl(parent)
{
    lblSegID = new QLabel("Segment ID:", this);
    txtSeg1ID = widgets::typedBox(this, "txtSeg1ID", 2);
    cmdFind = widgets::lookupButton(this);
    txtSegmentName = new QLineEdit(this);
    txtSegmentName->setObjectName("txtSegmentName");
    cboFamily = new QComboBox(this);
    cboFamily->addItems(SegmentStore::familyNames());
    cboFamily->setCurrentIndex(-1);
    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSegID, 0, 0);
    layout->addWidget(txtSeg1ID, 0, 1);
    layout->addWidget(cmdFind, 0, 2);
    layout->addWidget(new QLabel("Description:", this), 1, 0);
    layout->addWidget(txtSegmentName, 1, 1, 1, 4);
    layout->addWidget(new QLabel("Account Family:", this), 2, 0);
    layout->addWidget(cboFamily, 2, 1, 1, 2);
    layout->addWidget(cmdSave, 3, 2);
    layout->addWidget(cmdDelete, 3, 3);
    layout->addWidget(cmdClose, 3, 4);

    validator_.validateOnLeave(txtSeg1ID, [this] { return loadKey(); });
    connect(cmdSave, &QPushButton::clicked, this, &SegmentOneScreen::save);
    connect(cmdFind, &QPushButton::clicked, this, &SegmentOneScreen::find);
    connect(cmdClose, &QPushButton::clicked, this, &SegmentOneScreen::closeHost);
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
    loadKey();
}

bool SegmentOneScreen::loadKey()
{
    const QString id = txtSeg1ID->text();
    if (id.isEmpty())
        return true;
    if (widgets::keyIsShort(id, 2))
        return false;
    if (!connection())
        return true;
    widgets::guarded(this, [&] {
        const auto found = SegmentStore(*connection()).segmentOne(id);
        txtSegmentName->setText(found ? found->name : QString());
        cboFamily->setCurrentIndex(found ? found->family : -1);
        cmdSave->setText(found ? "&Save" : "&Add");
    });
    cmdSave->setEnabled(true);
    return true;
}

void SegmentOneScreen::save()
{
    const SegmentOne segment{txtSeg1ID->text(), txtSegmentName->text(), cboFamily->currentIndex()};
    if (const QString message = SegmentStore::segmentOneMessage(segment); !message.isEmpty()) {
        widgets::warn(this, message);
        return;
    }
    if (!connection() || !widgets::guarded(this, [&] { SegmentStore(*connection()).save(segment); }))
        return;
    txtSeg1ID->setFocus();
    cmdSave->setEnabled(false);
}

void SegmentOneScreen::find()
{
    if (connection())
        lookUpSegmentOne(finder_, *connection(), lblSegID, txtSeg1ID);
}

}  // namespace gl
