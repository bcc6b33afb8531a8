#pragma once

#include <memory>

namespace db {

class Connection;

// A store's connection for its saves and deletes: a second one from the
// connection string of the connection it reads on, opened at its first use
// and kept, so a save's transaction never holds the screen's reads and a
// save does not pay for a new session (its statements prepared again)
// every time.
class SavingConnection {
public:
    explicit SavingConnection(Connection& reads);
    ~SavingConnection();
    SavingConnection(const SavingConnection&) = delete;
    SavingConnection& operator=(const SavingConnection&) = delete;

    Connection& get();
    Connection& reads() const { return reads_; }
    // Forgets the kept connection, for a save that failed on it: the next
    // use, or the save's retry, starts on a fresh one in case the failure
    // was the connection's own.
    void drop();

private:
    Connection& reads_;
    std::unique_ptr<Connection> own_;
};

}  // namespace db
