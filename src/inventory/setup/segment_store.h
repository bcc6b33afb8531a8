#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace inventory {

// A row of one of the item-code segment tables: ICSEG1 "01", ICSEG2
// "01-02" under "01", ICSEG3 "01-02-03" under "01-02".
struct Segment {
    QString key;
    QString name;
    QString parentOne{};  // Seg1ID of levels 2 and 3
    QString parentTwo{};  // Seg2ID of level 3
};

// The three segment tables, level 1 to 3. A save adds or rewrites a code
// with its stamps in one transaction; codes are never deleted.
class SegmentStore {
public:
    SegmentStore(db::Connection& connection, int level) : connection_(connection), level_(level) {}

    // The codes of levels 1 to n joined by "-": the key of a level n row.
    static QString key(const QStringList& codes) { return codes.join('-'); }

    std::optional<Segment> find(const QString& key) const;
    // "Invalid Entry Correct It." when a code is missing or short, or (on
    // level 1) the name is empty; empty when the code may be saved.
    QString saveMessage(const QString& one, const QString& two, const QString& three, const QString& name) const;
    // Throws core::Error with that message or the database's failure.
    void save(const QString& one, const QString& two, const QString& three, const QString& name);

private:
    QString table() const { return QString("ICSEG%1").arg(level_); }
    QString column(const char* what) const { return QString("Seg%1%2").arg(level_).arg(what); }

    db::Connection& connection_;
    int level_;
};

}  // namespace inventory
