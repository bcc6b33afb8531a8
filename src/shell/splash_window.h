#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace shell {

// The splash window (frmSplash). At its first showing a timer closes it
// after a fixed number of ticks; shown again (as an about box) it waits
// for "OK".
class SplashWindow : public QDialog {
    Q_OBJECT

public:
    // The first showing stays up for one second.
    static constexpr int kTicks = 20;
    static constexpr int kTickMilliseconds = 50;

    explicit SplashWindow(QWidget* parent = nullptr);

    static bool shownOnce() { return splashShown_; }
    bool timerRunning() const { return timer_.isActive(); }

    // Runs `work` once, as soon as the window has been painted: the start
    // loads what it names ("Loading Objects...") behind a window on screen.
    void whenPainted(std::function<void()> work) { whenPainted_ = std::move(work); }

protected:
    void done(int result) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();

    static inline bool splashShown_ = false;
    QLabel* lblObj_;
    QLabel* lblVersion_;
    QPushButton* cmdClose_;
    QProgressBar* pBar_;
    QTimer timer_;
    std::function<void()> whenPainted_;
};

}  // namespace shell
