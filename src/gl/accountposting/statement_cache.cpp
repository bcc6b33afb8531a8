/*
 * Keeps prepared queries by their SQL text for one connection at a time.
 */
#include "gl/accountposting/statement_cache.h"

namespace gl::accountposting {

db::Query& StatementCache::query(db::Connection& company, const QString& sql)
{
    // Compared by address; references handed out for the former connection end here.
    if (connection_ != &company) {
        queries_.clear();
        connection_ = &company;
    }
    auto& query = queries_[sql];
    if (!query)
        query = std::make_unique<db::Query>(company, sql);
    return *query;
}

db::Query& statementFor(StatementCache* cache, std::optional<db::Query>& own, db::Connection& company,
                        const QString& sql)
{
    if (cache)
        return cache->query(company, sql);
    // The reference lasts only as long as the caller's `own`.
    return own.emplace(company, sql);
}

}  // namespace gl::accountposting
