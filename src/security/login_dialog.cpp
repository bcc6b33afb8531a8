/*
 * Asks for user, password and company, and hands the chosen profile's connection string to the
 * Security object once all checks hold. The constructor restores the remembered choices, lists the
 * profiles and then selects one of them. Combo box entries and profileIds_ share their positions,
 * which logon() and rememberChoices() rely on. Accepting and rejecting both end in done(), which
 * saves the choices and closes the store.
 */
#include "security/login_dialog.h"

#include "core/error.h"
#include "security/login_fields.h"
#include "security/secret_seal.h"
#include "security/security.h"
#include "security/security_store.h"
#include "security/user_config.h"
#include "widgets/line_edit_behaviour.h"
#include "widgets/twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace security {

namespace {

// The caption is also the state: toggleOptions() compares the button's text with it, and the text
// is saved as the "Options" value. With a changed wording, captions saved earlier no longer match
// and count as expanded.
const QString expandCaption = QStringLiteral("&Options >>");
const QString collapseCaption = QStringLiteral("&Options <<");
// The value the dialog also keeps, beside the list position, so the profile
// is found again after profiles were added or removed.
const QString rememberedProfileValue = QStringLiteral("CompanyProfileID");

// Window heights include a title bar of about 450 twips.
constexpr int titleBarTwips = 450;

}  // namespace

LoginDialog::LoginDialog(Security& security, std::unique_ptr<SecurityStore> store, QWidget* parent)
    : QDialog(parent), security_(security), store_(std::move(store))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    buildWidgets();

    txtUser_->setText(readUserConfig(QStringLiteral("User")));
    const QString options = readUserConfig(QStringLiteral("Options"));
    cmdOptions_->setText(options.isEmpty() ? expandCaption : options);
    // Twice, so the window ends in the state the saved caption names.
    toggleOptions();
    // With a saved "<<" caption the first call collapses the window and this one expands it again;
    // with ">>" it is the other way round. Both calls also place the buttons and the company row,
    // which buildWidgets() leaves without geometry.
    toggleOptions();
    if (txtUser_->text().isEmpty())
        txtUser_->setText(QStringLiteral("Admin"));

    // Cleared at the start so that a cancelled or failed login leaves it false; logon() sets it
    // only after its last check.
    security_.setLoginSucceed(false);
    // Must come before the selection, which searches profileIds_ and needs the entries in the
    // combo box.
    loadProfiles();
    selectRememberedProfile();
}

// Defined here because destroying the unique_ptr needs the complete SecurityStore type, which the
// header only declares.
LoginDialog::~LoginDialog() = default;

