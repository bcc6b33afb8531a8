#pragma once

#include <QString>
#include <QStringList>

namespace uidriver {

// Scripts the next lookup window as a user works it: notes the first
// column of the rows it lists into `listed` (when given), clicks the row
// whose first column is `key` and presses Select; an empty key cancels.
void pickOnNextLookup(const QString& key, QStringList* listed = nullptr);

}  // namespace uidriver
