/*
 * One form serves all three segment levels: level_ decides how many code rows are built, the last
 * being the screen's own level and those above it its parents. Leaving a code box runs
 * checkParent() or checkOwn(), which look the code up and show its name. checkOwn() also sets the
 * caption of the save button and enables it, and save() disables it again after a write. Array
 * positions count from 0 while SegmentStore levels count from 1, hence the level + 1 in several
 * calls.
 */
#include "inventory/setup/segment_screen.h"

#include "finder/lookup.h"
#include "inventory/setup/segment_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvIcSetup.ctlIcSeg1", SegmentOneScreen);
KESTRIX_REGISTER_CONTROL("QvIcSetup.ctlIcSeg2", SegmentTwoScreen);
KESTRIX_REGISTER_CONTROL("QvIcSetup.ctlIcSeg3", SegmentThreeScreen);

namespace {
const char* const kCodeBoxes[] = {"txtSeg1ID", "txtSeg2ID", "txtSeg3ID"};
}

// Creates level_ rows of label, code box and find button. Entries of the public arrays beyond
// level_ stay null, so code that works for all levels must test them.
SegmentScreen::SegmentScreen(int level, QWidget* parent) : ModuleControl(parent), level_(level)
{
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < level_; ++i) {
        const bool single = level_ == 1;
        lblSegID[i] = new QLabel(single ? QString("Segment ID:") : QString("Segment %1 ID:").arg(i + 1), this);
        lblSegID[i]->setObjectName(single ? QString("lblSegID") : QString("lblSeg%1ID").arg(i + 1));
        txtSegID[i] = widgets::typedBox(this, kCodeBoxes[i], 2);
        cmdFind[i] = widgets::lookupButton(this);
        cmdFind[i]->setObjectName(single ? QString("cmdFind") : QString("cmdFind%1").arg(i + 1));
        // The last row is the one being edited. Its name can be typed and goes into the
        // description row below, while parent names are only shown beside their codes.
        const bool own = i == level_ - 1;
        txtSegmentName[i] = own ? widgets::typedBox(this, "", 30) : widgets::shownBox(this);
        txtSegmentName[i]->setObjectName(QString("txtSegment%1Name").arg(i + 1));
        layout->addWidget(lblSegID[i], i, 0);
        layout->addWidget(txtSegID[i], i, 1);
        layout->addWidget(cmdFind[i], i, 2);
        if (!own)
            layout->addWidget(txtSegmentName[i], i, 3, 1, 3);
        connect(cmdFind[i], &QPushButton::clicked, this, [this, i] { find(i); });
        if (own)
            validator_.validateOnLeave(txtSegID[i], [this] { return checkOwn(); });
        else
            validator_.validateOnLeave(txtSegID[i], [this, i] { return checkParent(i); });
    }
    layout->addWidget(new QLabel("Description:", this), level_, 0);
    layout->addWidget(txtSegmentName[level_ - 1], level_, 1, 1, 5);
    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;
    layout->addWidget(cmdSave, level_ + 1, 3);
    layout->addWidget(cmdDelete, level_ + 1, 4);
    layout->addWidget(cmdClose, level_ + 1, 5);
    // Tab goes from the own code straight to its description; by order of creation the find button
    // would come between them.
    setTabOrder(txtSegID[level_ - 1], txtSegmentName[level_ - 1]);
    connect(cmdSave, &QPushButton::clicked, this, &SegmentScreen::save);
    connect(cmdClose, &QPushButton::clicked, this, &SegmentScreen::closeHost);
}

void SegmentScreen::segval(const QString& seg1)
{
    lblSegID[0]->setText(seg1);
}

void SegmentScreen::segval(const QString& seg1, const QString& seg2)
{
    segval(seg1);
    // The host may pass more names than the screen has levels; the surplus is ignored because
    // those labels are null. The label texts also serve find() and the "not found!" message.
    if (lblSegID[1])
        lblSegID[1]->setText(seg2);
}

void SegmentScreen::segval(const QString& seg1, const QString& seg2, const QString& seg3)
{
    segval(seg1, seg2);
    if (lblSegID[2])
        lblSegID[2]->setText(seg3);
}

