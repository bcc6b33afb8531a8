#pragma once

#include "platform/db/connection.h"

#include <QString>

#include <memory>

namespace security {

// One company connection kept open between rights questions, since the
// navigation asks one per item. It is replaced when the connection string
// changes; a kept connection that fails is dropped and the question asked
// once more on a new one, so the answers are those of a fresh connection.
class PooledConnection {
public:
    template <class Work>
    auto run(const QString& connectionString, Work&& work)
    {
        const bool reused = connection_ && connectionString_ == connectionString;
        try {
            return work(acquire(connectionString));
        } catch (...) {
            drop();
            if (!reused)
                throw;
        }
        return work(acquire(connectionString));
    }

    void drop();

private:
    db::Connection& acquire(const QString& connectionString);

    QString connectionString_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace security
