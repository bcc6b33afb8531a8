#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QLineEdit;

namespace widgets {

// Numeric entry behaviour for a plain text box (the suite's clsTB): the
// whole text is selected when the box is entered other than by a click,
// Enter moves on as Tab does, and of the typed characters only digits, "-",
// "." and backspace get through. It does not check the form of the number,
// and pasted text is not filtered. The box stays the screen's; one object
// serves one box at a time.
class ClsTB : public QObject {
    Q_OBJECT

public:
    explicit ClsTB(QObject* parent = nullptr);

    // An earlier box is released.
    void attach(QLineEdit* box);
    void detach();

    // Whether a typed character passes the filter.
    static bool acceptsCharacter(QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QKeyEvent* event);

    QPointer<QLineEdit> box_;
    bool clicked_ = false;
    bool focusedByPress_ = false;
};

}  // namespace widgets
