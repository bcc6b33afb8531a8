/*
 * Edits one company profile and writes it to the security store. The caller picks the mode with
 * startNew() or startEdit() before exec(); from then on the enabled state of the id box carries
 * that mode, for the duplicate check and for the save. A save passes through the required entries,
 * the connection string and a test connection before the store is touched, and the dialog closes
 * as accepted after the store took the profile. The position in the type box doubles as the stored
 * database type.
 */
#include "security/profile_editor_dialog.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "security/profile_connection.h"
#include "security/secret_seal.h"
#include "security/security.h"
#include "security/security_store.h"
#include "security/text_box.h"
#include "widgets/line_edit_behaviour.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

namespace security {

namespace {

const QString addProfileTitle = QStringLiteral("Add Profile");

}  // namespace

ProfileEditorDialog::ProfileEditorDialog(Security& security, QWidget* parent)
    : QDialog(parent), security_(security), store_(std::make_unique<SecurityStore>(security.securityConnectionString()))
{
    setObjectName(QStringLiteral("frmDbSetup"));
    setWindowTitle(QStringLiteral("Profile"));
    buildWidgets();
    // The order is fixed by DatabaseType: the position is saved with the profile and cast back to
    // that type, so a new entry in between would change the meaning of stored profiles.
    cboDatabaseType_->addItems({QStringLiteral("Server database (PostgreSQL)"),
                                QStringLiteral("File database (SQLite)"), QStringLiteral("Oracle")});
    cboDatabaseType_->setCurrentIndex(0);
    // setCurrentIndex() signals nothing when the index stays the same, so the visible fields are
    // set directly.
    typeChosen(0);
}

// Defined here, where SecurityStore is a complete type; the header just declares it, and deleting
// through the unique_ptr needs the full type.
ProfileEditorDialog::~ProfileEditorDialog() = default;

void ProfileEditorDialog::buildWidgets()
{
    txtDatabaseID_ = textBox(this, "txtDatabaseID", 10);
    widgets::keepInCapitals(txtDatabaseID_);
    cboDatabaseType_ = new QComboBox(this);
    cboDatabaseType_->setObjectName(QStringLiteral("cboDatabaseType"));
    txtDescription_ = textBox(this, "txtDescription", 40);
    txtServerName_ = textBox(this, "txtServerName", 40);
    txtPort_ = textBox(this, "txtPort", 5);
    // Limits typing to valid port numbers. The box may still be left empty, and
    // profileConnectionString() then uses its default port.
    txtPort_->setValidator(new QIntValidator(1, 65535, txtPort_));
    txtLoginID_ = textBox(this, "txtLoginID", 40);
    txtPassword_ = textBox(this, "txtPassword", 40);
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtDatabase_ = textBox(this, "txtDatabase", 255);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Database ID:"), txtDatabaseID_);
    fields->addRow(QStringLiteral("Database Type:"), cboDatabaseType_);
    fields->addRow(QStringLiteral("Description:"), txtDescription_);
    // This label and the next three are kept as members because typeChosen() hides them together
    // with their boxes.
    serverLabel_ = new QLabel(QStringLiteral("Server Name:"), this);
    serverLabel_->setObjectName(QStringLiteral("lblServerName"));
    fields->addRow(serverLabel_, txtServerName_);
    portLabel_ = new QLabel(QStringLiteral("Port:"), this);
    fields->addRow(portLabel_, txtPort_);
    loginLabel_ = new QLabel(QStringLiteral("Login Name:"), this);
    fields->addRow(loginLabel_, txtLoginID_);
    passwordLabel_ = new QLabel(QStringLiteral("Password:"), this);
    fields->addRow(passwordLabel_, txtPassword_);
    fields->addRow(QStringLiteral("Database:"), txtDatabase_);

    auto* cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(cboDatabaseType_, &QComboBox::currentIndexChanged, this, &ProfileEditorDialog::typeChosen);
    connect(cmdOk, &QPushButton::clicked, this, &ProfileEditorDialog::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // An early warning on leaving the id box. When editing, the box is disabled and the id is of
    // course in the store, so the check is skipped.
    widgets::onFocusLeave(txtDatabaseID_, [this] {
        if (txtDatabaseID_->isEnabled() && idIsTaken())
            warnDuplicate();
    });
}

// Hiding leaves the texts in place: switching to the file type and back shows them again, and
// save() stores them even while they are hidden.
void ProfileEditorDialog::typeChosen(int position)
{
    // A file database has no server, port or login.
    const bool server = position != int(DatabaseType::File);
    for (QWidget* widget : std::initializer_list<QWidget*>{serverLabel_, txtServerName_, portLabel_, txtPort_,
                                                          loginLabel_, txtLoginID_, passwordLabel_, txtPassword_})
        widget->setVisible(server);
}

// The enabled id box is what marks a new profile: save() then adds and does not replace.
void ProfileEditorDialog::startNew()
{
    txtDatabaseID_->setEnabled(true);
}

void ProfileEditorDialog::startEdit(const QString& databaseId)
{
    txtDatabaseID_->setText(databaseId);
    // Besides locking the key, this makes save() replace the stored profile of this id.
    txtDatabaseID_->setEnabled(false);
    try {
        const auto profile = store_->profile(databaseId, security_.storeSeal());
        if (!profile)
            return;
        // A change of index runs typeChosen(), so the visible fields follow the loaded type.
        cboDatabaseType_->setCurrentIndex(profile->databaseType);
        txtDescription_->setText(profile->description);
        txtServerName_->setText(profile->serverName);
        // The profile has no port field of its own; the port lives on in the connection string and
        // is read back from there.
        txtPort_->setText(portOf(profile->connectionString));
        txtLoginID_->setText(profile->loginName);
        txtPassword_->setText(profile->password);
        txtDatabase_->setText(profile->database);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Profile"),
                                   platform::MessageIcon::Critical);
    }
}

// Stops at the first empty box, reports it and puts the cursor there. Password and port may stay
// empty, and a blank made of spaces counts as an entry.
bool ProfileEditorDialog::validateEntries()
{
    // A file database needs no server or login, but a profile without an id
    // could never be edited or deleted from the list.
    const bool file = cboDatabaseType_->currentIndex() == int(DatabaseType::File);
    // The order decides which box gets the focus first: with server name and id both empty, it is
    // the server name.
    const QList<QLineEdit*> required =
        file ? QList<QLineEdit*>{txtDatabaseID_}
             : QList<QLineEdit*>{txtDescription_, txtDatabase_, txtLoginID_, txtServerName_, txtDatabaseID_};
    for (QLineEdit* box : required) {
        if (box->text().isEmpty()) {
            platform::Prompts::message(QStringLiteral("Invalid entry."), addProfileTitle,
                                       platform::MessageIcon::Exclamation);
            box->setFocus();
            return false;
        }
    }
    return true;
}

// Compares in capitals because the box turns typing into capitals while stored ids may differ: a
// stored "Demo" takes "DEMO". An unreadable store counts as not taken, which is harmless since
// saveProfile() decides in the end.
bool ProfileEditorDialog::idIsTaken()
{
    try {
        for (const ProfileHeading& heading : store_->profileHeadings())
            if (heading.databaseId.toUpper() == txtDatabaseID_->text().toUpper())
                return true;
    } catch (const core::Error&) {
        // The save reports an unreadable store.
    }
    return false;
}

// Shared by the focus check and a refused save; both send the user back to the id.
void ProfileEditorDialog::warnDuplicate()
{
    platform::Prompts::message(QStringLiteral("Database ID already exist."), addProfileTitle,
                               platform::MessageIcon::Exclamation);
    txtDatabaseID_->setFocus();
}

QString ProfileEditorDialog::cnString() const
{
    // The values fill the struct by position: type, server, port, login, password, database. Five
    // of them are texts, so a swapped pair would still compile.
    return profileConnectionString({cboDatabaseType_->currentIndex(), txtServerName_->text(), txtPort_->text(),
                                    txtLoginID_->text(), txtPassword_->text(), txtDatabase_->text()});
}

void ProfileEditorDialog::save()
{
    if (!validateEntries())
        return;
    try {
        // Built once, so the string that is stored is the very one that passed the test.
        const QString connectionString = cnString();
        // Throws when the database cannot be opened, which leads to the message below before
        // anything is written.
        testConnection(connectionString);
        StoreProfile profile;
        profile.databaseId = txtDatabaseID_->text();
        profile.databaseType = cboDatabaseType_->currentIndex();
        profile.description = txtDescription_->text();
        profile.serverName = txtServerName_->text();
        profile.loginName = txtLoginID_->text();
        profile.password = txtPassword_->text();
        profile.database = txtDatabase_->text();
        profile.connectionString = connectionString;
        // A new profile never takes the place of one saved meanwhile.
        const auto mode = txtDatabaseID_->isEnabled() ? SecurityStore::SaveMode::AddOnly
                                                      : SecurityStore::SaveMode::AddOrReplace;
        // False means the id was taken since the check on leaving the box. The dialog stays open
        // with its entries, so another id can be tried.
        if (!store_->saveProfile(profile, security_.storeSeal(), mode)) {
            warnDuplicate();
            return;
        }
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Profile"), platform::MessageIcon::Critical);
        return;
    }
    // Reached after a successful save; the failures above return and keep the dialog open.
    accept();
}

}  // namespace security
