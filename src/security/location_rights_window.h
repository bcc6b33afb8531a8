#pragma once

#include "security/location_rights_store.h"
#include "security/rights_window.h"

#include <vector>

namespace security {

// frmUserLocs ("User Locations"): for one user, which locations of the open
// company may be used in documents, transferred from and transferred to.
class LocationRightsWindow : public RightsWindow {
    Q_OBJECT

public:
    explicit LocationRightsWindow(Security& security, QWidget* parent = nullptr);

private:
    void buildWidgets();
    void showRights();
    void refresh() override;
    void writeRights(db::Connection& company, const QString& user) override;
    void readLocations(db::Connection& company);

    std::vector<LocationRights> locations_;
    // Until the list is read, a refresh tries again and a save refuses:
    // saving an unread list would withdraw every location of the user.
    bool locationsRead_ = false;
};

}  // namespace security
