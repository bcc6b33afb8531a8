/*
 * Builds the small tool window shown during an export: a caption that changes with each step, a
 * busy bar and a Cancel button that only records the wish to stop.
 */
#include "shell/transfer/poswindow/pos_status_window.h"

#include "shell/transfer/window_parts.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::transfer {

PosStatusWindow::PosStatusWindow(QWidget* parent) : QWidget(parent, Qt::Tool), pBar_(new QProgressBar)
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Progress ..."));
    pBar_->setObjectName(QStringLiteral("pBar"));
    // Equal minimum and maximum make Qt show a moving busy bar, as no total is known here.
    pBar_->setRange(0, 0);
    QPushButton* cmdCancel = namedButton("cmdCancel", QStringLiteral("&Cancel"));
    cmdCancel->setToolTip(QStringLiteral("Click Cancel to Cancel the Export Process..."));
    // Nothing is interrupted here: the running export has to ask cancelled(), and the flag is not
    // cleared again.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pBar_);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    resize(320, 90);
}

void PosStatusWindow::step(const QString& caption)
{
    setWindowTitle(caption);
}

}  // namespace shell::transfer
