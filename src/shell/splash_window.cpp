/*
 * Builds the splash dialog in one of two forms, chosen by a flag that all its instances share: a
 * loading text with a timer that closes it, or an OK button. Both the timer and the button end in
 * done, which stops the timer and sets the flag, so a window built afterwards takes the second
 * form.
 */
#include "shell/splash_window.h"

#include "shell/suite_version.h"
#include "shell/suite_pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace shell {

SplashWindow::SplashWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      lblObj_(new QLabel(QStringLiteral("Loading Objects..."), this)),
      lblVersion_(new QLabel(suiteVersion(), this)),
      cmdClose_(new QPushButton(QStringLiteral("OK"), this)),
      pBar_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    lblObj_->setObjectName(QStringLiteral("lblObj"));
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    pBar_->setObjectName(QStringLiteral("pBar"));
    auto* picture = new QLabel(this);
    picture->setPixmap(suiteLogo(96));
    auto* title = new QLabel(QStringLiteral("Kestrix ERP"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(lblVersion_);
    text->addWidget(lblObj_);
    text->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addLayout(text);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(cmdClose_, 0, Qt::AlignRight);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);

    // The flag is read while the window is built, so one built before the first has closed takes
    // the first form too.
    cmdClose_->setVisible(splashShown_);
    lblObj_->setVisible(!splashShown_);
    // The hidden bar is the tick counter: from 0, 20 ticks of 50 ms bring it to its maximum after
    // 1,000 ms.
    pBar_->hide();
    pBar_->setMaximum(kTicks);
    pBar_->setValue(0);
    // A coarse timer's ticks may each come 5 % early or late: the stay
    // would be anything from 950 to 1,050 ms.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kTickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::tick);
    if (!splashShown_)
        timer_.start();
}

void SplashWindow::tick()
{
    pBar_->setValue(pBar_->value() + 1);
    if (pBar_->maximum() <= pBar_->value())
        accept();
}

// The exchange empties whenPainted_ while handing the work over, so later paints start nothing.
// The window is the timer's context object: if it is destroyed first, the work is dropped.
void SplashWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // After this paint reaches the screen, not inside it.
    if (whenPainted_)
        QTimer::singleShot(0, this, std::exchange(whenPainted_, {}));
}

void SplashWindow::done(int result)
{
    // A window closed early, with Escape for example, must not be ticked on and accepted a second
    // time.
    timer_.stop();
    splashShown_ = true;
    QDialog::done(result);
}

}  // namespace shell
