#pragma once

#include <QString>

namespace common {
struct ReportLaunch;
}
namespace db {
class Connection;
}

namespace gl {

// Whether the user may print unposted entries (right "UNPSTCHK"); a check
// for a built-in administrator registers the right once. A question that
// fails answers no.
bool mayPrintUnposted(const db::Connection* company, const QString& user);

// Posted lines only: the report file's own selection formula followed by
// the condition on GLTRV.Posted.
void selectPostedOnly(common::ReportLaunch& launch);

}  // namespace gl
