/*
 * Runs a callback when an event filter on a widget sees a plain F5 released, and consumes that
 * release.
 */
#include "widgets/f5_lookup.h"

#include <QKeyEvent>
#include <QWidget>

namespace widgets {

namespace {

class F5Filter : public QObject {
public:
    F5Filter(QWidget* box, std::function<void()> lookUp) : QObject(box), lookUp_(std::move(lookUp)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
                lookUp_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> lookUp_;
};

}  // namespace

void lookUpOnF5(QWidget* box, std::function<void()> lookUp)
{
    // The filter is the box's child and goes with it, so whatever lookUp captures must live as
    // long as the box.
    box->installEventFilter(new F5Filter(box, std::move(lookUp)));
}

}  // namespace widgets