// Returns the codes of the first levels rows, top level first, which is the order
// SegmentStore::key() is given.
QStringList SegmentScreen::codes(int levels) const
{
    QStringList codes;
    for (int i = 0; i < levels; ++i)
        codes << txtSegID[i]->text();
    return codes;
}

// Checks a parent code, which must already exist, and shows its name. For level 1 the key is made
// from the first two boxes.
bool SegmentScreen::checkParent(int level)
{
    const QStringList parents = codes(level + 1);
    // A null string equals an empty one, so this finds any box left blank. Without all codes there
    // is no key to look up, and the check passes.
    if (parents.contains(QString()))
        return true;
    if (widgets::keyIsShort(parents.back(), 2))
        return false;
    if (!connection())
        return true;
    std::optional<Segment> found;
    // A failed lookup says nothing about the code, so it counts as passed and the shown name is
    // left alone.
    if (!widgets::guarded(this, [&] { found = SegmentStore(*connection(), level + 1).find(SegmentStore::key(parents)); }))
        return true;
    txtSegmentName[level]->setText(found ? found->name : QString());
    if (!found)
        widgets::warn(this, lblSegID[level]->text() + " not found!");
    return found.has_value();
}

// Looks up the code being edited. Unlike a parent it may be unknown, which means a new one: the
// name is emptied and the button reads Add.
bool SegmentScreen::checkOwn()
{
    const QStringList all = codes(level_);
    if (all.contains(QString()))
        return true;
    if (widgets::keyIsShort(all.back(), 2))
        return false;
    if (!connection())
        return true;
    widgets::guarded(this, [&] {
        const auto found = SegmentStore(*connection(), level_).find(SegmentStore::key(all));
        txtSegmentName[level_ - 1]->setText(found ? found->name : QString());
        if (found && level_ > 1)
            txtSegID[0]->setText(found->parentOne);
        // The second parent is stored as the key made from the first two codes, as
        // SegmentStore::save() writes it. The box takes only the last two characters, so 0102
        // would show 02.
        if (found && level_ > 2)
            txtSegID[1]->setText(found->parentTwo.right(2));
        cmdSave->setText(found ? "&Save" : "&Add");
        cmdSave->setEnabled(true);
    });
    return true;
}

void SegmentScreen::save()
{
    if (!connection())
        return;
    QStringList all = codes(level_);
    // The store takes three codes whatever the level, so the missing ones are filled with empty
    // strings.
    while (all.size() < 3)
        all << QString();
    SegmentStore store(*connection(), level_);
    const QString name = txtSegmentName[level_ - 1]->text();
    if (const QString message = store.saveMessage(all[0], all[1], all[2], name); !message.isEmpty()) {
        widgets::warn(this, message);
        return;
    }
    if (!widgets::guarded(this, [&] { store.save(all[0], all[1], all[2], name); }))
        return;
    txtSegID[0]->setFocus();
    // Stays disabled until checkOwn() has looked up another code, which prevents a repeated save
    // of the same entry.
    cmdSave->setEnabled(false);
}

// Lets the user pick a code for one row, limiting the list to codes under the parents already
// entered.
void SegmentScreen::find(int level)
{
    QLineEdit* box = txtSegID[level];
    finder::Lookup lookup{lblSegID[level]->text(), QString("ICSEG%1").arg(level + 1), {}, {}, 0,
                          SegmentStore::key(codes(level + 1)), 0, window()};
    const QString one = txtSegID[0]->text();
    // The three-level screen filters the second level even when the first box is empty. The
    // two-level screen with an empty first box lists the codes of all parents.
    if (level == 1 && (level_ == 3 || !one.isEmpty())) {
        lookup.filter = "Seg1ID = ?";
        lookup.filterValues = {one};
    } else if (level == 2) {
        lookup.filter = "Seg2ID = ?";
        lookup.filterValues = {SegmentStore::key(codes(2))};
    }
    if (!connection())
        return;
    const QString chosen = finder::lookUp(finder_, *connection(), lookup);
    // An empty choice leaves the box unchanged. Below the top level the chosen key begins with the
    // parent codes, so only its last two characters belong in the box.
    if (!chosen.isEmpty())
        box->setText(level == 0 ? chosen : chosen.right(2));
    box->setFocus();
}

}  // namespace inventory
