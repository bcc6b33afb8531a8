#pragma once

#include <QLineEdit>

class QToolButton;

namespace widgets {

// The text editor of a grid cell, with the column's lookup button at its
// right end when it has one. The button takes no focus, so the edit stays
// open while it is pressed.
class CellEditor : public QLineEdit {
    Q_OBJECT

public:
    CellEditor(bool withButton, QWidget* parent);

    // The text as stored: with an input mask, separators and '_' blanks included.
    QString cellText() const;

signals:
    void buttonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* button_ = nullptr;
};

}  // namespace widgets
