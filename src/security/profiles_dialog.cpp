/*
 * Lists the profiles of the security store and starts adding, editing or deleting them. Buttons
 * and menu entries run the same methods, and each action that goes ahead ends in refreshList(), so
 * the list is read back from the store and not patched in place. The id in column 0 is the key
 * given to the editor and to the store; the description is there for the reader. store_ is renewed
 * by every refresh, and a deletion uses the one from the latest refresh.
 */
#include "security/profiles_dialog.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "security/profile_editor_dialog.h"
#include "security/security.h"
#include "security/security_store.h"
#include "widgets/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace security {

ProfilesDialog::ProfilesDialog(Security& security, QWidget* parent)
    : QDialog(parent), security_(security)
{
    setObjectName(QStringLiteral("frmDatabases"));
    setWindowTitle(QStringLiteral("Database Setup"));
    buildWidgets();
    // Needs the tree and both buttons, so it follows buildWidgets(). The title is set by then too,
    // and a failure on this first read already shows it.
    refreshList();
}

ProfilesDialog::~ProfilesDialog() = default;

void ProfilesDialog::buildWidgets()
{
    lstDatabases_ = new QTreeWidget(this);
    lstDatabases_->setObjectName(QStringLiteral("lstDatabases"));
    lstDatabases_->setRootIsDecorated(false);
    lstDatabases_->setHeaderLabels({QStringLiteral("Database ID"), QStringLiteral("Description")});
    lstDatabases_->setColumnWidth(0, widgets::DesignUnits(lstDatabases_).across(1140));
    lstDatabases_->setColumnWidth(1, widgets::DesignUnits(lstDatabases_).across(4094));
    // Both columns plus 300 units to spare: 1140 + 4094 + 300 = 5534.
    lstDatabases_->setMinimumWidth(widgets::DesignUnits(lstDatabases_).across(1140 + 4094 + 300));

    auto* cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdEdit_ = new QPushButton(QStringLiteral("&Edit"), this);
    cmdEdit_->setObjectName(QStringLiteral("cmdEdit"));
    cmdDelete_ = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    auto* cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* menuBar = new QMenuBar(this);
    QMenu* profile = menuBar->addMenu(QStringLiteral("&Profile"));
    profile->addAction(QStringLiteral("&New"), this, &ProfilesDialog::newProfile);
    // Unlike the buttons, the menu entries stay enabled with an empty list, so editProfile() and
    // deleteProfile() check the choice themselves.
    profile->addAction(QStringLiteral("&Edit"), this, &ProfilesDialog::editProfile);
    profile->addAction(QStringLiteral("&Delete"), this, &ProfilesDialog::deleteProfile);
    profile->addSeparator();
    // Closing has nothing to save or undo: additions, edits and deletions were written when they
    // were made.
    profile->addAction(QStringLiteral("&Close"), this, &QDialog::reject);
    menuBar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"), this, [] {
        platform::Prompts::message(QStringLiteral("Kestrix Database Setup screen."), QStringLiteral("Help"),
                                   platform::MessageIcon::Information);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdEdit_);
    buttons->addWidget(cmdDelete_);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(lstDatabases_);
    layout->addLayout(buttons);

    connect(cmdNew, &QPushButton::clicked, this, &ProfilesDialog::newProfile);
    connect(cmdEdit_, &QPushButton::clicked, this, &ProfilesDialog::editProfile);
    connect(cmdDelete_, &QPushButton::clicked, this, &ProfilesDialog::deleteProfile);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void ProfilesDialog::refreshList()
{
    // Deletes the items and with them the current choice, so no pointer to an item may be used
    // after a refresh.
    lstDatabases_->clear();
    // A fresh connection, so rows written by the editor or elsewhere are seen.
    store_ = std::make_unique<SecurityStore>(security_.securityConnectionString());
    try {
        // Each item is created with the tree as its parent, which adds it to the list and makes
        // the tree its owner.
        for (const ProfileHeading& heading : store_->profileHeadings())
            new QTreeWidgetItem(lstDatabases_, {heading.databaseId, heading.description});
    } catch (const core::Error& error) {
        reportStoreFailure(error.description());
    }
    // Counted after the read, so an empty store and a failed read both leave the two buttons
    // disabled.
    const bool any = lstDatabases_->topLevelItemCount() > 0;
    cmdEdit_->setEnabled(any);
    cmdDelete_->setEnabled(any);
}

// No current item and a blank id both give the empty text, which editProfile() takes as nothing to
// edit.
QString ProfilesDialog::chosenId() const
{
    const QTreeWidgetItem* item = lstDatabases_->currentItem();
    return item ? item->text(0) : QString();
}

void ProfilesDialog::newProfile()
{
    ProfileEditorDialog editor(security_, this);
    editor.startNew();
    editor.exec();
    // The result of exec() is not looked at; a cancelled editor costs one extra read and changes
    // nothing.
    refreshList();
}

void ProfilesDialog::editProfile()
{
    const QString id = chosenId();
    if (id.isEmpty())
        return;
    ProfileEditorDialog editor(security_, this);
    // Loads the form before it is shown and locks the id, so the profile cannot be renamed here.
    editor.startEdit(id);
    editor.exec();
    refreshList();
}

void ProfilesDialog::deleteProfile()
{
    // The item stays valid until refreshList() clears the tree; its last use is the id for
    // removeProfile().
    const QTreeWidgetItem* item = lstDatabases_->currentItem();
    if (!item || item->text(0).isEmpty())
        return;
    // The question names the profile by its description, while the removal goes by id, so two
    // profiles with one description look alike here.
    const auto answer = platform::Prompts::message(
        QStringLiteral("Are you sure you want to delete Profile?") + u'\n' + item->text(1),
        QStringLiteral("Delete Profile"), platform::MessageIcon::Question, platform::MessageButtons::YesNo);
    if (answer != platform::MessageAnswer::Yes)
        return;
    try {
        store_->removeProfile(item->text(0));
    } catch (const core::Error& error) {
        // The refresh follows a failure as well, so the list shows what the store still holds.
        reportStoreFailure(error.description());
    }
    refreshList();
}

void ProfilesDialog::reportStoreFailure(const QString& description)
{
    platform::Prompts::message(description, windowTitle(), platform::MessageIcon::Critical);
}

}  // namespace security
