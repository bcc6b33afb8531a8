#pragma once

#include "core/code_mask.h"

#include <QString>
#include <QStringList>

namespace core {

// A code taken apart into the segments of its mask and put back together:
// the account code "01-001-0001", the item code "01-02-03-0001". Split, a
// segment holds the characters at its positions in the mask (letters too),
// without the '_' blanks of a masked edit or surrounding spaces; text
// shorter than the mask leaves the last segments empty. Built from
// segments, they are kept as given and joined with the mask's separators.
class SegmentedCode {
public:
    SegmentedCode(const CodeMask& mask, const QString& text);
    SegmentedCode(const CodeMask& mask, QStringList segments);

    // Empty past the last segment.
    QString segment(int index) const { return segments_.value(index); }
    // The first `count` segments joined, "01-001" of "01-001-0001".
    QString joined(int count) const;
    // Every segment joined: the code as it is stored.
    QString text() const { return joined(int(segments_.size())); }
    // No segment holds anything: blank text or the untouched empty form.
    bool isEmpty() const;

private:
    const CodeMask* mask_;
    QStringList segments_;
};

}  // namespace core
