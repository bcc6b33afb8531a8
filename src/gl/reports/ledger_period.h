#pragma once

namespace db {
class Connection;
}
namespace widgets {
class DatePicker;
}

namespace gl {

// The period a ledger dialog opens on: the start of the company's fiscal
// year to today. Settings that cannot be read leave the From date as it is.
void setLedgerPeriod(db::Connection* company, widgets::DatePicker* from, widgets::DatePicker* to);

}  // namespace gl
