/*
 * Lets the user choose what to send to the tills and runs the export into a chosen folder. The
 * constructor builds the controls, reads the folder list, then loads the price lists and the
 * remembered choices, and Export is enabled only if that succeeds. exportSet copies the controls
 * into options, runs writePosExportSet on this thread and pumps events between files so that the
 * status window can cancel. While running_ is set, a second export and closing are refused.
 * Closing saves the folders and choices for the next time.
 */
#include "shell/transfer/poswindow/pos_export_window.h"

#include "core/error.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"
#include "platform/protected_settings/protected_settings.h"
#include "platform/settings/app_settings.h"
#include "platform/settings/user_data_folder.h"
#include "shell/company_session.h"
#include "shell/program_title.h"
#include "shell/transfer/posexport/pos_export_set.h"
#include "shell/transfer/posexport/send_folders.h"
#include "shell/transfer/poswindow/pos_status_window.h"
#include "shell/transfer/transferdb/transfer_progress.h"
#include "shell/transfer/window_parts.h"
#include "widgets/date_picker.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace shell::transfer {

namespace {

const QString kCaption = QStringLiteral("Export to POS");
const QString kChoices = QStringLiteral("InitialValues");

QCheckBox* optionBox(const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The default of 32767 is QLineEdit's own limit, so boxes without a given length behave as usual.
QLineEdit* criterionBox(const char* name, const QString& text, int maxLength = 32767)
{
    auto* box = new QLineEdit(text);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    return box;
}

// A key that was never saved reads as 0, and so does text that is no number. On first use this
// selects the first list entry and unticks the boxes.
int remembered(const QString& key)
{
    return platform::AppSettings().get(programTitle(), kChoices, key, QStringLiteral("0")).toInt();
}

void remember(const QString& key, int value)
{
    platform::AppSettings().save(programTitle(), kChoices, key, QString::number(value));
}

// Positions are remembered, not texts, so a list that has become shorter can leave an index
// without an entry. With three entries 0 to 2 pass and 3 throws, which ends loadInitialValues
// before Export is enabled.
void selectRemembered(QComboBox* box, const QString& key)
{
    const int index = remembered(key);
    if (index < 0 || index >= box->count())
        throw core::Error(QStringLiteral("The remembered %1 %2 is not in the list.").arg(key).arg(index));
    box->setCurrentIndex(index);
}

// Blanks around the number are accepted, so " 12 " gives 12, while an empty box or "12a" throws an
// error that names the field.
int wholeNumber(const QLineEdit* box, const QString& label)
{
    bool number = false;
    const int value = box->text().trimmed().toInt(&number);
    if (!number)
        throw core::Error(QStringLiteral("%1 must be a whole number.").arg(label));
    return value;
}

}  // namespace

QString PosExportWindow::dataFolder()
{
    return platform::userDataFolder();
}

// The list lies in the user's data folder, which is also passed as the first folder to offer.
QString PosExportWindow::foldersFile()
{
    return QDir(dataFolder()).filePath(QStringLiteral("SendFolders.fld"));
}

PosExportWindow::PosExportWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      SSTab1_(new QTabWidget),
      cboPriceList_(new QComboBox),
      fromDateUsed_(optionBox("chkFromDate", QString())),
      FromDate_(new widgets::DatePicker(QDate::currentDate())),
      chkOpt_(optionBox("chkOpt", QStringLiteral("Use Linked Item as Barcode for POS"))),
      chkLoc_(optionBox("chkLoc", QStringLiteral("Location Stocks"))),
      chkDisc_(optionBox("chkDisc", QStringLiteral("Discounts data"))),
      chkMOP_(optionBox("chkMOP", QStringLiteral("Mode of Payments"))),
      chkPic_(optionBox("chkPic", QStringLiteral("Item Pictures"))),
      txtFLoc_(criterionBox("txtFLoc", QStringLiteral("1"))),
      txtTLoc_(criterionBox("txtTLoc", QStringLiteral("9999"))),
      txtFItem_(criterionBox("txtFItem", QString(), 13)),
      txtTItem_(criterionBox("txtTItem", QStringLiteral("ZZ-ZZ-ZZ-ZZZZ"), 13)),
      cboFolder_(new QComboBox)
{
    setObjectName(QStringLiteral("frmExportPOS"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    cboPriceList_->setObjectName(QStringLiteral("cboPriceList"));
    FromDate_->setObjectName(QStringLiteral("FromDate"));
    cboFolder_->setObjectName(QStringLiteral("cboFolder"));
    // This tick is not among the remembered choices, so the window opens with it set and today as
    // the date. Unticking it leaves editedSince empty and sends all items of the price list.
    fromDateUsed_->setChecked(true);
    chkDisc_->setChecked(true);
    connect(fromDateUsed_, &QCheckBox::toggled, FromDate_, &QWidget::setEnabled);

    auto* pricing = new QGroupBox(QStringLiteral("Items & Pricing Criteria"));
    auto* pricingLayout = new QGridLayout(pricing);
    pricingLayout->addWidget(new QLabel(QStringLiteral("Price List:")), 0, 0);
    pricingLayout->addWidget(cboPriceList_, 0, 1, 1, 2);
    pricingLayout->addWidget(new QLabel(QStringLiteral("From Edited Date:")), 1, 0);
    pricingLayout->addWidget(fromDateUsed_, 1, 1);
    pricingLayout->addWidget(FromDate_, 1, 2);
    pricingLayout->addWidget(new QLabel(QStringLiteral("un-check to send complete items.")), 2, 1, 1, 2);
    int row = 3;
    for (QCheckBox* box : {chkOpt_, chkLoc_, chkDisc_, chkMOP_, chkPic_})
        pricingLayout->addWidget(box, row++, 0, 1, 3);
    auto* locations = new QGroupBox(QStringLiteral("Location Stocks Criteria"));
    auto* locationLayout = new QGridLayout(locations);
    row = 0;
    for (const auto& [label, box] : {std::pair{"From Location:", txtFLoc_}, std::pair{"To Location:", txtTLoc_},
                                     std::pair{"From Item:", txtFItem_}, std::pair{"To Item:", txtTItem_}}) {
        locationLayout->addWidget(new QLabel(QLatin1String(label)), row, 0);
        locationLayout->addWidget(box, row++, 1);
    }
    SSTab1_->addTab(pricing, QStringLiteral("&Pricing"));
    SSTab1_->addTab(locations, QStringLiteral("Locations"));
    // Index 1 is the Locations tab, so the order of the addTab calls matters.
    connect(chkLoc_, &QCheckBox::toggled, this, [this](bool ticked) { SSTab1_->setTabEnabled(1, ticked); });

    QPushButton* cmdBrowse = namedButton("cmdBrowse", QStringLiteral("Save to (Folder):"));
    QPushButton* cmdExport = namedButton("cmdExport", QStringLiteral("Export"));
    QPushButton* cmdClose = namedButton("cmdClose", QStringLiteral("Close"));
    cmdExport_ = cmdExport;
    // Stays disabled until loadInitialValues has come to its end, so an export cannot start
    // without a price list.
    cmdExport->setEnabled(false);
    connect(cmdBrowse, &QPushButton::clicked, this, &PosExportWindow::browse);
    connect(cmdExport, &QPushButton::clicked, this, &PosExportWindow::exportSet);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QGridLayout(this);
    layout->addWidget(SSTab1_, 0, 0, 1, 3);
    layout->addWidget(cmdBrowse, 1, 0);
    layout->addWidget(cboFolder_, 1, 1, 1, 2);
    layout->addWidget(cmdExport, 2, 1, Qt::AlignRight);
    layout->addWidget(cmdClose, 2, 2);
    resize(480, 380);

    // folders_ and the entries of the box must keep the same order, since indexes are used for
    // both. The box is filled before loadInitialValues, which selects the remembered folder in it.
    folders_ = readSendFolders(foldersFile(), dataFolder());
    cboFolder_->addItems(folders_);
    loadInitialValues();
}

// Any core::Error on the way is shown and leaves the window open with Export disabled. The
// remaining choices then keep the values they had from the constructor.
void PosExportWindow::loadInitialValues()
{
    try {
        db::Query rows(session_.openedConnection(), QStringLiteral("SELECT PriceList, PriceListName FROM ICPRC"));
        rows.exec();
        while (rows.next()) {
            // priceLists_ runs parallel to the box. The id is kept as the database returned it for
            // use in the query, while the entry is trimmed for display: "Retail " with id "R1 "
            // shows as "Retail (R1)".
            priceLists_ << rows.text("PriceList");
            cboPriceList_->addItem(QStringLiteral("%1 (%2)").arg(rows.text("PriceListName").trimmed(),
                                                                rows.text("PriceList").trimmed()));
        }
        if (priceLists_.isEmpty())
            throw core::Error(QStringLiteral("There is no price list."));
        selectRemembered(cboPriceList_, QStringLiteral("PriceList"));
        chkOpt_->setChecked(remembered(QStringLiteral("OptionalField")) != 0);
        selectRemembered(cboFolder_, QStringLiteral("Folder"));
        chkLoc_->setChecked(remembered(QStringLiteral("Stock")) != 0);
        // Set directly because toggled is emitted only on a change: a box that was unticked and
        // stays so would leave the tab enabled.
        SSTab1_->setTabEnabled(1, chkLoc_->isChecked());
        chkDisc_->setChecked(remembered(QStringLiteral("Disc")) != 0);
        chkMOP_->setChecked(remembered(QStringLiteral("MOP")) != 0);
        cmdExport_->setEnabled(true);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), kCaption, platform::MessageIcon::Critical);
    }
}

void PosExportWindow::browse()
{
    const QString folder = platform::Prompts::chooseFolder(QStringLiteral("Select Export Folder"), cboFolder_->currentText());
    // The old size tells a new folder from a known one. With three folders, index 3 means it was
    // just appended and the box needs it too, while index 1 is only selected.
    const int before = int(folders_.size());
    const int index = addSendFolder(folders_, folder);
    if (index < 0)
        return;
    if (index >= before)
        cboFolder_->addItem(folder);
    cboFolder_->setCurrentIndex(index);
}

// Input is gathered and checked before the window is locked, so a bad value ends the call with
// nothing to undo. From there on both outcomes pass through the same restoring steps before a
// message is shown.
void PosExportWindow::exportSet()
{
    if (running_)
        return;
    if (cboFolder_->currentText().isEmpty()) {
        platform::Prompts::message(QStringLiteral("Invalid Input. Export to folder can't be blank."), QStringLiteral("Error"),
                                   platform::MessageIcon::Exclamation);
        return;
    }
    PosExportOptions options;
    try {
        options.folder = cboFolder_->currentText();
        options.priceList = priceLists_.value(cboPriceList_->currentIndex());
        if (fromDateUsed_->isChecked())
            options.editedSince = FromDate_->date();
        options.linkedCodes = chkOpt_->isChecked();
        options.locationStocks = chkLoc_->isChecked();
        // The location numbers are read only when stocks are wanted, so bad text on the disabled
        // tab does not block an export without them.
        if (options.locationStocks) {
            options.fromLocation = wholeNumber(txtFLoc_, QStringLiteral("From Location"));
            options.toLocation = wholeNumber(txtTLoc_, QStringLiteral("To Location"));
        }
        options.fromItem = txtFItem_->text();
        options.toItem = txtTItem_->text();
        options.pictures = chkPic_->isChecked();
        options.discounts = chkDisc_->isChecked();
        options.paymentModes = chkMOP_->isChecked();
        const platform::ProtectedSettings secrets;
        if (secrets.contains(QStringLiteral("ZipPswd")))
            options.zipPassword = secrets.read(QStringLiteral("ZipPswd"));
        options.codePage = platform::AppSettings().get(programTitle(), QStringLiteral("Settings"), QStringLiteral("PosCodePage"));
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), kCaption, platform::MessageIcon::Critical);
        return;
    }
    // Set before events are pumped, since from then on clicks and close requests can arrive in the
    // middle of the export.
    running_ = true;
    setEnabled(false);
    status_ = new PosStatusWindow(this);
    status_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Answers the export's question and also keeps the screen alive: processing events first lets
    // a click on cancel be seen in the same call.
    const auto stopped = [this] {
        QCoreApplication::processEvents();
        return status_->cancelled();
    };
    std::optional<PosExportResult> result;
    QString failure;
    try {
        result = writePosExportSet(session_.openedConnection(), options,
                                   [this](const QString& step) { status_->step(step); }, stopped);
    } catch (const TransferStopped&) {
    } catch (const core::Error& error) {
        failure = error.description();
    }
    // The status window and the wait cursor go before the messages, and running_ is cleared so
    // that the window can be closed again.
    QApplication::restoreOverrideCursor();
    delete status_;
    status_ = nullptr;
    setEnabled(true);
    running_ = false;
    if (!failure.isEmpty())
        platform::Prompts::message(failure, kCaption, platform::MessageIcon::Critical);
    if (!result)
        return;
    // Warnings do not undo the export; each is shown on its own before the success message.
    for (const QString& warning : result->warnings)
        platform::Prompts::message(warning, kCaption, platform::MessageIcon::Exclamation);
    platform::Prompts::message(QStringLiteral("Successfully created file ") + QDir(options.folder).filePath(kPosArchiveName),
                               QStringLiteral("Export Data"), platform::MessageIcon::Information);
}

void PosExportWindow::closeEvent(QCloseEvent* event)
{
    // Closing would delete the window through WA_DeleteOnClose while exportSet is still using its
    // members, so the request is refused until the run is over.
    if (running_) {
        event->ignore();
        return;
    }
    try {
        writeSendFolders(foldersFile(), folders_);
    } catch (const core::Error&) {
        // Passed over: the folders are offered again from the data folder.
    }
    // Keys and meanings must match loadInitialValues: list positions for the two boxes, 1 or 0 for
    // the ticks. The edit date, the stock ranges and the picture choice are not saved.
    remember(QStringLiteral("PriceList"), cboPriceList_->currentIndex());
    remember(QStringLiteral("OptionalField"), chkOpt_->isChecked() ? 1 : 0);
    remember(QStringLiteral("Folder"), cboFolder_->currentIndex());
    remember(QStringLiteral("Stock"), chkLoc_->isChecked() ? 1 : 0);
    remember(QStringLiteral("Disc"), chkDisc_->isChecked() ? 1 : 0);
    remember(QStringLiteral("MOP"), chkMOP_->isChecked() ? 1 : 0);
    QWidget::closeEvent(event);
}

}  // namespace shell::transfer
