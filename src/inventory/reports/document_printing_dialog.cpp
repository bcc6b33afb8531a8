/*
 * Prints documents of a chosen kind for a location and a range of numbers. The index of cboRpt
 * picks the entry of documentKinds that gives the report file, the title and the number lookup.
 * setUp fills that list and then restores the last choices, which the destructor stores. A click
 * on Print builds the launch from the boxes as they stand, and an unusable report name ends it
 * with an error.
 */
#include "inventory/reports/document_printing_dialog.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "inventory/reports/document_kinds.h"
#include "inventory/reports/print_values.h"
#include "platform/settings/app_settings.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlPOs", DocumentPrintingDialog);

namespace {

// Together with a key these two texts name a stored setting; with either changed, the choices kept
// so far would no longer be found.
const QString kApplication = QStringLiteral("QvICRPTS");
const QString kSection = QStringLiteral("Docs");

}  // namespace

DocumentPrintingDialog::DocumentPrintingDialog(QWidget* parent)
    : ReportDialog(5200, 3400, parent),
      cboRpt(new QComboBox(this)),
      txtLocID(new QLineEdit(QStringLiteral("0"), this)),
      cmdFindLoc(widgets::lookupButton(this)),
      txtDocNo{new QLineEdit(QStringLiteral("0"), this), new QLineEdit(QStringLiteral("999999"), this)},
      cmdFindDoc{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtRpt(new QLineEdit(QStringLiteral("ICPO.rpt"), this)),
      cmdPrint(new QPushButton(QStringLiteral("&Print"), this))
{
    auto* layout = new QGridLayout(this);
    // A row without a lookup has a null button, and its third column stays empty.
    const std::tuple<const char*, QWidget*, QPushButton*> rows[] = {
        {"Report:", cboRpt, nullptr},
        {"Location ID:", txtLocID, cmdFindLoc},
        {"From Doc No.:", txtDocNo[0], cmdFindDoc[0]},
        {"To Doc No.:", txtDocNo[1], cmdFindDoc[1]},
        {"Report Name:", txtRpt, nullptr},
    };
    int row = 0;
    for (const auto& [caption, field, button] : rows) {
        layout->addWidget(new QLabel(caption, this), row, 0);
        layout->addWidget(field, row, 1);
        if (button)
            layout->addWidget(button, row, 2);
        ++row;
    }
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
    // Connected before setUp fills the list, so the first entry and a restored one both put their
    // report file into txtRpt.
    connect(cboRpt, &QComboBox::currentIndexChanged, this, &DocumentPrintingDialog::kindSelected);
    connect(cmdFindLoc, &QPushButton::clicked, this, &DocumentPrintingDialog::findLocation);
    for (int i = 0; i < 2; ++i)
        connect(cmdFindDoc[i], &QPushButton::clicked, this, [this, i] { findDocument(i); });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { trapPrint([this] { launcher_.launch(printConnection(), printLaunch()); }); });
}

// Stored whenever the dialog goes, before its first focus too: then the
// boxes' design values and no entry.
DocumentPrintingDialog::~DocumentPrintingDialog()
{
    // The boxes can still be read here, because Qt deletes child widgets after this body has run.
    storeChoices();
}

void DocumentPrintingDialog::setUp()
{
    company_.setConnection(openConnection());
    try {
        company_.storeOptions();
    } catch (const core::Error&) {
        // The gate passes then print without the address.
    }
    // Added in table order, so that an index of the list is also an index of documentKinds.
    for (const DocumentKind& kind : documentKinds())
        cboRpt->addItem(kind.listText);
    cboRpt->setCurrentIndex(0);
    // Comes after the filling, since the stored kind is checked against the number of entries.
    restoreChoices();
}

// Choosing another kind replaces a report name typed by hand. An index of -1, no choice, leaves
// the name as it is.
void DocumentPrintingDialog::kindSelected(int index)
{
    if (index >= 0 && index < static_cast<int>(documentKinds().size()))
        txtRpt->setText(documentKinds()[index].reportFile);
}

void DocumentPrintingDialog::restoreChoices()
{
    try {
        const platform::AppSettings settings;
        // The last argument is the value used when nothing is stored, so a first run shows 1, 1
        // and 99999 instead of the design's 0, 0 and 999999.
        txtLocID->setText(settings.get(kApplication, kSection, "LocID", "1"));
        txtDocNo[0]->setText(settings.get(kApplication, kSection, "FromDoc", "1"));
        txtDocNo[1]->setText(settings.get(kApplication, kSection, "ToDoc", "99999"));
        bool ok = false;
        // With six kinds, -1 to 5 are accepted; 6, or a text that is no number, leaves the first
        // kind selected.
        const int kind = settings.get(kApplication, kSection, "Rpt", "0").toInt(&ok);
        // -1 is no entry, as a dialog closed before its set-up stored it.
        if (ok && kind >= -1 && kind < cboRpt->count())
            cboRpt->setCurrentIndex(kind);
    } catch (const core::Error&) {
        // The defaults of the design stand.
    }
}

