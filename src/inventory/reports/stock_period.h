#pragma once

namespace db {
class Connection;
}
namespace widgets {
class DatePicker;
}

namespace inventory {

// The period a stock ledger dialog opens on: the start of the company's
// fiscal year to the server's current date. A value that cannot be read
// leaves its picker as it is.
void setStockPeriod(db::Connection* company, widgets::DatePicker* from, widgets::DatePicker* to);

}  // namespace inventory
