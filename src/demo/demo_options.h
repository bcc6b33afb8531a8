#pragma once

namespace db {
class Connection;
}

namespace demo {

// The company record's names, address, closing account and segment names.
void addOptionsDemo(db::Connection& company);

}  // namespace demo