// Called from the destructor, where an escaping exception would end the program, so a failed save
// is caught here.
void DocumentPrintingDialog::storeChoices() const
{
    try {
        const platform::AppSettings settings;
        settings.save(kApplication, kSection, "LocID", txtLocID->text());
        settings.save(kApplication, kSection, "FromDoc", txtDocNo[0]->text());
        settings.save(kApplication, kSection, "ToDoc", txtDocNo[1]->text());
        settings.save(kApplication, kSection, "Rpt", QString::number(cboRpt->currentIndex()));
    } catch (const core::Error&) {
        // Nothing is kept this time.
    }
}

void DocumentPrintingDialog::findLocation()
{
    const db::Connection* company = openConnection();
    if (!company)
        return;
    finder::Finder finder;
    finder::Lookup lookup;
    lookup.caption = QStringLiteral("Locations");
    lookup.dataMember = QStringLiteral("ICLOC");
    lookup.owner = window();
    const QString chosen = finder::lookUp(finder, *company, lookup);
    if (!chosen.isEmpty())
        txtLocID->setText(chosen);
}

void DocumentPrintingDialog::findDocument(int index)
{
    const db::Connection* company = openConnection();
    const int kindIndex = cboRpt->currentIndex();
    // Without a kind there is no lookup statement to run, and -1 must not index the table.
    if (!company || kindIndex < 0)
        return;
    const DocumentKind& kind = documentKinds()[kindIndex];
    finder::Finder finder;
    finder::Lookup lookup;
    lookup.caption = kind.listText;
    lookup.dataMember = kind.lookup;
    // Asks whether a type is present, not whether it is nonzero: inward passes have type 0 and
    // still belong here.
    if (kind.gatePassType) {
        lookup.filter = QStringLiteral("TypeID = ?");
        lookup.filterValues = {db::Value(*kind.gatePassType)};
    } else {
        // The location is passed as a value for the placeholder, not written into the filter text.
        lookup.filter = QStringLiteral("LocID = ?");
        lookup.filterValues = {db::Value(static_cast<int>(core::leadingNumber(txtLocID->text())))};
    }
    // Counted from 0: field 0 of each lookup statement is LocID or TypeID, and field 1 is DocNo.
    lookup.returnField = 1;
    lookup.owner = window();
    const QString chosen = finder::lookUp(finder, *company, lookup);
    if (chosen.isEmpty())
        return;
    txtDocNo[index]->setText(chosen);
    // Choosing the lower number sets both ends, which suits printing one document. Picking 120
    // gives 120 to 120; picking 135 for the upper end afterwards gives 120 to 135.
    if (index == 0)
        txtDocNo[1]->setText(chosen);
}

common::ReportLaunch DocumentPrintingDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = txtRpt->text();
    // The name can be typed freely, so it is checked before anything else is built; the throw
    // keeps the report from being launched.
    if (!isPlainReportName(launch.reportSource))
        throw core::Error(QStringLiteral("The report name %1 is not a file name of the reports folder.")
                              .arg(launch.reportSource));
    const int kindIndex = cboRpt->currentIndex();
    // With no kind chosen the typed report can still be launched, just without a title or the gate
    // pass parameters.
    if (kindIndex >= 0) {
        const DocumentKind& kind = documentKinds()[kindIndex];
        launch.reportTitle = kind.title;
        if (kind.gatePassType) {
            // This assignment replaces the whole list, so it has to stay ahead of the lines that
            // append; after them it would drop the document range and the location.
            launch.parameters = {
                {"ADDRESS1", company_.address1()},
                {"ADDRESS2", company_.address2()},
                {"TYPEID", long32(*kind.gatePassType)},
            };
        }
    }
    // These three go to every kind, gate passes included.
    launch.parameters.emplace_back("FROMDOC", whole32(txtDocNo[0]->text()));
    launch.parameters.emplace_back("TODOC", whole32(txtDocNo[1]->text()));
    launch.parameters.emplace_back("LOCID", whole32(txtLocID->text()));
    return launch;
}

}  // namespace inventory
