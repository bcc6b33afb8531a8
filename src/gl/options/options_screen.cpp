/*
 * Builds a three-tab form over the single company options record, fills it on set-up and writes it
 * back on Save. The constructor makes the pages first, because they create the widgets that the
 * validator and the connections then use. setUp copies a loaded record into the fields and save
 * gathers them into a new one, so an added option needs a line in both. Both calls to the store
 * run inside widgets::guarded, and a save that fails there leaves the window open.
 */
#include "gl/options/options_screen.h"

#include "gl/options/company_options_store.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLOPT.ctlOptions", OptionsScreen);

namespace {

// Used for the fields this screen fills by code: the company id and name from the properties, the
// closing account from the record or the lookup, its description from the lookup.
QLineEdit* lockedBox(QWidget* parent, const char* name)
{
    auto* edit = widgets::shownBox(parent);
    edit->setObjectName(name);
    return edit;
}

void addRow(QGridLayout* layout, int row, const QString& label, QWidget* field)
{
    // The label needs no parent here: adding it to a layout installed on a widget makes that
    // widget its owner.
    layout->addWidget(new QLabel(label), row, 0);
    layout->addWidget(field, row, 1);
}

}  // namespace

OptionsScreen::OptionsScreen(QWidget* parent) : ModuleControl(parent)
{
    tabs = new QTabWidget(this);
    // Each page function assigns its member pointers while it builds, so these calls must stay
    // above the lines that use txtDBID and cmdFindClAcc.
    tabs->addTab(companyPage(), "Co&mpany");
    tabs->addTab(fiscalPage(), "&Fiscal Year");
    tabs->addTab(otherPage(), "&Other");
    cmdSave = new QPushButton("&Save", this);
    cmdClose = new QPushButton("&Close", this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(tabs, 0, 0, 1, 3);
    layout->addWidget(cmdSave, 1, 1);
    layout->addWidget(cmdClose, 1, 2);

    // Leaving the field only tidies its text. The check returns true even for text that is no
    // number, so the complaint waits until Save.
    validator_.validateOnLeave(txtDBID, [this] { return tidyDatabaseId(); });
    // Close has to work with half-typed text in the id field, so a click on it does not set off
    // the leave check.
    widgets::FieldValidator::setCausesValidation(cmdClose, false);
    connect(cmdSave, &QPushButton::clicked, this, &OptionsScreen::save);
    connect(cmdFindClAcc, &QPushButton::clicked, this, &OptionsScreen::findClosingAccount);
    connect(cmdClose, &QPushButton::clicked, this, &OptionsScreen::closeHost);
}

QWidget* OptionsScreen::companyPage()
{
    auto* page = new QWidget;
    // A doubled ampersand shows as one; a single one would turn the next character into a
    // shortcut.
    auto* frame = new QGroupBox("Name && Address ", page);
    txtCompanyID = lockedBox(frame, "txtCompanyID");
    txtCompanyName = lockedBox(frame, "txtCompanyName");
    txtAddress1 = widgets::typedBox(frame, "txtAddress1", 50);
    txtAddress2 = widgets::typedBox(frame, "txtAddress2", 50);
    txtPhone = widgets::typedBox(frame, "txtPhone", 50);
    txtFax = widgets::typedBox(frame, "txtFax", 50);
    txtEmail = widgets::typedBox(frame, "txtEmail", 50);
    auto* layout = new QGridLayout(frame);
    addRow(layout, 0, "Company ID:", txtCompanyID);
    addRow(layout, 1, "Company Name:", txtCompanyName);
    addRow(layout, 2, "Address:", txtAddress1);
    layout->addWidget(txtAddress2, 3, 1);
    addRow(layout, 4, "Phone:", txtPhone);
    addRow(layout, 5, "Fax:", txtFax);
    addRow(layout, 6, "Email:", txtEmail);
    (new QGridLayout(page))->addWidget(frame);
    return page;
}

QWidget* OptionsScreen::fiscalPage()
{
    auto* page = new QWidget;
    auto* frame = new QGroupBox("Current Fiscal Year Information", page);
    // Both pickers start at today and keep that when the record has no valid date. Save takes
    // whatever date they show.
    dtpFiscalStartDate = new widgets::DatePicker(QDate::currentDate(), frame);
    dtpFiscalEndDate = new widgets::DatePicker(QDate::currentDate(), frame);
    txtDBID = widgets::typedBox(frame, "txtDBID", 11);
    // An id of 0 or less counts as not yet given: setUp leaves the field open for it and locks it
    // for a positive one.
    txtDBID->setText("0");
    auto* structure = new QGroupBox("Account Structure Information", frame);
    txtSeg1Name = widgets::typedBox(structure, "txtSeg1Name", 15);
    txtSeg2Name = widgets::typedBox(structure, "txtSeg2Name", 15);
    auto* structureLayout = new QGridLayout(structure);
    addRow(structureLayout, 0, "First Segment Name:", txtSeg1Name);
    addRow(structureLayout, 1, "Second Segment Name:", txtSeg2Name);
    auto* layout = new QGridLayout(frame);
    addRow(layout, 0, "Starting Date:", dtpFiscalStartDate);
    addRow(layout, 1, "Ending Date:", dtpFiscalEndDate);
    addRow(layout, 2, "Database ID:", txtDBID);
    layout->addWidget(structure, 3, 0, 1, 2);
    (new QGridLayout(page))->addWidget(frame);
    return page;
}

QWidget* OptionsScreen::otherPage()
{
    auto* page = new QWidget;
    auto* frame = new QGroupBox("Signs && Retained Earning Account Configuration ", page);
    auto* layout = new QGridLayout(frame);
    for (int i = 0; i < 6; ++i) {
        txtSign[i] = widgets::typedBox(frame, "txtSign", 20);
        // Replaces the shared name passed to typedBox, so that the boxes are called txtSign1 to
        // txtSign6; index 0 is Signature 1.
        txtSign[i]->setObjectName(QString("txtSign%1").arg(i + 1));
        addRow(layout, i, QString("Signature %1:").arg(i + 1), txtSign[i]);
    }
    txtClosingAcc = lockedBox(frame, "txtClosingAcc");
    cmdFindClAcc = widgets::lookupButton(frame);
    txtClDesc = lockedBox(frame, "txtClDesc");
    chkSaveOnCommit = new QCheckBox("Don't Save Incomplete Entry to Database.", frame);
    // The signatures take rows 0 to 5, so the fixed rows begin at 6 and must move if the number of
    // signatures changes.
    addRow(layout, 6, "Closing Retained Earning Account:", txtClosingAcc);
    layout->addWidget(cmdFindClAcc, 6, 2);
    layout->addWidget(txtClDesc, 7, 1, 1, 2);
    layout->addWidget(chkSaveOnCommit, 8, 0, 1, 3);
    (new QGridLayout(page))->addWidget(frame);
    return page;
}

void OptionsScreen::setUp()
{
    if (!connection())
        return;
    // Stays empty both when the read fails and when the table has no row, so one check below
    // covers the two cases and the fields keep their starting values.
    std::optional<CompanyOptions> options;
    widgets::guarded(this, [&] { options = CompanyOptionsStore(*connection()).load(); });
    if (!options)
        return;
    // These two come from the properties set on the control, not from the record just loaded; save
    // then writes the shown texts into the record.
    txtCompanyID->setText(companyId_);
    txtCompanyName->setText(companyName_);
    txtAddress1->setText(options->address1);
    txtAddress2->setText(options->address2);
    txtPhone->setText(options->phone);
    txtFax->setText(options->fax);
    txtEmail->setText(options->email);
    txtClosingAcc->setText(options->closingAccount);
    for (int i = 0; i < 6; ++i)
        txtSign[i]->setText(options->signs[i]);
    if (options->fiscalStart.isValid())
        dtpFiscalStartDate->setDate(options->fiscalStart);
    if (options->fiscalEnd.isValid())
        dtpFiscalEndDate->setDate(options->fiscalEnd);
    txtSeg1Name->setText(options->segmentOneName);
    txtSeg2Name->setText(options->segmentTwoName);
    chkSaveOnCommit->setChecked(options->saveOnCommit);
    txtDBID->setText(QString::number(options->dbId));
    // Once set, the database id stays: rows of other sites are told apart by it.
    txtDBID->setEnabled(options->dbId <= 0);
}

// Writes the parsed number back as plain digits and leaves text that does not parse as it was
// typed. The result is true in both cases, so it never holds the user in the field; save does the
// refusing.
bool OptionsScreen::tidyDatabaseId()
{
    if (const auto id = parseDatabaseId(txtDBID->text()))
        txtDBID->setText(QString::number(*id));
    return true;
}

void OptionsScreen::save()
{
    // Parsed before anything is gathered, as this is the one field whose text can stop the save
    // here. Focus goes back to it after the warning.
    const auto dbId = parseDatabaseId(txtDBID->text());
    if (!dbId) {
        widgets::warn(this, "Database ID must be a whole number.");
        txtDBID->setFocus();
        return;
    }
    // Starts from a default record, not from the loaded one, so a member that is not copied below
    // reaches the store with its default value.
    CompanyOptions options;
    options.companyId = txtCompanyID->text();
    options.companyName = txtCompanyName->text();
    options.address1 = txtAddress1->text();
    options.address2 = txtAddress2->text();
    options.phone = txtPhone->text();
    options.fax = txtFax->text();
    options.email = txtEmail->text();
    for (int i = 0; i < 6; ++i)
        options.signs[i] = txtSign[i]->text();
    options.closingAccount = txtClosingAcc->text();
    options.fiscalStart = dtpFiscalStartDate->date();
    options.fiscalEnd = dtpFiscalEndDate->date();
    options.segmentOneName = txtSeg1Name->text();
    options.segmentTwoName = txtSeg2Name->text();
    options.saveOnCommit = chkSaveOnCommit->isChecked();
    options.dbId = *dbId;
    // The connection is tested first because the store is built on a reference to it. A failed
    // save returns before closeHost, which keeps the typed values on the screen.
    if (!connection() || !widgets::guarded(this, [&] { CompanyOptionsStore(*connection()).save(options); }))
        return;
    closeHost();
}

void OptionsScreen::findClosingAccount()
{
    if (!connection())
        return;
    // Asks for fields 0 and 1 of the statement, the account and its description, which is why two
    // values are expected back.
    finder_.setReturnFieldIds(std::vector<finder::FieldId>{0, 1});
    finder_.setFilter({});
    finder_.setCaption("Chart of Account");
    finder_.setConnection(*connection());
    finder_.setDataMember(CompanyOptionsStore::closingAccountStatement());
    finder_.setInitKey(0);
    finder_.setInitKeyValue(txtClosingAcc->text());
    finder_.setOwnerForm(window());
    finder_.find();
    const QStringList chosen = finder_.returnFieldValues();
    // Any other outcome, such as an empty list when nothing was chosen, leaves the present account
    // and description untouched.
    if (chosen.size() == 2 && !chosen.at(0).isEmpty()) {
        txtClosingAcc->setText(chosen.at(0));
        txtClDesc->setText(chosen.at(1));
    }
    txtClosingAcc->setFocus();
}

}  // namespace gl
