/*
 * Tests the typed length before the connection, so a short code is refused even when nothing could
 * be read.
 */
#include "gl/setup/segment_one_check.h"

#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

namespace gl {

SegmentOneCheck checkSegmentOneBox(const QWidget* screen, db::Connection* connection, const QString& id)
{
    using Outcome = SegmentOneCheck::Outcome;
    if (id.isEmpty())
        return {};
    if (widgets::keyIsShort(id, 2))
        return {Outcome::Refused, std::nullopt};
    if (!connection)
        return {};
    SegmentOneCheck check{Outcome::Read, std::nullopt};
    // After a failed read the segment is empty too; only the outcome tells that from a segment
    // that does not exist.
    if (!widgets::guarded(screen, [&] { check.segment = SegmentStore(*connection).segmentOne(id); }))
        check.outcome = Outcome::Failed;
    return check;
}

}  // namespace gl
