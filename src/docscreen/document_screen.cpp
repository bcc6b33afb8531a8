/*
 * Runs the life of a document screen: the constructor builds the boxes, grid and buttons and wires
 * them, setUp later loads the options, and clearForm starts a blank document. Leaving the number
 * box leads through checkDocNo to the derived screen's loadDocument, and leaving the location box
 * through checkLocation to a fresh document. These checks compare the boxes with loadedDocNo_ and
 * documentLocation_, which clearForm sets anew, so that an unchanged box keeps the lines.
 * allowEdit_ splits the screen into entry, where the number is proposed and locked, and editing,
 * where the user picks it.
 */
#include "docscreen/document_screen.h"

#include "addon/keyboard_addon.h"
#include "common/company.h"
#include "common/report_wrapper/report_launch.h"
#include "common/report_wrapper/vreport.h"
#include "core/error.h"
#include "costing/item_cost.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "widgets/cell_value.h"
#include "widgets/column_widths.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/f5_lookup.h"
#include "docscreen/frame_lookups.h"
#include "docscreen/line_lookups.h"
#include "widgets/line_table.h"
#include "widgets/screen_messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace docscreen {

// `lines` is kept by reference and must outlive the screen's use of it. Nothing here reads it, so
// a derived class may pass a member of its own that is not constructed yet.
DocumentScreen::DocumentScreen(FrameValues values, widgets::LineTable& lines, QWidget* parent)
    : ModuleControl(parent), values_(std::move(values)), lines_(lines), form_(this)
{
    // Every read of the screen runs on a connection of its own.
    openOwnConnection();
    setDesignSize(values_.designTwips.width(), values_.designTwips.height());

    const widgets::LookupBox location = form_.lookupBox("txtLocID", "cmdFindLoc");
    txtLocID = location.box;
    cmdFindLoc = location.button;
    locationPlace_ = location.place;
    txtLocName = form_.lockedBox("txtLocName");
    const widgets::LookupBox number = form_.lookupBox("txtDocNo", "cmdFindDoc");
    txtDocNo = number.box;
    cmdFindDoc = number.button;
    docNoPlace_ = number.place;
    // New shares the lookup button's place; only one of them shows.
    cmdNew = new QPushButton("&New", docNoPlace_);
    cmdNew->setObjectName("cmdNew");
    docNoPlace_->layout()->addWidget(cmdNew);
    dtpDocDate = new widgets::DatePicker(QDate::currentDate(), this);
    dtpDocDate->setObjectName("dtpDocDate");
    grdDetail = new widgets::DataGrid(this);
    grdDetail->setObjectName("grdDetail");
    lineGrid_ = grdDetail;
    cmdSave = form_.button("cmdSave", "&Save");
    cmdDelete = form_.button("cmdDelete", "&Delete");
    cmdDelete->setEnabled(false);
    cmdClose = form_.button("cmdClose", "&Close");

    validator_.validateOnLeave(txtDocNo, [this] { return checkDocNo(); });
    validator_.validateOnLeave(txtLocID, [this] { return checkLocation(); });
    widgets::FieldValidator::setCausesValidation(cmdClose, false);
    connect(cmdClose, &QPushButton::clicked, this, &DocumentScreen::closeHost);
    connect(cmdNew, &QPushButton::clicked, this, &DocumentScreen::clearForm);
    connect(cmdFindDoc, &QPushButton::clicked, this,
            [this] { finder::lookUpInto(txtDocNo, finder_, connection(), documentFinderLookup()); });
    connect(cmdFindLoc, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtLocID, finder_, connection(), locationLookup(txtLocID->text(), window()));
    });
    // F5 goes through the button, and Qt's click() does nothing on a disabled one, so a user bound
    // to one location gets no location lookup by key either.
    if (values_.lookupsOnF5) {
        widgets::lookUpOnF5(txtDocNo, [this] { cmdFindDoc->click(); });
        widgets::lookUpOnF5(txtLocID, [this] { cmdFindLoc->click(); });
    }
    widgets::saveWidthsWhenFocusLeaves(this, grdDetail, values_.columnsKey);
}

