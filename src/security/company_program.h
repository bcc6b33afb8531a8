#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace db {
class Connection;
}

namespace security {

// A standalone program of one window over the company its user logs into:
// the login (the program ends, saying nothing, when it is cancelled or
// fails), the company connection, then the window `makeWindow` gives for
// the login name until it closes. A connection that cannot be opened is
// reported as the window's Form_Load error. Returns the exit code.
int runCompanyProgram(const QString& program, const QString& windowName,
                      const std::function<std::unique_ptr<QWidget>(db::Connection&, const QString& user)>& makeWindow);

}  // namespace security
