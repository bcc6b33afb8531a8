/*
 * Acts on a window's widgets by object name, sends focus events synchronously, and waits for a
 * modal window by polling from the event loop.
 */
#include "widget_driver.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace security_test {

void type(QWidget* window, const char* box, const QString& text)
{
    child<QLineEdit>(window, box)->setText(text);
}

QString text(QWidget* window, const char* box)
{
    return child<QLineEdit>(window, box)->text();
}

void sendFocusOut(QWidget* widget, Qt::FocusReason reason)
{
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(widget, &out);
}

void onNextModal(std::function<void(QWidget*)> script)
{
    // Remembered so that a modal window already open is not mistaken for the next one.
    QPointer<QWidget> below = QApplication::activeModalWidget();
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, below, script = std::move(script)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == below)
            return;
        // Stopped before the script runs, because a script that spins the event loop would
        // otherwise be started again by the next tick.
        poll->stop();
        poll->deleteLater();
        script(modal);
    });
    poll->start();
}

}  // namespace security_test
