#pragma once

#include "finder/finder.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;

namespace db {
class Connection;
}

namespace shell::forms {

// "ucLoc": a caption, a box for one location number and its lookup, for a
// host window that reads the number through Value.
class LocationPicker : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(QString FinderTable READ finderTable WRITE setFinderTable)
    Q_PROPERTY(QString Text READ text WRITE setText)

public:
    // The lookup lists through `connection`, which outlives the picker.
    explicit LocationPicker(db::Connection* connection, QWidget* parent = nullptr);

    // 0 for an empty box; the box's whole number, which is kept; the number
    // kept before when the box holds no whole number.
    int value();
    void setValue(int value);
    QString finderTable() const { return finderTable_; }
    void setFinderTable(const QString& table) { finderTable_ = table; }
    QString text() const { return text_; }
    void setText(const QString& text);

    // The lookup: the first column of the row chosen in FinderTable
    // ("ICLOC" when none is set) goes into the box.
    void findLocation();

private:
    db::Connection* connection_;
    finder::Finder finder_;
    QLabel* lblLoc_;
    QLineEdit* txtLoc_;
    std::int32_t value_ = 0;
    QString finderTable_;
    QString text_;
};

}  // namespace shell::forms
