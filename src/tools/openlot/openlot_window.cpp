/*
 * Builds the import window and carries one sheet from the source panel to a saved document. The
 * panel supplies the sheet, the boxes the location and date, and import passes them with the user
 * name to importOpeningStock. The Import button is handed to the panel as its action button,
 * starts disabled and is disabled again after a successful save. Failures end as messages, so no
 * core::Error leaves the click handlers.
 */
#include "tools/openlot/openlot_window.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "platform/prompts/prompts.h"
#include "tools/openlot/opening_stock_import.h"
#include "widgets/date_picker.h"
#include "widgets/import_window_parts.h"
#include "widgets/sheet_source_panel.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace openlot {

namespace {

const QString kWindowName = QStringLiteral("frmStockAdj");

}  // namespace

OpenlotWindow::OpenlotWindow(db::Connection& company, QString user, QWidget* parent)
    : QWidget(parent, Qt::Window), company_(company), user_(std::move(user))
{
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Import Opening Stock / Adjustment"));

    source_ = new widgets::SheetSourcePanel({.windowName = kWindowName}, this);
    source_->setRequiredColumns(requiredColumns);
    const widgets::LocationAndDate location = widgets::locationAndDate(this);
    txtLocID_ = location.txtLocID;
    dtpDocDate_ = location.dtpDocDate;
    cmdSave_ = widgets::importButton("cmdSave", QStringLiteral("Import"), this);
    // Nothing to import before a sheet with every column is read.
    cmdSave_->setEnabled(false);
    source_->setActionButton(cmdSave_);
    const widgets::ImportFoot foot = widgets::importFoot({cmdSave_});
    pBar_ = foot.pBar;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source_, 1);
    layout->addLayout(location.layout);
    layout->addLayout(foot.layout);

    connect(location.cmdFindLoc, &QPushButton::clicked, this, &OpenlotWindow::lookUpLocation);
    connect(cmdSave_, &QPushButton::clicked, this, &OpenlotWindow::import);
    connect(foot.cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void OpenlotWindow::lookUpLocation()
{
    try {
        // The text already typed goes along with the request, and the box itself is where the
        // choice is put.
        finder::lookUpInto(txtLocID_, finder_, &company_,
                           {QStringLiteral("Locations"), QStringLiteral("ICLoc"), {}, {}, 0, txtLocID_->text(), 0, this});
    } catch (const core::Error&) {
        // A lookup that fails leaves the box as it was.
    }
}

void OpenlotWindow::import()
{
    const auto sheet = source_->sheet();
    // Nothing is said when the location is blank or no sheet has been read; the click simply has
    // no effect.
    if (txtLocID_->text().trimmed().isEmpty() || !sheet)
        return;
    try {
        // Summed here first so that a total of 0 ends quietly; openingDocument would refuse the
        // same sheet with an error. A cell that is not a number throws already at this point,
        // before the progress bar is touched.
        if (sheetQuantity(*sheet).isZero())
            return;
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Error"), platform::MessageIcon::Critical);
        return;
    }
    // The range is the row count, but the bar makes one jump from 0 to full, as the import reports
    // no steps. After a failure it stays at 0.
    pBar_->setRange(0, static_cast<int>(sheet->rows.size()));
    pBar_->setValue(0);
    try {
        // The location goes in as a 64-bit number, so one too large for the column is still intact
        // when openingDocument tests its range.
        const std::int64_t number = importOpeningStock(
            company_, *sheet,
            {core::leadingNumber(txtLocID_->text()), dtpDocDate_->date(), user_});
        pBar_->setValue(pBar_->maximum());
        // The same rows are not imported twice: Import waits for the next read.
        cmdSave_->setEnabled(false);
        platform::Prompts::message(QStringLiteral("Successfully saved opening/adjustment document number %1").arg(number),
                                   QStringLiteral("Save"), platform::MessageIcon::Information);
    } catch (const UnknownItem& error) {
        // UnknownItem derives from core::Error, so its handler must stay above the general one or
        // it would never run. Import is left enabled after either failure, so the user can correct
        // the entry and try again.
        source_->setStatus(QStringLiteral("Error: \nItemID %1 not found.").arg(error.itemId()));
        platform::Prompts::message(QStringLiteral("Error Found while checking items."), QStringLiteral("Save"),
                                   platform::MessageIcon::Critical);
    } catch (const core::Error& error) {
        platform::Prompts::message(core::errorMessage(error, QStringLiteral("SaveRecord"), core::ObjectKind::Form, kWindowName),
                                   QStringLiteral("Error"), platform::MessageIcon::Critical);
    }
}

}  // namespace openlot
