#pragma once

#include "shell/transfer/transferdb/transfer_progress.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace shell {
class CompanySession;
}

namespace shell::transfer {

// What the export and import windows share: the file box with its Browse
// button and stored path, the status and progress, the run button, and
// Cancel, which closes the window when idle and stops a run (which then
// keeps nothing and closes the window).
class TransferWindow : public QWidget {
    Q_OBJECT

public:
    void browse();
    void cancel();

protected:
    struct Captions {
        const char* name;
        QString title;
        QString settingKey;
        QString fileLabel;
        QString runCaption;
        QString messageTitle;
    };
    TransferWindow(CompanySession& session, Captions captions, QWidget* parent);

    // Rows of the subclass's own controls go into `body()` between the
    // file row and the progress; the run is `run()`.
    QGridLayout* body() const { return body_; }
    virtual void run() = 0;
    // The checks before a run: a path (one that exists, for reading) and the
    // transfer password; a failed check has shown its message and gives nothing.
    std::optional<QString> checkedPassword(const QString& noPathMessage, bool mustExist);
    // Disables the controls a run fixes and clears the stop flag.
    void startRun();
    // Ends a run: the window closes.
    void endRun();
    TransferProgress progress();
    QString file() const;

    void closeEvent(QCloseEvent* event) override;

    CompanySession& session_;
    Captions captions_;
    QLineEdit* file_;
    QPushButton* cmdBrowse_;
    QProgressBar* pBar_;
    QLabel* lblStatus_;
    QPushButton* cmdCopy_;

private:
    QGridLayout* body_;
    bool stopped_ = true;
    bool running_ = false;
    QElapsedTimer sinceEvents_;
};

}  // namespace shell::transfer
