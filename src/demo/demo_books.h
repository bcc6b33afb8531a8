#pragma once

namespace db {
class Connection;
}

namespace demo {

// Cash and bank books, each configured on its cash or bank account.
void addBooksDemo(db::Connection& company);

}  // namespace demo
