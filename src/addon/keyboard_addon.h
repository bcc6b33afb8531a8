#pragma once

#include <QList>
#include <QObject>
#include <QSet>

class QWidget;

namespace addon {

// The entry screens' common keyboard behaviour (ProgID QvADDON.Kestrix):
// Enter and Down move to the next field, Up to the previous one, a field's
// text is selected when it gets the focus, and "+" in a right-aligned
// numeric field or grid column opens the pop-up calculator. A screen
// attaches its controls once, on first focus; the behaviour lasts as long
// as this object.
class KeyboardAddon : public QObject {
    Q_OBJECT

public:
    explicit KeyboardAddon(QObject* parent = nullptr);

    // Text boxes, masked edit boxes, date pickers, combo boxes and data
    // grids among `controls` get the behaviour of their kind; other
    // controls, and controls attached before, are left alone.
    void attachControls(const QList<QWidget*>& controls);
    // Every such control on the screen (the inner editors of compound
    // controls belong to their control).
    void attachControls(QWidget& screen);
    // A document screen's add-on: owned by the screen, every control of it
    // attached.
    static KeyboardAddon* attachedTo(QWidget& screen);

private:
    void attach(QWidget* control);

    QSet<const QWidget*> attached_;
};

}  // namespace addon
