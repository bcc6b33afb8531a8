/*
 * Reads and writes the two segment tables, GLSEG1 by its code and GLSEG2 by the key composed of
 * both codes. The message functions hold the entry rules; screens can ask them beforehand, and
 * each save asks again and throws the same text, so a caller that skips the check still can not
 * store a refused entry.
 */
#include "gl/setup/segment_store.h"

#include "core/account_code.h"
#include "core/error.h"
#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

#include <QStringList>

namespace gl {

namespace {
const QString kInvalidEntry = QStringLiteral("Invalid Entry.");
}

const QStringList& SegmentStore::familyNames()
{
    // Rows store the position in this list, so reordering the names would change the family of
    // rows already saved.
    static const QStringList names{"Assett", "Liability", "Expense", "Revenue"};
    return names;
}

std::optional<SegmentOne> SegmentStore::segmentOne(const QString& id) const
{
    db::Query query(connection_, "SELECT Seg1ID, SegmentName, Family FROM GLSEG1 WHERE Seg1ID = ?");
    query.exec({id});
    if (!query.next())
        return std::nullopt;
    return SegmentOne{query.text("Seg1ID"), query.text("SegmentName"), int(query.integer("Family"))};
}

std::optional<SegmentTwo> SegmentStore::segmentTwo(const QString& key) const
{
    db::Query query(connection_, "SELECT Seg2ID, SegmentName FROM GLSEG2 WHERE Seg2ID = ?");
    query.exec({key});
    if (!query.next())
        return std::nullopt;
    return SegmentTwo{query.text("Seg2ID"), query.text("SegmentName")};
}

QString SegmentStore::segmentOneMessage(const SegmentOne& segment)
{
    // The family must be an index into the names: with four of them 0 to 3 pass, while -1 and 4
    // are refused.
    if (segment.id.isEmpty() || segment.name.isEmpty() || segment.family < 0
        || segment.family >= familyNames().size())
        return kInvalidEntry;
    return {};
}

QString SegmentStore::segmentTwoMessage(const QString& segmentOne, const QString& segmentTwo)
{
    // Trimming counts only for the length: "1  " fills three places but trims to one character and
    // is refused.
    if (segmentOne.isEmpty() || segmentTwo.isEmpty() || segmentTwo.trimmed().size() < 3)
        return kInvalidEntry;
    return {};
}

void SegmentStore::save(const SegmentOne& segment)
{
    // Checked before the transaction opens, so a refusal leaves the table untouched.
    if (const QString message = segmentOneMessage(segment); !message.isEmpty())
        throw core::Error(message);
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, "GLSEG1")
        .upsert(database::stamped(connection_, {{"SegmentName", segment.name}, {"Family", segment.family}}),
                {{"Seg1ID", segment.id}});
    transaction.commit();
}

void SegmentStore::save(const QString& segmentOne, const QString& segmentTwo, const QString& name)
{
    // The name takes no part in this check, so a segment 2 may be saved without a description.
    if (const QString message = segmentTwoMessage(segmentOne, segmentTwo); !message.isEmpty())
        throw core::Error(message);
    db::Transaction transaction(connection_);
    // Codes "01" and "001" are stored under "01-001", the form segmentTwo() expects as its key.
    db::RowWriter(connection_, "GLSEG2")
        .upsert(database::stamped(connection_, {{"SegmentName", name}}),
                {{"Seg2ID", core::AccountCode(segmentOne, segmentTwo).segmentTwoKey()}});
    transaction.commit();
}

}  // namespace gl
