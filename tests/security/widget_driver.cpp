#include "widget_driver.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace security_test {

void sendFocusOut(QWidget* widget, Qt::FocusReason reason)
{
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(widget, &out);
}

void onNextModal(std::function<void(QWidget*)> script)
{
    QPointer<QWidget> below = QApplication::activeModalWidget();
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, below, script = std::move(script)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == below)
            return;
        poll->stop();
        poll->deleteLater();
        script(modal);
    });
    poll->start();
}

}  // namespace security_test
