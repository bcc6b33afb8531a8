#include "widget_driver.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace security_test {

void sendFocusOut(QWidget* widget)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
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
