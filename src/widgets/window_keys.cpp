/*
 * Gives a window a Ctrl+W shortcut and, unless it is a dialog, an event filter that turns a plain
 * Escape into a close. Both go through QWidget::close, so the window's close event can still
 * refuse.
 */
#include "widgets/window_keys.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace widgets {

namespace {

// Sees the key events that the window itself receives: those its focused
// control left unhandled, passed on to it.
class EscapeCloses : public QObject {
public:
    // The window is also the filter's parent and deletes it, so the reference lasts as long as the
    // filter is in use.
    explicit EscapeCloses(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                window_.close();
                // The key counts as handled even when the window refused to close.
                return true;
            }
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void closeByKeys(QWidget& window)
{
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &window);
    close->setContext(Qt::WindowShortcut);
    QObject::connect(close, &QShortcut::activated, &window, &QWidget::close);
    if (!qobject_cast<QDialog*>(&window))
        window.installEventFilter(new EscapeCloses(window));
}

}  // namespace widgets
