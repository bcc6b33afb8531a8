#pragma once

#include <QObject>
#include <QPointer>

namespace addon {

// The pop-up calculator for any field (ProgID QvADDON.Calculator): opens
// with the owner's "text" property on its display and pastes back into it.
// An owner without that property gets nothing pasted.
class Calculator {
public:
    // Returns when the calculator has closed.
    void show();
    void setOwnerObject(QObject* owner) { owner_ = owner; }

private:
    QPointer<QObject> owner_;
};

}  // namespace addon
