/*
 * Builds a window that reads a sheet through a source panel, takes a method, a date and a posted
 * flag, and hands them with the sheet's rows to the database import. The panel asks back for the
 * required columns, which depend on the method chosen at that moment. A click on the import button
 * runs the whole import inside one function, which reports its failures as messages.
 */
#include "widgets/voucherimport/voucher_import_window.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "widgets/date_picker.h"
#include "widgets/import_window_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace widgets {

std::vector<RequiredColumn> readColumns(database::VoucherImportMethod method)
{
    std::vector<RequiredColumn> columns;
    for (const auto& [heading, shown] : database::voucherImportColumns(method))
        columns.push_back({heading, shown});
    return columns;
}

VoucherImportWindow::VoucherImportWindow(VoucherImportSetup setup, QWidget* parent)
    : QWidget(parent, Qt::Window), setup_(std::move(setup))
{
    // Filled in before the panel gets its callback below, which calls requiredColumns without
    // testing it; calling an empty std::function would throw.
    if (!setup_.requiredColumns)
        setup_.requiredColumns = readColumns;
    setObjectName(setup_.windowName);
    setWindowTitle(QStringLiteral("Import G/L Voucher"));

    source_ = new SheetSourcePanel({.windowName = setup_.windowName, .readOnChoose = false}, this);
    cboMethod_ = new QComboBox(this);
    cboMethod_->setObjectName(QStringLiteral("cboMethod"));
    cboMethod_->addItems({QStringLiteral("Single JV"), QStringLiteral("Each Line"), QStringLiteral("DocID Based")});
    dtpDocDate_ = new DatePicker(QDate::currentDate(), this);
    dtpDocDate_->setObjectName(QStringLiteral("dtpDocDate"));
    chkPost_ = new QCheckBox(QStringLiteral("Posted"), this);
    chkPost_->setObjectName(QStringLiteral("chkPost"));
    cmdSave_ = importButton("cmdSave", QStringLiteral("Import"), this);
    const ImportFoot foot = importFoot({cmdSave_});
    pBar_ = foot.pBar;
    source_->setActionButton(cmdSave_);
    // The method is read when the panel asks, not now, so a later choice in cboMethod_ changes the
    // columns it requires.
    source_->setRequiredColumns([this] { return setup_.requiredColumns(method()); });

    auto* options = new QFormLayout;
    options->addRow(QStringLiteral("Method:"), cboMethod_);
    options->addRow(QStringLiteral("Documnt Date:"), dtpDocDate_);
    options->addRow(QString(), chkPost_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source_, 1);
    layout->addLayout(options);
    layout->addLayout(foot.layout);

    connect(cmdSave_, &QPushButton::clicked, this, &VoucherImportWindow::import);
    connect(foot.cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

database::VoucherImportMethod VoucherImportWindow::method() const
{
    // The index is cast straight to the enum, so the order of the entries added in the constructor
    // must match its values. With nothing selected the index is -1, which the clamp turns into 0.
    return static_cast<database::VoucherImportMethod>(std::clamp(cboMethod_->currentIndex(), 0, 2));
}

void VoucherImportWindow::import()
{
    const auto sheet = source_->sheet();
    // The button stays off on every way out of this function, errors included; the panel also
    // holds it, through setActionButton.
    cmdSave_->setEnabled(false);
    // A sheet read without rows is told apart from no sheet at all, which is reported as an error
    // below. The bar gets the range 0 to 1 and shows full, because a range of 0 to 0 would make it
    // a busy indicator.
    if (sheet && sheet->rows.empty()) {
        pBar_->setRange(0, 1);
        pBar_->setValue(1);
        platform::Prompts::message(QStringLiteral("Nothing to Save."), QStringLiteral("Save"), platform::MessageIcon::Exclamation);
        return;
    }
    try {
        // Thrown inside the try block so that it is shown by the same handler as an error of the
        // import itself.
        if (!sheet)
            throw core::Error(QStringLiteral("No sheet has been read: choose a workbook and a sheet and press \"Get Data\"."));
        const database::VoucherImport run(setup_.connection(), {.method = method(),
                                                                .docDate = dtpDocDate_->date(),
                                                                .posted = chkPost_->isChecked(),
                                                                .auditUser = setup_.user(),
                                                                .locationFromSheet = setup_.locationFromSheet});
        pBar_->setRange(0, static_cast<int>(sheet->rows.size()));
        pBar_->setValue(0);
        run.run(*sheet);
        // Reached only when the run has returned without an error: with 40 rows the bar goes from
        // 0 straight to 40, and after a failed run it stays at 0.
        pBar_->setValue(pBar_->maximum());
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("SAVE"), platform::MessageIcon::Critical);
    }
}

}  // namespace widgets
