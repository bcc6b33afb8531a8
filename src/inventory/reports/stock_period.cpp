#include "inventory/reports/stock_period.h"

#include "common/company.h"
#include "common/inventory.h"
#include "core/error.h"
#include "widgets/date_picker.h"

namespace inventory {

void setStockPeriod(db::Connection* company, widgets::DatePicker* from, widgets::DatePicker* to)
{
    common::Inventory inventory;
    inventory.setConnection(company);
    common::Company settings;
    settings.setConnection(company);
    try {
        inventory.storeOptions();
    } catch (const core::Error&) {
        // The current date is read on its own below.
    }
    try {
        settings.storeOptions();
        from->setDate(settings.fiscalStartDate());
    } catch (const core::Error&) {
        // The user sets the date.
    }
    const QDate today = inventory.currentDate();
    if (today.isValid())
        to->setDate(today);
}

}  // namespace inventory
