#pragma once

#include "finder/finder.h"
#include "platform/db/connection.h"

class QLabel;
class QLineEdit;

namespace gl {

// The lookups beside the segment boxes, titled with the company's name of
// the segment (the box's label). The chosen id goes in the box, which takes
// the focus either way.
void lookUpSegmentOne(finder::Finder& finder, const db::Connection& connection, const QLabel* label,
                      QLineEdit* box);
// Lists only the values under the typed segment 1, when one is typed.
void lookUpSegmentTwo(finder::Finder& finder, const db::Connection& connection, const QLabel* label,
                      const QLineEdit* segmentOneBox, QLineEdit* box);

}  // namespace gl