// Defined here because the unique_ptr members need ItemCost and LineLookups as complete types to
// destroy them; the header only declares those classes.
DocumentScreen::~DocumentScreen() = default;

void DocumentScreen::setUp()
{
    // A host connection that could not be opened again is told once; the
    // screen then finds nothing.
    if (!connectionFailure().isEmpty())
        widgets::reportFailure(this, connectionFailure());
    setupGrid();
    screenDefaults();
    db::Connection* company = connection();
    // Without a connection no options are loaded, itemCost_ stays null and saveOnCommit_ stays
    // false.
    if (company) {
        inventory_.setConnection(company);
        inventory_.storeOptions();
        if (values_.costsLines) {
            itemCost_ = std::make_unique<costing::ItemCost>();
            itemCost_->setConnection(*company);
            itemCost_->setCostingMethod(inventory_.costingMethod());
        }
        common::Company options;
        options.setConnection(company);
        options.storeOptions();
        saveOnCommit_ = options.saveOnCommit() != 0;
        dtpDocDate->setDate(inventory_.currentDate());
    }
    if (inventory_.currentDateOnly() != 0)
        dtpDocDate->setEnabled(false);
    // The fixed location has to be in the box before clearForm below, which takes
    // documentLocation_ from it and, in entry, the scope of the next number.
    if (inventory_.allowLocId() == 0) {
        txtLocID->setText(QString::number(inventory_.currentLocId()));
        txtLocID->setEnabled(false);
        cmdFindLoc->setEnabled(false);
    }
    if (!values_.title.isEmpty())
        window()->setWindowTitle(allowEdit_ ? values_.title + " Editing" : values_.title);
    clearForm();
    if (values_.keyboardAddon)
        addon::KeyboardAddon::attachedTo(*this);
    grdDetail->addRowStyle(QStringLiteral("Search"), {Qt::white, Qt::red});
}

QString DocumentScreen::caption() const
{
    return window()->windowTitle();
}

// A fraction is dropped: "12.7" gives 12. The checks on leaving a box take 0 as nothing entered.
std::int32_t DocumentScreen::boxNumber(const QLineEdit* box)
{
    return std::int32_t(core::Decimal::leading(box->text()).truncated());
}

// Needs the derived screen's computeTotals and resetHeader, so it is called from setUp on and not
// from the constructor, where those overrides cannot be reached yet.
void DocumentScreen::clearForm()
{
    if (!allowEdit_) {
        txtDocNo->setEnabled(false);
        QPalette face = txtDocNo->palette();
        face.setColor(QPalette::Base, face.color(QPalette::Button));
        txtDocNo->setPalette(face);
        cmdFindDoc->hide();
        txtDocNo->setText(QString::number(nextDocNo()));
        cmdNew->show();
        cmdSave->setText("&Add");
        cmdSave->setEnabled(true);
    } else {
        cmdFindDoc->show();
        cmdNew->hide();
        txtDocNo->setPalette(QPalette());
        txtDocNo->setEnabled(true);
        cmdSave->setText("&Save");
        cmdSave->setEnabled(false);
    }
    documentLocation_ = boxNumber(txtLocID);
    // With 0 here checkDocNo no longer takes the typed number for the one shown and loads it
    // again.
    loadedDocNo_ = 0;
    lines_.clear();
    resetDate();
    resetHeader();
    computeTotals();
}

void DocumentScreen::documentSaved(QWidget* otherwise)
{
    // Has to come before clearForm, which enables the button again in entry for the next document
    // and leaves it disabled in editing.
    cmdSave->setEnabled(false);
    clearForm();
    if (txtDocNo->isEnabled())
        txtDocNo->setFocus();
    else if (dtpDocDate->isEnabled())
        dtpDocDate->setFocus();
    else
        otherwise->setFocus();
}

void DocumentScreen::documentDeleted()
{
    clearForm();
    cmdDelete->setEnabled(false);
    txtDocNo->setFocus();
}

void DocumentScreen::refuse(const QString& message, platform::MessageIcon icon, const QString& title, QWidget* focus)
{
    platform::Prompts::message(message, title.isEmpty() ? caption() : title, icon);
    if (focus && focus->isEnabled())
        focus->setFocus();
}

