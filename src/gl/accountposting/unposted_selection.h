#pragma once

#include "gl/accountposting/posting_document.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace gl::accountposting {

// Where a kind's documents wait: the header table (alias h), its key, the
// column of the location named in messages, and an extra condition written
// in code (never from input) with its bound values, empty for none.
struct UnpostedSelection {
    QString table;
    QStringList keyColumns;
    QString locationColumn;
    QString condition{};
    std::vector<db::Value> conditionValues{};
};

// The header rows whose Posted is 0 (and that meet the condition), in key
// order, with DocNo, the location, DocDate, AuditUser and LinkDetID read.
std::vector<PostingDocument> selectUnposted(db::Connection& company, const UnpostedSelection& selection);

}  // namespace gl::accountposting
