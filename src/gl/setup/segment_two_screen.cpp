#include "gl/setup/segment_two_screen.h"

#include "core/account_code.h"
#include "gl/setup/segment_lookup.h"
#include "gl/setup/segment_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMF.ctlGLSeg2", SegmentTwoScreen);

SegmentTwoScreen::SegmentTwoScreen(QWidget* parent) : ModuleControl(parent)
{
    lblSeg1ID = new QLabel("Segment 1 ID:", this);
    txtSeg1ID = widgets::typedBox(this, "txtSeg1ID", 2);
    cmdFind1 = widgets::lookupButton(this);
    txtSeg1Name = new QLineEdit(this);
    txtSeg1Name->setReadOnly(true);
    txtSeg1Name->setEnabled(false);
    lblSeg2ID = new QLabel("Segment 2 ID:", this);
    txtSeg2ID = widgets::typedBox(this, "txtSeg2ID", 3);
    cmdFind2 = widgets::lookupButton(this);
    txtSegmentName = new QLineEdit(this);
    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSeg1ID, 0, 0);
    layout->addWidget(txtSeg1ID, 0, 1);
    layout->addWidget(cmdFind1, 0, 2);
    layout->addWidget(txtSeg1Name, 0, 3, 1, 2);
    layout->addWidget(lblSeg2ID, 1, 0);
    layout->addWidget(txtSeg2ID, 1, 1);
    layout->addWidget(cmdFind2, 1, 2);
    layout->addWidget(new QLabel("Description:", this), 2, 0);
    layout->addWidget(txtSegmentName, 2, 1, 1, 4);
    layout->addWidget(cmdSave, 3, 2);
    layout->addWidget(cmdDelete, 3, 3);
    layout->addWidget(cmdClose, 3, 4);

    validator_.validateOnLeave(txtSeg1ID, [this] { return loadSegmentOne(); });
    validator_.validateOnLeave(txtSeg2ID, [this] { return loadSegmentTwo(); });
    connect(cmdSave, &QPushButton::clicked, this, &SegmentTwoScreen::save);
    connect(cmdFind1, &QPushButton::clicked, this, &SegmentTwoScreen::findSegmentOne);
    connect(cmdFind2, &QPushButton::clicked, this, &SegmentTwoScreen::findSegmentTwo);
    connect(cmdClose, &QPushButton::clicked, this, &SegmentTwoScreen::closeHost);
}

void SegmentTwoScreen::SegVal(const QString& seg1, const QString& seg2)
{
    lblSeg1ID->setText(seg1);
    lblSeg2ID->setText(seg2);
}

void SegmentTwoScreen::GetData(const QString& value)
{
    key_ = value;
    if (value.isEmpty())
        return;
    const core::AccountCode code(value);
    txtSeg1ID->setText(code.segmentOne());
    txtSeg2ID->setText(code.segmentTwo());
    loadSegmentOne();
    loadSegmentTwo();
}

bool SegmentTwoScreen::loadSegmentOne()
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
        txtSeg1Name->setText(found ? found->name : QString());
        if (!found)
            widgets::warn(this, lblSeg1ID->text() + " not found!");
    });
    return true;
}

bool SegmentTwoScreen::loadSegmentTwo()
{
    const QString id = txtSeg2ID->text();
    if (id.isEmpty() || txtSeg1ID->text().isEmpty())
        return true;
    if (widgets::keyIsShort(id, 3))
        return false;
    if (!connection())
        return true;
    widgets::guarded(this, [&] {
        const QString key = core::AccountCode(txtSeg1ID->text(), id).segmentTwoKey();
        const auto found = SegmentStore(*connection()).segmentTwo(key);
        txtSegmentName->setText(found ? found->name : QString());
        cmdSave->setText(found ? "&Save" : "&Add");
    });
    cmdSave->setEnabled(true);
    return true;
}

void SegmentTwoScreen::save()
{
    const QString message = SegmentStore::segmentTwoMessage(txtSeg1ID->text(), txtSeg2ID->text());
    if (!message.isEmpty()) {
        widgets::warn(this, message);
        return;
    }
    if (!connection()
        || !widgets::guarded(this, [&] {
               SegmentStore(*connection()).save(txtSeg1ID->text(), txtSeg2ID->text(), txtSegmentName->text());
           }))
        return;
    txtSeg1ID->setFocus();
    cmdSave->setEnabled(false);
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
