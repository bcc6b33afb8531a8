#pragma once

#include <QString>

#include <memory>

namespace db {
class Connection;
}

namespace pos {

// The connection sales are saved on: a second one from the screen's string,
// opened at the first save and kept for the next ones, so a save does not
// pay for a new session (and its statements prepared again) every time.
// A save that fails drops it, so the next save, or its retry, starts on a
// fresh connection as a save on a connection of its own did.
class SaleSaveConnection {
public:
    SaleSaveConnection();
    ~SaleSaveConnection();
    SaleSaveConnection(const SaleSaveConnection&) = delete;
    SaleSaveConnection& operator=(const SaleSaveConnection&) = delete;

    // The kept connection to the screen's database, open; a new one when
    // there is none yet or the screen now names another database.
    db::Connection& to(const db::Connection& screen);
    void drop();

private:
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace pos
