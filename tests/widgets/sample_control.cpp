/*
 * Implements a small entry screen that the tests use as a typical module control. The constructor
 * builds the fields and connects the buttons; setUp later fills in the grid, because its columns
 * and rights depend on properties the host sets first. Checks are split in two: accountMessage and
 * lineMessage return a text, empty when all is well, and refuseWithMessage shows it and turns it
 * into a yes or no.
 */
#include "sample_control.h"

#include "core/code_mask.h"
#include "platform/prompts/prompts.h"
#include "widgets/cell_value.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sample {

// Ties the ProgID to the class, so the registry can create the control from its name alone.
KESTRIX_REGISTER_CONTROL("QvSample.ctlSample", SampleControl);

QString accountMessage(const QString& maskedCode)
{
    const core::CodeMask& mask = core::accountCodeMask();
    // A blank code passes as well as a full one; only a partly typed one such as 12-34_-____ is
    // refused.
    if (mask.isEmpty(maskedCode) || mask.isComplete(maskedCode))
        return {};
    return QStringLiteral("Invalid account code.");
}

QString lineMessage(const QString& itemCode, core::Decimal quantity)
{
    // The item code is checked first, so a line with both faults reports only the code.
    if (!core::itemCodeMask().isComplete(itemCode))
        return QStringLiteral("Item code is missing.");
    if (quantity <= core::Decimal(0))
        return QStringLiteral("Quantity must be greater than zero.");
    return {};
}

SampleControl::SampleControl(QWidget* parent) : ModuleControl(parent)
{
    setDesignSize(9000, 6000);
    txtAccount = widgets::CodeEdit::accountCode(this);
    txtAccount->setObjectName(QStringLiteral("txtAccount"));
    txtNarration = new QLineEdit(this);
    txtNarration->setObjectName(QStringLiteral("txtNarration"));
    grdLines = new widgets::DataGrid(this);
    grdLines->setObjectName(QStringLiteral("grdLines"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);

    auto* layout = new QVBoxLayout(this);
    // The order here is the order on screen, from top to bottom.
    for (QWidget* w : {static_cast<QWidget*>(txtAccount), static_cast<QWidget*>(txtNarration),
                       static_cast<QWidget*>(grdLines), static_cast<QWidget*>(cmdSave),
                       static_cast<QWidget*>(cmdClose)})
        layout->addWidget(w);

    validator_.validateOnLeave(txtAccount, [this] { return refuseWithMessage(accountMessage(txtAccount->text())); });
    // Lets the user close the screen while the account code is still half typed, without being
    // stopped by its check.
    widgets::FieldValidator::setCausesValidation(cmdClose, false);
    connect(cmdSave, &QPushButton::clicked, this, &SampleControl::save);
    connect(cmdClose, &QPushButton::clicked, this, &SampleControl::closeHost);
}

void SampleControl::setUp()
{
    // Counts the runs and keeps the values as they are now, so a test can tell what was already
    // set at this moment.
    ++setUpCount_;
    userAtSetUp_ = auditUser();
    allowEditAtSetUp_ = allowEdit_;

    using widgets::GridColumn;
    // The order must match the column constants, since ItemCode and Quantity are used below as
    // positions in the grid and in lines.
    grdLines->setColumns({
        GridColumn::text(QStringLiteral("Item Code"), 1500).mask(widgets::CodeEdit::inputMaskFor(core::itemCodeMask())),
        GridColumn::numeric(QStringLiteral("Qty."), 900).defaultTo(widgets::decimalCell(core::Decimal(0))),
        GridColumn::checkBox(QStringLiteral("Taxable"), 700).defaultTo(false),
        GridColumn::text(QStringLiteral("Title"), 2000).lock().skipFocus(),
    });
    grdLines->setAllowAddNew(allowEdit_);
    grdLines->setAllowDelete(allowEdit_);
    // Runs before an edited line is accepted; returning false refuses it after the message has
    // been shown.
    grdLines->setBeforeUpdate([this] {
        return refuseWithMessage(lineMessage(grdLines->text(ItemCode), widgets::cellDecimal(grdLines->value(Quantity))));
    });
    lines.setDims(0, ColumnCount);
    lines.attach(grdLines);
}

bool SampleControl::refuseWithMessage(const QString& message)
{
    if (message.isEmpty())
        return true;
    // Titled with the caption of the window the control sits in, so the message carries the host's
    // name.
    platform::Prompts::message(message, window()->windowTitle(), platform::MessageIcon::Exclamation);
    return false;
}

void SampleControl::save()
{
    ++saveCount;
    // Holds the lines of the latest save only, each as code x quantity, while saveCount goes on
    // counting.
    saved.clear();
    for (qint32 row = 0; row < lines.rowCount(); ++row) {
        saved.append(widgets::cellText(lines.value(row, ItemCode)) + QStringLiteral(" x ")
                     + widgets::cellText(lines.value(row, Quantity)));
    }
}

}  // namespace sample