void LoginDialog::buildWidgets()
{
    auto* title = new QLabel(QStringLiteral("<b>%1</b> %2").arg(
                                 QStringLiteral("Kestrix"), QCoreApplication::applicationVersion()),
                             this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setGeometry(widgets::DesignUnits(this).rect(240, 120, 4800, 480));

    const LoginFields fields = addLoginFields(this, 870, 2600);
    txtUser_ = fields.txtUser;
    txtPswd_ = fields.txtPswd;

    cmdOk_ = new QPushButton(QStringLiteral("&Logon"), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

    lblCompany_ = new QLabel(QStringLiteral("Company:"), this);
    lblCompany_->setObjectName(QStringLiteral("lblCompany"));
    cboCompany_ = new QComboBox(this);
    cboCompany_->setObjectName(QStringLiteral("cboCompany"));
    cboCompany_->setEditable(false);

    cmdChangePassword_ = new QPushButton(QStringLiteral("&Change Password"), this);
    cmdChangePassword_->setObjectName(QStringLiteral("cmdChangePassword"));
    cmdChangePassword_->setGeometry(widgets::DesignUnits(this).rect(4440, 120, 1800, 375));
    cmdOptions_ = new QPushButton(this);
    cmdOptions_->setObjectName(QStringLiteral("cmdOptions"));

    setTabOrder(txtUser_, txtPswd_);
    setTabOrder(txtPswd_, cmdOk_);
    setTabOrder(cmdOk_, cmdCancel_);
    setTabOrder(cmdCancel_, cboCompany_);
    setTabOrder(cboCompany_, cmdChangePassword_);
    setTabOrder(cmdChangePassword_, cmdOptions_);

    widgets::keepInCapitals(txtUser_);
    widgets::selectAllOnFocus(txtUser_);
    widgets::selectAllOnFocus(txtPswd_);

    connect(cmdOk_, &QPushButton::clicked, this, &LoginDialog::logon);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOptions_, &QPushButton::clicked, this, &LoginDialog::toggleOptions);
    connect(cmdChangePassword_, &QPushButton::clicked, this, &LoginDialog::changePassword);
}

void LoginDialog::toggleOptions()
{
    // Any text other than the expand caption counts as expanded, so the else branch collapses the
    // window.
    if (cmdOptions_->text() == expandCaption) {
        placeCompanyRow(2550, 2025, 3555);
        cmdOptions_->setText(collapseCaption);
    } else {
        // The company row lies below the visible area; it keeps its choice.
        placeCompanyRow(2100, 2775, 3105);
        cmdOptions_->setText(expandCaption);
    }
}

void LoginDialog::placeCompanyRow(int buttonsTop, int companyTop, int height)
{
    cmdOk_->setGeometry(widgets::DesignUnits(this).rect(1620, buttonsTop, 1200, 375));
    cmdCancel_->setGeometry(widgets::DesignUnits(this).rect(2940, buttonsTop, 1200, 375));
    cmdOptions_->setGeometry(widgets::DesignUnits(this).rect(4440, buttonsTop, 1800, 375));
    lblCompany_->setGeometry(widgets::DesignUnits(this).rect(240, companyTop + 30, 1300, 315));
    cboCompany_->setGeometry(widgets::DesignUnits(this).rect(1620, companyTop, 4620, 345));
    // Expanded, the inner height is 3555 - 450 = 3105 twips, enough for the buttons at 2550.
    // Collapsed, it is 3105 - 450 = 2655, which leaves the company box at 2775 out of sight.
    setFixedSize(widgets::DesignUnits(this).size(6600, height - titleBarTwips));
}

void LoginDialog::loadProfiles()
{
    // An unreadable store leaves the list empty; Logon reports the fault.
    try {
        // If opening throws, store_ stays null, and logon() then reports that the store is not
        // open.
        if (!store_)
            store_ = std::make_unique<SecurityStore>(security_.securityConnectionString());
        for (const ProfileHeading& heading : store_->profileHeadings()) {
            // Id and description are added in step; sorting or filtering the combo box alone would
            // make logon() open another company than the one shown.
            profileIds_.append(heading.databaseId);
            cboCompany_->addItem(heading.description);
        }
    } catch (const core::Error&) {
    }
}

void LoginDialog::selectRememberedProfile()
{
    const QString rememberedId = readUserConfig(rememberedProfileValue);
    if (!rememberedId.isEmpty()) {
        // Compared without regard to case, so an id still matches if its letters are stored in
        // another case.
        for (int i = 0; i < profileIds_.size(); ++i)
            if (profileIds_[i].toUpper() == rememberedId.toUpper()) {
                cboCompany_->setCurrentIndex(i);
                return;
            }
    }
    // Falls back to the saved position when the id is blank or gone. Missing or non-numeric text
    // reads as 0, the first profile. With three profiles, 2 selects the last, 5 is past the end
    // and selects the first, and -1 selects none; an empty list also gives -1.
    const long n = std::lround(readUserConfig(QStringLiteral("CompanyID")).toDouble());
    if (n > long(profileIds_.size()) - 1)
        cboCompany_->setCurrentIndex(profileIds_.isEmpty() ? -1 : 0);
    else
        cboCompany_->setCurrentIndex(n < 0 ? -1 : int(n));
}

void LoginDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The event arrives on losing activation too, hence the isActiveWindow() test. With a user
    // name filled in, only the password is left to type.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !txtUser_->text().isEmpty())
        txtPswd_->setFocus();
}

void LoginDialog::logon()
{
    try {
        if (!store_)
            throw core::Error(QStringLiteral("The security store is not open."));
        // loginHolds() has shown its own message by now, so the dialog simply stays open for
        // another try.
        if (!loginHolds(*store_, txtUser_, txtPswd_))
            return;
        const int chosen = cboCompany_->currentIndex();
        if (chosen < 0 || chosen >= profileIds_.size())
            throw core::Error(QStringLiteral("No company is selected."));
        const QString profileId = profileIds_[chosen];
        const auto connectionString =
            store_->profileConnectionString(profileId, security_.storeSeal());
        if (!connectionString) {
            // Removed meanwhile by another workstation.
            reject();
            return;
        }
        // The Security object is touched only from here on, after password, selection and profile
        // have been checked; an error before this point leaves its user and company as they were.
        security_.setUser(txtUser_->text().toUpper());
        security_.setCompanyId(profileId.toUpper());
        security_.setCompanyName(cboCompany_->currentText());
        security_.setReturnConnectionString(*connectionString);
        security_.setLoginSucceed(true);
        accept();
    } catch (const core::Error& error) {
        loginMessage(error.description(), platform::MessageIcon::Critical);
    }
}

void LoginDialog::changePassword()
{
    security_.showChangePassword(txtUser_->text(), this);
    activateWindow();
    if (!txtUser_->text().isEmpty())
        txtPswd_->setFocus();
}

// Saves the list position and the profile id together, the position serving as fallback when the
// id is no longer found. Without a selection the position is -1 and the id blank, which selects
// nothing next time.
void LoginDialog::rememberChoices()
{
    const int chosen = cboCompany_->currentIndex();
    writeUserConfig(QStringLiteral("User"), txtUser_->text());
    writeUserConfig(QStringLiteral("CompanyID"), QString::number(chosen));
    writeUserConfig(rememberedProfileValue,
                    chosen >= 0 && chosen < profileIds_.size() ? profileIds_[chosen] : QString());
    writeUserConfig(QStringLiteral("Options"), cmdOptions_->text());
}

void LoginDialog::done(int result)
{
    // Guards against a second call, so the choices are written and the store released once.
    // Cancelling passes through here as well, so its choices are remembered too.
    if (!remembered_) {
        remembered_ = true;
        rememberChoices();
        store_.reset();
    }
    QDialog::done(result);
}

}  // namespace security
