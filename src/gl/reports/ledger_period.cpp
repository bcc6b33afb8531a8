/*
 * Sets both dates of a ledger dialog, the first from the company's options.
 */
#include "gl/reports/ledger_period.h"

#include "common/company.h"
#include "core/error.h"
#include "widgets/date_picker.h"

namespace gl {

void setLedgerPeriod(db::Connection* company, widgets::DatePicker* from, widgets::DatePicker* to)
{
    common::Company settings;
    settings.setConnection(company);
    try {
        settings.storeOptions();
        from->setDate(settings.fiscalStartDate());
    } catch (const core::Error&) {
        // The user sets the date.
    }
    // Outside the try, so To becomes today even when the options cannot be read.
    to->setDate(QDate::currentDate());
}

}  // namespace gl
