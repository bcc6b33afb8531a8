#pragma once

#include "common/report_wrapper/report_launcher.h"

#include <QWidget>

class QHBoxLayout;
class QLayout;
class QPushButton;

namespace core {
class Error;
}

namespace db {
class Connection;
}

namespace shell {

class CompanySession;

namespace forms {

// A small report window of the main program: a Print that hands the
// window's values to a new report wrapper each time, over the company
// connection, and a Close that unloads it.
class ReportWindow : public QWidget {
    Q_OBJECT

public:
    ReportWindow(CompanySession& session, const char* name, const QString& caption,
                 const QString& printCaption = QStringLiteral("&Print"), QWidget* parent = nullptr);

    common::ReportLauncher& launcher() { return launcher_; }

    QPushButton* cmdPrint;
    QPushButton* cmdClose;

protected:
    CompanySession& session() const { return session_; }
    // Lays the window out: its fields, then Print and Close on the right.
    void layOut(QLayout* fields);
    // A box with its lookup button beside it.
    static QHBoxLayout* withLookup(QWidget* box, QPushButton* button);

    // What Print runs on the connection before the report reads it.
    virtual void prepare(db::Connection&) {}
    // What Print sends: the file, title and parameters.
    virtual common::ReportLaunch printLaunch() const = 0;
    // A failed print: its description alone, titled with the caption.
    virtual void showPrintFailure(const core::Error& error) const;

private:
    void print();

    CompanySession& session_;
    common::ReportLauncher launcher_{common::ReportLauncher::Wrapper::NewEachPrint};
};

}  // namespace forms

}  // namespace shell
