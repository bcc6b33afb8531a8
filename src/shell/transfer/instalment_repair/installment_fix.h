#pragma once

#include <functional>

namespace db {
class Connection;
}

namespace shell::transfer {

// The instalment repair: ClearInstallments for every location and customer
// of PSINSTLHV. The change log's update trigger of PSINSTLD, where there is
// one, is dropped for the run and put back with the definition it had, also
// when the run fails (the failure is rethrown after). `progress(done, total)`
// after each customer.
void fixInstallments(db::Connection& connection, const std::function<void(int, int)>& progress = {});

}  // namespace shell::transfer
