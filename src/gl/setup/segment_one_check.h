#pragma once

#include "gl/setup/segment_store.h"

#include <optional>

class QWidget;

namespace db {
class Connection;
}

namespace gl {

// What a segment-1 box names when it is left. Passed: an empty box (or no
// connection), nothing to read. Refused: shorter than its 2 characters, the
// focus stays without a message. Failed: the read failed and was reported.
// Read: the row, none when there is no such segment.
struct SegmentOneCheck {
    enum class Outcome { Passed, Refused, Failed, Read };

    Outcome outcome = Outcome::Passed;
    std::optional<SegmentOne> segment;
};

SegmentOneCheck checkSegmentOneBox(const QWidget* screen, db::Connection* connection, const QString& id);

}  // namespace gl
