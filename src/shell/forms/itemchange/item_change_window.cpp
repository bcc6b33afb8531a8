/*
 * Changes item codes throughout a company, either one pair typed on the first tab or many pairs
 * read from a spreadsheet on the second. Both ways end in runChange, which locks the window, runs
 * the database work it is given and reports the outcome. The single way checks the source code and
 * asks for confirmation first; the sheet way relies on the source panel having a sheet and then
 * reads the file afresh. The item boxes are also checked as the user leaves them, through the same
 * description lookup that processSingle repeats.
 */
#include "shell/forms/itemchange/item_change_window.h"

#include "core/error.h"
#include "database/item_change.h"
#include "finder/lookup.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"
#include "platform/spreadsheet/workbook.h"
#include "shell/company_session.h"
#include "shell/transfer/window_parts.h"
#include "widgets/code_edit.h"
#include "widgets/lookup_button.h"
#include "widgets/override_cursor.h"
#include "widgets/sheet_source_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell::forms {

namespace {

const QString kItemChangeTitle = QStringLiteral("Item Change");

// Makes a box that only shows a looked-up text. It takes no focus, so tabbing goes past it to the
// next field.
QLineEdit* shownDescription(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setMaxLength(50);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

ItemChangeWindow::ItemChangeWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("frmItemChange"));
    setWindowTitle(QStringLiteral("Item Change Utility"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* single = new QWidget(this);
    txtItemID_ = widgets::CodeEdit::itemCode(single);
    txtItemID_->setObjectName(QStringLiteral("txtItemID"));
    txtDescp_ = shownDescription(single, "txtDescp");
    txtToItemID_ = widgets::CodeEdit::itemCode(single);
    txtToItemID_->setObjectName(QStringLiteral("txtToItemID"));
    txtToDescp_ = shownDescription(single, "txtToDescp");
    QPushButton* findFrom = widgets::lookupButton(single);
    findFrom->setObjectName(QStringLiteral("cmdItemFind0"));
    QPushButton* findTo = widgets::lookupButton(single);
    findTo->setObjectName(QStringLiteral("cmdItemFind1"));
    // Made without a parent; the tab's layout makes it a child of the tab when it is added below.
    QPushButton* cmdProcess = transfer::namedButton("cmdProcess", QStringLiteral("Post"));
    auto codeRow = [](QWidget* box, QWidget* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(button);
        return row;
    };
    auto* source = new QGroupBox(QStringLiteral("Source Item Code:"), single);
    auto* sourceFields = new QFormLayout(source);
    sourceFields->addRow(QStringLiteral("Item Code:"), codeRow(txtItemID_, findFrom));
    sourceFields->addRow(QStringLiteral("Description:"), txtDescp_);
    auto* target = new QGroupBox(QStringLiteral("Change/Combine to Item Code"), single);
    auto* targetFields = new QFormLayout(target);
    targetFields->addRow(QStringLiteral("Item Code:"), codeRow(txtToItemID_, findTo));
    targetFields->addRow(QStringLiteral("Description:"), txtToDescp_);
    auto* singleLayout = new QVBoxLayout(single);
    singleLayout->addWidget(source);
    singleLayout->addWidget(target);
    singleLayout->addWidget(cmdProcess, 0, Qt::AlignRight);

    auto* sheetTab = new QWidget(this);
    source_ = new widgets::SheetSourcePanel({.windowName = QStringLiteral("frmItemChange"),
                                             .initialStatus = QStringLiteral("Ready."),
                                             .preselectLast = false,
                                             .showGrid = false,
                                             .plainErrors = true},
                                            sheetTab);
    // Both codes are required, since every change needs a source and a target.
    source_->setRequiredColumns([] {
        return std::vector<widgets::RequiredColumn>{{QStringLiteral("fromitemid"), QStringLiteral("FROMITEMID")},
                                                    {QStringLiteral("toitemid"), QStringLiteral("TOITEMID")}};
    });
    // The label belongs to the panel and is found by its object name. findChild gives null when no
    // such child exists, and postSheet uses the pointer without a test, so the names must agree.
    lblStatus_ = source_->findChild<QLabel*>(QStringLiteral("lblStatus"));
    pBar_ = new QProgressBar(sheetTab);
    pBar_->setObjectName(QStringLiteral("pBar"));
    pBar_->setValue(0);
    cmdPost_ = transfer::namedButton("cmdPost", QStringLiteral("Post"));
    cmdPost_->setEnabled(false);
    // The button starts disabled and is handed to the panel as its action button, although it
    // stands outside the panel in the layout.
    source_->setActionButton(cmdPost_);
    auto* sheetLayout = new QVBoxLayout(sheetTab);
    sheetLayout->addWidget(source_);
    sheetLayout->addWidget(pBar_);
    sheetLayout->addWidget(cmdPost_, 0, Qt::AlignRight);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->addTab(single, QStringLiteral("Single Code"));
    tabs->addTab(sheetTab, QStringLiteral("Import from Excel"));
    QPushButton* cmdClose = transfer::namedButton("cmdClose", QStringLiteral("Close"));
    // Close is exempt from the leave checks, so a wrong item code in a box does not hold the user
    // in the window.
    widgets::FieldValidator::setCausesValidation(cmdClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);

    // An empty box passes, so the user can move on without choosing. A code without a usable
    // description gives a message and the answer false.
    validator_.validateOnLeave(txtItemID_, [this] {
        if (txtItemID_->isEmpty())
            return true;
        const QString description = descriptionOf(txtItemID_->text());
        txtDescp_->setText(description);
        if (!description.isEmpty() && description != QLatin1String("Item Code Not Found."))
            return true;
        platform::Prompts::message(QStringLiteral("Invalid input. Item code not found."), windowTitle(),
                                   platform::MessageIcon::Exclamation);
        return false;
    });
    // The answer is true whatever the lookup finds, since the target may be a code that is not in
    // ICITEM yet; its description box then reads "Item Code Not Found.".
    validator_.validateOnLeave(txtToItemID_, [this] {
        if (!txtToItemID_->isEmpty())
            txtToDescp_->setText(descriptionOf(txtToItemID_->text()));
        return true;
    });
    connect(findFrom, &QPushButton::clicked, this, [this] { findItem(txtItemID_); });
    connect(findTo, &QPushButton::clicked, this, [this] { findItem(txtToItemID_); });
    connect(cmdProcess, &QPushButton::clicked, this, &ItemChangeWindow::processSingle);
    connect(cmdPost_, &QPushButton::clicked, this, &ItemChangeWindow::postSheet);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// Gives one of three answers: the item's description, the fixed text "Item Code Not Found." when
// the query yields no value, or an empty text when the database fails. Callers compare with that
// fixed text, so its wording must change in all places together. An item whose description is
// blank also gives the empty answer.
QString ItemChangeWindow::descriptionOf(const QString& code) const
{
    try {
        const QVariant found =
            db::scalar(session_.openedConnection(), QStringLiteral("SELECT Descp FROM ICITEM WHERE ItemID = ?"), {code});
        return found.isValid() ? found.toString() : QStringLiteral("Item Code Not Found.");
    } catch (const core::Error&) {
        return {};
    }
}

// Serves both lookup buttons; the box passed in receives the chosen code, and both share the one
// finder.
void ItemChangeWindow::findItem(widgets::CodeEdit* box)
{
    finder::lookUpInto(box, finder_, &session_.openedConnection(),
                       {QStringLiteral("Items"), QStringLiteral("ICITEM"), {}, {}, 0, {}, 0, this});
}

void ItemChangeWindow::processSingle()
{
    // Looked up again and not taken from the description box, which may still show the result of
    // an earlier code. An empty source skips the query.
    const QString description = txtItemID_->isEmpty() ? QString() : descriptionOf(txtItemID_->text());
    if (txtItemID_->isEmpty() || txtToItemID_->isEmpty() || description.isEmpty() ||
        description == QLatin1String("Item Code Not Found.")) {
        platform::Prompts::message(
            QStringLiteral("From Item Code must exists in item master and To Item code must not exists in item master file."),
            kItemChangeTitle, platform::MessageIcon::Critical);
        return;
    }
    if (platform::Prompts::message(QStringLiteral("You must take backup of SQL database before run this process.\n\n"
                                                  "Are you sure you want to process?"),
                                   kItemChangeTitle, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
        platform::MessageAnswer::Yes)
        return;
    // The codes are read inside the function, while the window is disabled, so they cannot be
    // edited between reading and use. A failure leaves by exception, so reaching the end counts as
    // changed.
    runChange([this] {
        database::sp_itemchange(session_.openedConnection(), txtItemID_->text(), txtToItemID_->text());
        return true;
    });
}

// Runs the work with the window disabled. True from the function brings the success message, false
// means there was nothing to do and stays silent, and a core::Error is shown as an error. Other
// exceptions are not caught here.
void ItemChangeWindow::runChange(const std::function<bool()>& change)
{
    setEnabled(false);
    bool changed = false;
    try {
        // Lives only inside the try block, so it is destroyed before either message is shown.
        const widgets::OverrideCursor busy;
        changed = change();
    } catch (const core::Error& error) {
        // Enabled again before the message on this path too; otherwise the window would stay
        // locked after a failure.
        setEnabled(true);
        platform::Prompts::message(error.description(), QStringLiteral("Error"), platform::MessageIcon::Critical);
        return;
    }
    setEnabled(true);
    if (changed)
        platform::Prompts::message(QStringLiteral("Item Code Change/Combine processed successfully."), windowTitle(),
                                   platform::MessageIcon::Information);
}

// Posts the pairs of the chosen sheet. The function passed to runChange captures by reference,
// which holds because runChange calls it before returning.
void ItemChangeWindow::postSheet()
{
    if (!source_->sheet())
        return;
    runChange([&] {
        // The sheet the boxes name is read again: it may have changed since
        // it was checked, and a failed browse since may name another file.
        const platform::Sheet sheet = platform::readSheet(source_->chosenFile(), source_->chosenSheet());
        // An empty sheet answers false, so no success is announced.
        if (sheet.rows.empty())
            return false;
        // One step for each row: with 40 rows the range is 0 to 40 and each progress call adds 1.
        pBar_->setRange(0, static_cast<int>(sheet.rows.size()));
        pBar_->setValue(0);
        database::changeItemCodes(session_.openedConnection(), sheet, [&](const QString& from, const QString& to) {
            lblStatus_->setText(QStringLiteral("Updating item code %1 to %2 ...").arg(from, to));
            pBar_->setValue(pBar_->value() + 1);
            // Lets the label and bar repaint during the long run while clicks and keys are held
            // back, so the user cannot start anything in the middle of it.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Fills the bar at the end even if there were fewer progress calls than rows.
        pBar_->setValue(pBar_->maximum());
        return true;
    });
}

}  // namespace shell::forms
