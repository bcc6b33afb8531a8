#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace gl {

// A segment-1 row: Family 0 asset, 1 liability, 2 expense, 3 revenue; -1 none chosen.
struct SegmentOne {
    QString id;
    QString name;
    int family = -1;
};

// A segment-2 row; id is its key under segment 1, "01-001" (core::AccountCode).
struct SegmentTwo {
    QString id;
    QString name;
};

// The two account-code segment tables. Saves add or update by key in one
// transaction and stamp SysDate and DbID; segments are never deleted here.
class SegmentStore {
public:
    explicit SegmentStore(db::Connection& connection) : connection_(connection) {}

    // The families in list order; the index is the stored code.
    static const QStringList& familyNames();

    std::optional<SegmentOne> segmentOne(const QString& id) const;
    std::optional<SegmentTwo> segmentTwo(const QString& key) const;

    // "Invalid Entry." for an empty code or name or no family; empty text when fine.
    static QString segmentOneMessage(const SegmentOne& segment);
    // "Invalid Entry." unless both codes are there and segment 2 has 3 characters.
    static QString segmentTwoMessage(const QString& segmentOne, const QString& segmentTwo);

    // Throw core::Error with the message above, or the database's failure.
    void save(const SegmentOne& segment);
    void save(const QString& segmentOne, const QString& segmentTwo, const QString& name);

private:
    db::Connection& connection_;
};

}  // namespace gl
