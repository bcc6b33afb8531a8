#pragma once

#include <QStringList>

namespace shell::transfer {

// The two lists of the change log set-up: tables not chosen (left) and
// chosen (right), each keeping the order names arrive in, with the entry
// selected in each (-1 for none).
class TableChoice {
public:
    // The listed tables all start on the left, the first selected.
    void reset(const QStringList& tables);

    // Moves every left name but the nine kept ones to the right, walking
    // from the last to the first, so they arrive in reverse order.
    void selectAll();
    // Appends the right names to the left in their order.
    void clearAll();
    // ">>" and "<<": the selected entry to the end of the other list, where
    // it is selected; the one before it (or the first) selected here.
    void add();
    void remove();

    void selectLeft(int row) { leftSelected_ = row; }
    void selectRight(int row) { rightSelected_ = row; }

    const QStringList& left() const { return left_; }
    const QStringList& right() const { return right_; }
    int leftSelected() const { return leftSelected_; }
    int rightSelected() const { return rightSelected_; }

private:
    static void move(QStringList& from, int& fromSelected, QStringList& to, int& toSelected);

    QStringList left_;
    QStringList right_;
    int leftSelected_ = -1;
    int rightSelected_ = -1;
};

}  // namespace shell::transfer
