#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QPrinter;

namespace report {
class ReportDocument;
}

namespace common {

class ReportPageView;

// The viewer window (frmReport): the page view under a "&Report" menu of
// refresh, page set-up, printer selection, print and close, working on the
// report it shows. Its zoom is remembered per user (QvCOM, Setting, Zoom)
// and set again whenever the window becomes active; the group tree shows
// when ReportsGroupTree is 1. Deletes itself when closed.
class ReportViewer : public QWidget {
    Q_OBJECT

public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setDocument(std::shared_ptr<report::ReportDocument> document);
    ReportPageView* pageView() const { return view_; }
    QMenu* reportMenu() const { return menu_; }
    QPrinter& printer() { return *printer_; }

    void refreshReport();
    void pageSetup();
    void printerSelection();
    void printReport();

    static int storedZoom();
    static void storeZoom(int level);

signals:
    void closed();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* addCommand(const QString& name, const QString& text, void (ReportViewer::*slot)());

    QMenuBar* menuBar_;
    QMenu* menu_;
    QFrame* line_;
    ReportPageView* view_;
    std::unique_ptr<QPrinter> printer_;
    int viewerHeight_ = 0;
};

}  // namespace common
