/*
 * Runs the finder on the segment tables and puts the chosen code in its box. Segment 2 rows are
 * keyed by both parts, so that lookup composes its start value and splits the chosen key again.
 */
#include "gl/setup/segment_lookup.h"

#include "core/account_code.h"
#include "finder/lookup.h"
#include "gl/setup/segment_store.h"

#include <QLabel>
#include <QLineEdit>

namespace gl {

void lookUpSegmentOne(finder::Finder& finder, const db::Connection& connection, const QLabel* label,
                      QLineEdit* box)
{
    finder::lookUpInto(box, finder, &connection, {label->text(), "GLSEG1", {}, {}, 0, box->text(), 0, box->window()});
}

void lookUpSegmentTwo(finder::Finder& finder, const db::Connection& connection, const QLabel* label,
                      const QLineEdit* segmentOneBox, QLineEdit* box)
{
    const QString segmentOne = segmentOneBox->text();
    finder::Lookup lookup{label->text(), "GLSEG2", {}, {}, 0,
                          core::AccountCode(segmentOne, box->text()).segmentTwoKey(), 0, box->window()};
    // With "01" typed, only keys such as "01-001" pass, whose first two characters are "01".
    if (!segmentOne.isEmpty()) {
        lookup.filter = "substr(Seg2ID, 1, 2) = ?";
        lookup.filterValues = {segmentOne};
    }
    const QString chosen = finder::lookUp(finder, connection, lookup);
    // The finder belongs to the caller and outlives this call, so the filter is taken off again.
    finder.setFilter({});
    if (!chosen.isEmpty())
        box->setText(core::AccountCode(chosen).segmentTwo());
    box->setFocus();
}

}  // namespace gl
