#pragma once

#include <memory>

namespace db {

class Connection;

// A store's connection for its saves and deletes: a second one from the
// connection string of the connection it reads on, opened at its first use
// and kept, so a save's transaction never holds the screen's reads.
class SavingConnection {
public:
    explicit SavingConnection(Connection& reads);
    ~SavingConnection();
    SavingConnection(const SavingConnection&) = delete;
    SavingConnection& operator=(const SavingConnection&) = delete;

    Connection& get();

private:
    Connection& reads_;
    std::unique_ptr<Connection> own_;
};

}  // namespace db
