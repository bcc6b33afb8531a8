/*
 * Lets the user pick an account listing and launches it as a report over the screen's connection.
 * The list position alone says which listing is meant, so the box is filled by the same common
 * code that later turns the index into a report. One report wrapper is made at the first print and
 * reused by later ones.
 */
#include "gl/setup/accounts_listing_screen.h"

#include "common/report_wrapper/account_listings.h"
#include "common/report_wrapper/vreport.h"
#include "widgets/control_registry.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMF.ctlCOARpt", AccountsListingScreen);

AccountsListingScreen::AccountsListingScreen(QWidget* parent) : ModuleControl(parent)
{
    cboRpt = new QComboBox(this);
    cboRpt->addItems(common::accountListingNames());
    cboRpt->setCurrentIndex(0);
    cmdPrint = new QPushButton("&Print", this);
    cmdClose = new QPushButton("&Close", this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Report:", this), 0, 0);
    layout->addWidget(cboRpt, 0, 1, 1, 2);
    layout->addWidget(cmdPrint, 1, 1);
    layout->addWidget(cmdClose, 1, 2);
    setMinimumSize(sizeHint());
    connect(cmdPrint, &QPushButton::clicked, this, &AccountsListingScreen::print);
    connect(cmdClose, &QPushButton::clicked, this, &AccountsListingScreen::closeHost);
}

// Defined here because the header only forward-declares VReport, and unique_ptr needs the complete
// type to delete it.
AccountsListingScreen::~AccountsListingScreen() = default;

void AccountsListingScreen::print()
{
    // The connection is dereferenced below, so Print does nothing without one.
    if (!connection())
        return;
    widgets::guarded(this, [&] {
        if (!report_)
            report_ = std::make_unique<common::VReport>();
        common::launchReport(*report_, *connection(), common::accountListing(cboRpt->currentIndex()));
    });
}

}  // namespace gl