database::NumberScope DocumentScreen::numberScope() const
{
    return {values_.headerTable, "DocNo", {{values_.locationColumn, boxNumber(txtLocID)}}};
}

finder::Lookup DocumentScreen::documentFinderLookup()
{
    std::optional<std::int32_t> only;
    // An allowLocId() of 0 marks a user bound to one location, as in setUp; the list then holds
    // that location's documents only.
    if (inventory_.allowLocId() == 0)
        only = inventory_.currentLocId();
    return documentLookup(values_.documentCaption, values_.headerTable, only, txtDocNo->text(), window(),
                          values_.locationColumn);
}

void DocumentScreen::resetDate()
{
    dtpDocDate->setDate(QDate::currentDate());
}

std::int32_t DocumentScreen::nextDocNo() const
{
    // The number is only shown; one that cannot be read leaves the box as it was.
    if (!connection())
        return 1;
    try {
        return std::int32_t(database::nextNumber(*connection(), numberScope()));
    } catch (const core::Error&) {
        return boxNumber(txtDocNo);
    }
}

void DocumentScreen::followPending(const std::function<bool()>& pending, const QString& controlName)
{
    // Stays false when `pending` throws, so a document whose state is unknown can be neither saved
    // nor deleted.
    bool editable = false;
    try {
        editable = pending();
    } catch (const core::Error& error) {
        widgets::errorBox(error, "IsPending", controlName);
    }
    cmdSave->setEnabled(editable);
    cmdDelete->setEnabled(editable);
}

void DocumentScreen::previewReport(const common::ReportLaunch& launch)
{
    if (!connection())
        return;
    try {
        common::VReport report;
        common::launchReport(report, *connection(), launch);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), "error", platform::MessageIcon::Critical);
    }
}

void DocumentScreen::documentNotLoaded()
{
    platform::Prompts::message("Document not found.", caption(), platform::MessageIcon::Critical);
}

void DocumentScreen::documentLoaded()
{
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(true);
}

// False keeps the focus on the number box. With document 12 of location 3 shown, leaving 12
// unchanged returns at once, while 15, or 12 at location 4, clears the screen and loads.
bool DocumentScreen::checkDocNo()
{
    if (!txtDocNo->isEnabled())
        return true;
    const std::int32_t number = boxNumber(txtDocNo);
    // Leaving the number of the document shown keeps what was typed on it.
    if (number == 0 || (number == loadedDocNo_ && boxNumber(txtLocID) == documentLocation_))
        return true;
    // Clearing first means a failed or empty load leaves no lines of the previous document behind.
    // loadedDocNo_ also stays 0 then, so the same number is tried again the next time the box is
    // left.
    clearForm();
    bool found = false;
    try {
        found = loadDocument(number);
    } catch (const core::Error& error) {
        widgets::reportFailure(this, error.description());
        return false;
    }
    if (!found) {
        documentNotLoaded();
        return false;
    }
    loadedDocNo_ = number;
    documentLoaded();
    computeTotals();
    return true;
}

// The name box is written either way, so an unknown location blanks it; an empty name is the sign
// of a location not found.
bool DocumentScreen::validateLocation()
{
    const QString name = connection() ? inventory_.getLocName(boxNumber(txtLocID)) : QString();
    txtLocName->setText(name);
    return !name.isEmpty();
}

// Location 0 passes unchecked and leaves the lines and the name shown alone. If documentLocation_
// is 3 and 5 is typed, the screen is cleared even when 5 is unknown, and clearForm makes 5 the
// document's location.
bool DocumentScreen::checkLocation()
{
    if (boxNumber(txtLocID) == 0)
        return true;
    const bool found = validateLocation();
    // Only another location starts a new document; the same one keeps the lines.
    if (boxNumber(txtLocID) != documentLocation_)
        clearForm();
    return found;
}

// A cell that gives no number adds nothing, so 10, a cell without a number and 2.5 make 12.5.
core::Decimal DocumentScreen::columnTotal(int col) const
{
    core::Decimal total;
    for (int row = 0; row < lines_.rowCount(); ++row)
        if (const auto number = widgets::cellNumber(lines_.cell(row, col)))
            total += *number;
    return total;
}

}  // namespace docscreen
