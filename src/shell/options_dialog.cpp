/*
 * Fills a tabbed dialog from the stored shell options and turns its widgets back into one
 * ShellOptions value. The constructor builds the widgets, lays them out, connects them and only
 * then calls show() with the values just read. From there the widgets hold the state: chosen()
 * reads them afresh, and apply() writes that result, announces the alignment and closes. Combo box
 * positions and the slip printer's check state stand directly for stored numbers, so the order of
 * the list entries is part of the stored format.
 */
#include "shell/options_dialog.h"

#include "shell/suite_pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// The slip printer box: 0 clear, 1 ticked, 2 greyed.
Qt::CheckState slipState(int value)
{
    // Any number other than 1 or 2 clears the box, so the mapping has a result for every int.
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

// The inverse of slipState() for 0, 1 and 2: a greyed box loaded from 2 gives 2 again if it is
// left alone.
int slipValue(Qt::CheckState state)
{
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

// The parent given here owns the label.
QLabel* preview(const QString& key, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(pictureFor(key).pixmap(64, 64));
    return label;
}

}  // namespace

// The member widgets are created without a parent; they get one when the layouts and tabs holding
// them are attached, and the dialog then deletes them. The two preview labels are not in the
// initialiser list, so they must be assigned before show() runs at the end.
OptionsDialog::OptionsDialog(QWidget* parent)
    : QDialog(parent),
      cboDes_(new QComboBox),
      chkPrint_(new QCheckBox(QStringLiteral("Print on Save"))),
      chkShowCopies_(new QCheckBox(QStringLiteral("Do not show copies dialog on print"))),
      chkGroupTree_(new QCheckBox(QStringLiteral("Show Group Tree on previewing report"))),
      chkShowTCode_(new QCheckBox(QStringLiteral("Show Transaction Codes"))),
      cboPic_(new QComboBox),
      chkSlipPrinter_(new QCheckBox(QStringLiteral("Slip Printer"))),
      cboPrinters_(new QComboBox),
      optBar_(new QRadioButton(QStringLiteral("Windows XP Explorer Bar Style"))),
      optTree_(new QRadioButton(QStringLiteral("TreeView Style")))
{
    setObjectName(QStringLiteral("frmOPtions"));
    setWindowTitle(QStringLiteral("Options"));
    cboDes_->setObjectName(QStringLiteral("cboDes"));
    chkPrint_->setObjectName(QStringLiteral("chkPrint"));
    chkShowCopies_->setObjectName(QStringLiteral("chkShowCopies"));
    chkGroupTree_->setObjectName(QStringLiteral("chkGroupTree"));
    chkShowTCode_->setObjectName(QStringLiteral("chkShowTCode"));
    cboPic_->setObjectName(QStringLiteral("cboPic"));
    chkSlipPrinter_->setObjectName(QStringLiteral("chkSlipPrinter"));
    cboPrinters_->setObjectName(QStringLiteral("cboPrinters"));
    // Editable so that a stored printer name missing from this machine's list can still be shown
    // and written back; a fixed list would ignore setCurrentText() for an unknown name.
    cboPrinters_->setEditable(true);
    optBar_->setObjectName(QStringLiteral("optStyle0"));
    optTree_->setObjectName(QStringLiteral("optStyle1"));

    cboPrinters_->addItems(QPrinterInfo::availablePrinterNames());
    // The position is the stored number, from 0 for Top Left to 5 for Tiled. ShellOptions::read()
    // accepts 0 to 5, so a new entry belongs at the end and needs that limit raised.
    cboPic_->addItems({QStringLiteral("Top Left"), QStringLiteral("Top Right"), QStringLiteral("Bottom Left"),
                       QStringLiteral("Bottom Right"), QStringLiteral("Center"), QStringLiteral("Tiled")});
    // Position 0 is the preview and 1 the printer, matching printDestination.
    cboDes_->addItems({QStringLiteral("Preview"), QStringLiteral("Printer")});

    auto* report = new QGroupBox(QStringLiteral("Report Preview Options"));
    auto* reportLayout = new QVBoxLayout(report);
    reportLayout->addWidget(cboDes_);
    reportLayout->addWidget(chkPrint_);
    reportLayout->addWidget(chkShowCopies_);
    reportLayout->addWidget(chkGroupTree_);
    auto* other = new QGroupBox(QStringLiteral("Other Options"));
    auto* otherLayout = new QFormLayout(other);
    otherLayout->addRow(chkShowTCode_);
    otherLayout->addRow(QStringLiteral("Picture Allignment:"), cboPic_);
    auto* configurations = new QWidget;
    auto* configurationsLayout = new QVBoxLayout(configurations);
    configurationsLayout->addWidget(report);
    configurationsLayout->addWidget(other);

    auto* pos = new QGroupBox(QStringLiteral("POS Configuration"));
    auto* posLayout = new QVBoxLayout(pos);
    posLayout->addWidget(chkSlipPrinter_);
    posLayout->addWidget(new QLabel(QStringLiteral("Select Printer for Sale (slip printer):")));
    posLayout->addWidget(cboPrinters_);
    posLayout->addStretch();

    auto* style = new QGroupBox(QStringLiteral("Menu Style"));
    auto* styleLayout = new QGridLayout(style);
    barPreview_ = preview(QStringLiteral("Setup"), style);
    treePreview_ = preview(QStringLiteral("Main"), style);
    styleLayout->addWidget(optTree_, 0, 0);
    styleLayout->addWidget(optBar_, 1, 0);
    // Both previews take the same cell, spanning the two button rows; showStylePreview() hides one
    // so that they do not cover each other.
    styleLayout->addWidget(treePreview_, 0, 1, 2, 1);
    styleLayout->addWidget(barPreview_, 0, 1, 2, 1);

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->addTab(configurations, QStringLiteral("Configurations"));
    tabs->addTab(pos, QStringLiteral("POS"));
    tabs->addTab(style, QStringLiteral("Style"));

    auto* cmdApply = new QPushButton(QStringLiteral("&Apply"));
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    // Push buttons in a QDialog are auto-default, so without this Enter pressed in a field could
    // trigger Apply. Cancel is treated alike.
    cmdApply->setAutoDefault(false);
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    // Attaching the tabs to this layout puts the whole widget tree under the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its contents ask for; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdApply, &QPushButton::clicked, this, &OptionsDialog::apply);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes from the user's clicks and not from setCheckState(), which is why show() sets
    // the printer list's enabled state itself. The greyed state leaves the list disabled, as only
    // Checked enables it.
    connect(chkSlipPrinter_, &QCheckBox::clicked, this,
            [this] { cboPrinters_->setEnabled(chkSlipPrinter_->checkState() == Qt::Checked); });
    // These also react to clicks only, so show() calls showStylePreview() for the loaded style.
    connect(optBar_, &QRadioButton::clicked, this, [this] { showStylePreview(0); });
    connect(optTree_, &QRadioButton::clicked, this, [this] { showStylePreview(1); });
    show(ShellOptions::read());
}

// Moves the values into the widgets. It does not make the window visible, and inside this class
// its name hides QWidget::show().
void OptionsDialog::show(const ShellOptions& options)
{
    cboDes_->setCurrentIndex(0);
    cboPrinters_->setCurrentText(options.salePrinter);
    // An alignment of -1 selects no entry. chosen() then reads -1 back from currentIndex(), so an
    // unset alignment stays unset unless the user picks one.
    cboPic_->setCurrentIndex(options.pictureAlignment);
    chkGroupTree_->setChecked(options.groupTree);
    chkShowCopies_->setChecked(options.showCopies);
    // Only a stored "greyed" shows the third state; a click never makes it.
    chkSlipPrinter_->setTristate(options.slipPrinter == 2);
    chkSlipPrinter_->setCheckState(slipState(options.slipPrinter));
    // Only 1 enables the list; for 0 and 2 it is disabled but still shows the stored printer.
    cboPrinters_->setEnabled(options.slipPrinter == 1);
    chkPrint_->setChecked(options.printOnSave);
    cboDes_->setCurrentIndex(options.printDestination);
    if (options.menuStyle == 0)
        optBar_->setChecked(true);
    else if (options.menuStyle == 1)
        optTree_->setChecked(true);
    // A style of -1 checks neither button and makes no choice between the previews.
    if (options.menuStyle >= 0)
        showStylePreview(options.menuStyle);
    chkShowTCode_->setChecked(options.showCodes);
}

// Style 0 shows the bar's picture, any other number the tree's.
void OptionsDialog::showStylePreview(int style)
{
    treePreview_->setVisible(style != 0);
    barPreview_->setVisible(style == 0);
}

// Builds the value from the widgets alone and changes nothing. The printer's name is taken even
// while its list is disabled, so clearing the slip printer box does not lose it.
ShellOptions OptionsDialog::chosen() const
{
    ShellOptions options;
    options.slipPrinter = slipValue(chkSlipPrinter_->checkState());
    options.salePrinter = cboPrinters_->currentText();
    options.groupTree = chkGroupTree_->isChecked();
    options.showCopies = chkShowCopies_->isChecked();
    options.pictureAlignment = cboPic_->currentIndex();
    // With neither button checked this gives 1, the tree; -1 is never returned.
    options.menuStyle = optBar_->isChecked() ? 0 : 1;
    options.printOnSave = chkPrint_->isChecked();
    options.printDestination = cboDes_->currentIndex();
    options.showCodes = chkShowTCode_->isChecked();
    return options;
}

void OptionsDialog::apply()
{
    const ShellOptions options = chosen();
    options.write();
    // Sent after the write, so a directly connected receiver that reads the options again finds
    // the new values, and before accept() closes the dialog. The number can be -1 when no
    // alignment is selected.
    emit alignmentApplied(options.pictureAlignment);
    accept();
}

}  // namespace shell
