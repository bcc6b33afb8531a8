#pragma once

#include "platform/db/query.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace gl::accountposting {

// The statements a rule or the run executes for every document, each
// prepared at its first use and kept for the next documents, so a run of
// many documents does not prepare them again each time.
class StatementCache {
public:
    // The statement of `sql` on `company`; a cache given another connection
    // starts afresh.
    db::Query& query(db::Connection& company, const QString& sql);

private:
    db::Connection* connection_ = nullptr;
    std::map<QString, std::unique_ptr<db::Query>> queries_;
};

// The cache's statement when there is a cache, else one made in `own` for
// this call alone.
db::Query& statementFor(StatementCache* cache, std::optional<db::Query>& own, db::Connection& company,
                        const QString& sql);

}  // namespace gl::accountposting
