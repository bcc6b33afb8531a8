/*
 * Finds, checks and writes segment rows for one level, with column and table names that depend on
 * that level. Rows below the top level also carry their parents, and save() runs saveMessage()
 * itself, so a caller that skips the check still cannot store a refused entry.
 */
#include "inventory/setup/segment_store.h"

#include "core/error.h"
#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"


namespace inventory {

std::optional<Segment> SegmentStore::find(const QString& key) const
{
    // The leading comma is part of the text so that level 1 can add nothing to the column list.
    const QString parents = level_ == 1 ? QString() : level_ == 2 ? ", Seg1ID" : ", Seg1ID, Seg2ID";
    db::Query query(connection_, QString("SELECT %1, %2%3 FROM %4 WHERE %1 = ?")
                                     .arg(column("ID"), column("Name"), parents, table()));
    query.exec({key});
    if (!query.next())
        return std::nullopt;
    Segment segment{query.text(column("ID")), query.text(column("Name"))};
    if (level_ > 1)
        segment.parentOne = query.text("Seg1ID");
    if (level_ > 2)
        segment.parentTwo = query.text("Seg2ID");
    return segment;
}

QString SegmentStore::saveMessage(const QString& one, const QString& two, const QString& three,
                                  const QString& name) const
{
    const QString codes[] = {one, two, three};
    bool refused = false;
    for (int level = 0; level < level_; ++level)
        refused = refused || codes[level].isEmpty();
    // The own code needs two characters after trimming, so a blank followed by A is refused. A
    // name is required on level 1 only.
    refused = refused || codes[level_ - 1].trimmed().size() < 2 || (level_ == 1 && name.isEmpty());
    return refused ? QStringLiteral("Invalid Entry Correct It.") : QString();
}

void SegmentStore::save(const QString& one, const QString& two, const QString& three, const QString& name)
{
    if (const QString message = saveMessage(one, two, three, name); !message.isEmpty())
        throw core::Error(message);
    db::Fields fields{{column("Name"), name}};
    if (level_ > 1)
        fields.emplace_back("Seg1ID", one);
    // Holds the joined key of both parents, not the second code alone.
    if (level_ > 2)
        fields.emplace_back("Seg2ID", key({one, two}));
    // Cuts off the codes below this level, so level 2 builds its key from one and two.
    const QString rowKey = key(QStringList{one, two, three}.mid(0, level_));
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, table()).upsert(database::stamped(connection_, fields), {{column("ID"), rowKey}});
    transaction.commit();
}

}  // namespace inventory
