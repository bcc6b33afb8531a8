#pragma once

#include <QWidget>

class QProgressBar;

namespace shell::transfer {

// frmStatus: the progress of a branch set export, with its Cancel button.
class PosStatusWindow : public QWidget {
    Q_OBJECT

public:
    explicit PosStatusWindow(QWidget* parent = nullptr);

    void step(const QString& caption);
    bool cancelled() const { return cancelled_; }

private:
    QProgressBar* pBar_;
    bool cancelled_ = false;
};

}  // namespace shell::transfer
