#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace shell::transfer {

// What the change log set-up reads and runs, without its window.
namespace trigger_setup {

// The user tables the set-up lists, in name order: all but the log's own
// and the system's ("xma", "xim", "dtp", "sys", "msd", "msm", "msr", "mss"
// in any case).
QStringList listedTables(db::Connection& connection);
// The company's current location as text, "1" when the inventory options
// have none.
QString currentLocation(db::Connection& connection);

struct Outcome {
    bool noLogTable = false;
    QStringList withoutKey;  // refused, their triggers as they were
    // The set-up's message about what it refused, empty when nothing was.
    QString message() const;
};

// Drops the triggers of the unchosen tables when `dropUnchosen`, then
// creates those of the chosen ones; `advance()` after each table of both
// lists. While xMasterLog is missing no chosen table is touched.
Outcome createTriggers(db::Connection& connection, const QStringList& unchosen, const QStringList& chosen,
                       bool dropUnchosen, const QString& location, const std::function<void()>& advance = {});

}  // namespace trigger_setup

}  // namespace shell::transfer
