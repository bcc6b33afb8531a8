/*
 * Shows one user's location rights as a grid of check boxes and turns the ticks back into rights
 * when they are saved. The constructor builds the widgets and loads the locations; refresh() then
 * reads the selected user's rights into locations_ and the grid, and writeRights() goes the other
 * way. Grid row i stands for locations_[i] throughout, so neither may be reordered alone.
 */
#include "security/location_rights_window.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "widgets/cls_grid.h"
#include "widgets/data_grid.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace security {

namespace {

// The three right columns follow the number and the name, in LocType order.
enum LocationColumn { LocIdColumn, NameColumn, FirstRightColumn, LocationColumnCount = FirstRightColumn + locationRightKinds };

}  // namespace

LocationRightsWindow::LocationRightsWindow(Security& security, QWidget* parent)
    : RightsWindow(security, QStringLiteral("frmUserLocs"), FirstRightColumn, locationRightKinds, parent)
{
    setWindowTitle(QStringLiteral("User Locations"));
    buildWidgets();
    openCompanyAndUsers([this](db::Connection& company) { readLocations(company); });
    showRights();
}

void LocationRightsWindow::buildWidgets()
{
    createUserList();
    // The order must match LocationColumn: the check boxes stand in columns 2, 3 and 4 for LocType
    // 0, 1 and 2.
    createGrid({widgets::GridColumn::text(QStringLiteral("Loc ID"), 800).lock(),
                widgets::GridColumn::text(QStringLiteral("Location Name"), 3000).lock(),
                widgets::GridColumn::checkBox(QStringLiteral("Rights"), 700),
                widgets::GridColumn::checkBox(QStringLiteral("From"), 700),
                widgets::GridColumn::checkBox(QStringLiteral("To"), 700)});
    createButtons();

    auto* body = new QHBoxLayout;
    body->addLayout(userColumn(), 1);
    body->addLayout(gridColumn(), 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttonRow());
    resize(760, 480);
}

void LocationRightsWindow::readLocations(db::Connection& company)
{
    locations_ = LocationRightsStore(company).locations();
    // Reached only when the query succeeded; an exception leaves the flag false, so an empty list
    // from a failed read differs from a company without locations.
    locationsRead_ = true;
}

void LocationRightsWindow::showRights()
{
    rows_->setDims(qint32(locations_.size()), LocationColumnCount);
    for (qint32 row = 0; row < qint32(locations_.size()); ++row) {
        const LocationRights& location = locations_[size_t(row)];
        rows_->setValue(row, LocIdColumn, QString::number(location.locId));
        rows_->setValue(row, NameColumn, location.name);
        for (int type = 0; type < locationRightKinds; ++type)
            rows_->setValue(row, qint16(FirstRightColumn + type), location.granted[size_t(type)]);
    }
}

void LocationRightsWindow::refresh()
{
    const QString user = selectedUser();
    if (user.isEmpty())
        return;
    cmdSelect_->setFocus();
    cboUser_->setEnabled(false);
    showBusy(true);
    try {
        // The constructor's read may have failed, and without the list there would be no rows to
        // flag.
        if (!locationsRead_)
            readLocations(company());
        LocationRightsStore(company()).read(user, locations_);
        showRights();
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Error"), platform::MessageIcon::Critical);
    }
    // Runs after success and after a caught core::Error alike, so the user list is enabled again
    // in both cases.
    showBusy(false);
    cboUser_->setEnabled(true);
    grdAuth_->setFocus();
}

void LocationRightsWindow::writeRights(db::Connection& company, const QString& user)
{
    // The exception goes to the caller before anything is deleted.
    if (!locationsRead_)
        throw core::Error(QStringLiteral("The locations could not be read, so no rights were saved."));
    // Takes the ticks from the grid into locations_ first, since save() sees only the list; type 2
    // of a location, for example, comes from column 2 + 2 = 4.
    for (qint32 row = 0; row < qint32(locations_.size()); ++row)
        for (int type = 0; type < locationRightKinds; ++type)
            locations_[size_t(row)].granted[size_t(type)] = rows_->value(row, qint16(FirstRightColumn + type)).toBool();
    LocationRightsStore(company).save(user, locations_);
}

}  // namespace security
