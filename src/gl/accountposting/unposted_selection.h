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

// Where a kind's documents wait: the header table, its key, the column of
// the location named in messages, and an extra condition written in code
// (never from input) with its bound values, empty for none.
struct UnpostedSelection {
    QString table;
    QStringList keyColumns;
    QString locationColumn;
    QString condition{};
    std::vector<db::Value> conditionValues{};
    // The table or view read (alias h) when it is not the header table.
    QString source{};
    // The column that numbers the documents in messages.
    QString numberColumn = QStringLiteral("DocNo");
    // The order of posting when it is not the key's.
    QStringList order{};
    // A reused voucher's header takes the document's OpenUser.
    bool openUserWhenLinked = false;
};

// The header rows whose Posted is 0 (and that meet the condition), in key
// order, with the number, the location, DocDate, AuditUser (and OpenUser)
// and LinkDetID read.
std::vector<PostingDocument> selectUnposted(db::Connection& company, const UnpostedSelection& selection);

}  // namespace gl::accountposting
