/*
 * Moves names between the two lists and sets the selected rows again after each move, because
 * taking a name out shifts the rows behind it.
 */
#include "shell/transfer/changelog/table_choice.h"

namespace shell::transfer {

namespace {

// Set-up and voucher tables that Select All leaves unchosen, by exact name.
const QStringList& keptUnchosen()
{
    static const QStringList names{"ICSETUP", "TMPD", "TMPH", "PSOPT", "GLSETUP",
                                   "USERAUTH", "OBJECTS", "GLTRH", "GLTRD"};
    return names;
}

int firstOf(const QStringList& list)
{
    return list.isEmpty() ? -1 : 0;
}

}  // namespace

void TableChoice::reset(const QStringList& tables)
{
    left_ = tables;
    right_.clear();
    leftSelected_ = firstOf(left_);
    rightSelected_ = -1;
}

void TableChoice::selectAll()
{
    // Walking from the end, a removal does not shift the rows still to visit: A, GLTRH, B leaves
    // GLTRH on the left and appends B, then A, on the right.
    for (int row = int(left_.size()) - 1; row >= 0; --row) {
        if (keptUnchosen().contains(left_[row]))
            continue;
        right_ << left_.takeAt(row);
    }
    // Gives -1 when the left list is now empty.
    leftSelected_ = std::min(leftSelected_, int(left_.size()) - 1);
    rightSelected_ = firstOf(right_);
}

void TableChoice::clearAll()
{
    left_ << right_;
    right_.clear();
    rightSelected_ = -1;
    leftSelected_ = firstOf(left_);
}

void TableChoice::add()
{
    move(left_, leftSelected_, right_, rightSelected_);
}

void TableChoice::remove()
{
    move(right_, rightSelected_, left_, leftSelected_);
}

void TableChoice::move(QStringList& from, int& fromSelected, QStringList& to, int& toSelected)
{
    // selectLeft and selectRight store a row unchecked, so one out of range is caught here and
    // nothing moves.
    if (fromSelected < 0 || fromSelected >= from.size())
        return;
    to << from.takeAt(fromSelected);
    toSelected = int(to.size()) - 1;
    // With A, B, C and row 1 selected, B leaves and row 0 (A) is selected; with row 0 selected, A
    // leaves and row 0 is now B.
    fromSelected = from.isEmpty() ? -1 : std::max(fromSelected - 1, 0);
}

}  // namespace shell::transfer
