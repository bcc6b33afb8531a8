/*
 * Collects the options for importing a sheet of vouchers and starts the import. The source panel
 * supplies the sheet and asks back for the columns it needs, which depend on the chosen method.
 * Import reads the options at the click and hands them with the whole sheet to
 * database::VoucherImport, which does the work; a core::Error from it is shown as a message.
 */
#include "shell/forms/vouchers/voucher_import_window.h"

#include "core/error.h"
#include "database/voucher_import.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/transfer/window_parts.h"
#include "widgets/date_picker.h"
#include "widgets/sheet_source_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::forms {

namespace {

// The position in the combo box is the enumerator's value, so the entries must keep the order of
// VoucherImportMethod. The clamp keeps the cast within 0 to 2: -1, a combo box without a
// selection, becomes 0.
database::VoucherImportMethod methodAt(int index)
{
    return static_cast<database::VoucherImportMethod>(std::clamp(index, 0, 2));
}

}  // namespace

VoucherImportWindow::VoucherImportWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("frmVouchin"));
    setWindowTitle(QStringLiteral("Import G/L Voucher"));
    // The window deletes itself on close, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    source_ = new widgets::SheetSourcePanel({.windowName = QStringLiteral("frmVouchin"), .readOnChoose = false}, this);
    cboMethod_ = new QComboBox(this);
    cboMethod_->setObjectName(QStringLiteral("cboMethod"));
    cboMethod_->addItems({QStringLiteral("Single JV"), QStringLiteral("Each Line"), QStringLiteral("DocID Based")});
    dtpDocDate_ = new widgets::DatePicker(QDate::currentDate(), this);
    dtpDocDate_->setObjectName(QStringLiteral("dtpDocDate"));
    chkPost_ = new QCheckBox(QStringLiteral("Posted"), this);
    chkPost_->setObjectName(QStringLiteral("chkPost"));
    pBar_ = new QProgressBar(this);
    pBar_->setObjectName(QStringLiteral("pBar"));
    pBar_->setValue(0);
    cmdSave_ = transfer::namedButton("cmdSave", QStringLiteral("Import"));
    QPushButton* cmdClose = transfer::namedButton("cmdClose", QStringLiteral("Close"));
    source_->setActionButton(cmdSave_);
    // A function rather than a fixed list: it looks at the combo box each time it is called, so a
    // changed method gives other required columns.
    source_->setRequiredColumns([this] {
        std::vector<widgets::RequiredColumn> columns;
        for (const auto& [heading, shown] : database::voucherImportColumns(methodAt(cboMethod_->currentIndex())))
            columns.push_back({heading, shown});
        return columns;
    });

    auto* options = new QFormLayout;
    options->addRow(QStringLiteral("Method:"), cboMethod_);
    options->addRow(QStringLiteral("Documnt Date:"), dtpDocDate_);
    options->addRow(QString(), chkPost_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pBar_, 1);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source_, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);

    connect(cmdSave_, &QPushButton::clicked, this, &VoucherImportWindow::import);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void VoucherImportWindow::import()
{
    const auto sheet = source_->sheet();
    // Off before any work, so a second click cannot import the same rows again. No path through
    // this method turns it back on, the early return included.
    cmdSave_->setEnabled(false);
    // A sheet read without rows ends here with a notice and a full bar. A null sheet, meaning none
    // was read, goes on to the error below.
    if (sheet && sheet->rows.empty()) {
        pBar_->setRange(0, 1);
        pBar_->setValue(1);
        platform::Prompts::message(QStringLiteral("Nothing to Save."), QStringLiteral("Save"), platform::MessageIcon::Exclamation);
        return;
    }
    try {
        if (!sheet)
            throw core::Error(QStringLiteral("No sheet has been read: choose a workbook and a sheet and press \"Get Data\"."));
        // Built before the bar is reset, so an error while connecting or constructing leaves the
        // bar as it was.
        const database::VoucherImport run(session_.openedConnection(),
                                          {.method = methodAt(cboMethod_->currentIndex()),
                                           .docDate = dtpDocDate_->date(),
                                           .posted = chkPost_->isChecked(),
                                           .auditUser = session_.user()});
        pBar_->setRange(0, static_cast<int>(sheet->rows.size()));
        pBar_->setValue(0);
        // One call handles all rows, so the bar goes from 0 straight to full; if the call throws,
        // it stays at 0.
        run.run(*sheet);
        pBar_->setValue(pBar_->maximum());
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("SAVE"), platform::MessageIcon::Critical);
    }
}

}  // namespace shell::forms
