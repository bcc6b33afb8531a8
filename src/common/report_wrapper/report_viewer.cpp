/*
 * Hosts a page view under a menu and routes the menu commands to it. The document is held by the
 * page view, so page set-up and printing ask the view for it and do nothing while there is none.
 * One QPrinter belongs to the window and goes to both the printer choice and the print. Zoom runs
 * in a circle through the settings: a level picked in the view is stored, and activating the
 * window reads it back into the view.
 */
#include "common/report_wrapper/report_viewer.h"

#include "common/report_wrapper/page_setup_dialog.h"
#include "common/report_wrapper/read_config_value.h"
#include "common/report_wrapper/report_page_view.h"
#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "platform/settings/app_settings.h"
#include "report/engine/report_document.h"
#include "report/render/report_printer.h"
#include "widgets/twips.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

#include <cmath>

namespace common {

namespace {

const QString kApplication = QStringLiteral("QvCOM");
const QString kSection = QStringLiteral("Setting");
const QString kZoomKey = QStringLiteral("Zoom");

}  // namespace

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Report"));
    // The window frees itself on close, so it must be created with new, and whoever keeps a
    // pointer needs a guarded one such as VReport's QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 700);

    menuBar_ = new QMenuBar(this);
    menu_ = menuBar_->addMenu(QStringLiteral("&Report"));
    menu_->setObjectName(QStringLiteral("mnuReport"));
    addCommand(QStringLiteral("mnuRefresh"), QStringLiteral("&Refresh"), &ReportViewer::refreshReport);
    menu_->addSeparator();
    addCommand(QStringLiteral("mnuPageSetup"), QStringLiteral("Page Setup"), &ReportViewer::pageSetup);
    addCommand(QStringLiteral("mnuPrinter"), QStringLiteral("Printer Selection"), &ReportViewer::printerSelection);
    addCommand(QStringLiteral("mnuPrint"), QStringLiteral("Print"), &ReportViewer::printReport)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    menu_->addSeparator();
    QAction* close = menu_->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("mnuClose"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(close, &QAction::triggered, this, &QWidget::close);
    // Takes the menu's actions as they are now; a command added to the menu below this line would
    // not be among the window's own actions.
    addActions(menu_->actions());

    line_ = new QFrame(this);
    line_->setObjectName(QStringLiteral("Line1"));
    line_->setFrameShape(QFrame::HLine);
    line_->setFrameShadow(QFrame::Sunken);

    view_ = new ReportPageView(this);
    bool isNumber = false;
    const int tree = readConfigValue(QStringLiteral("ReportsGroupTree")).trimmed().toInt(&isNumber);
    // "1" shows the tree; "0", "2", an empty value or text that is no number hides it.
    view_->setGroupTreeVisible(isNumber && tree == 1);
    connect(view_, &ReportPageView::zoomChanged, this, &ReportViewer::storeZoom);
    connect(view_, &ReportPageView::menuRequested, this, [this] { menu_->popup(QCursor::pos()); });
}

// Defined here because unique_ptr needs the complete QPrinter to delete it, and the header only
// declares the class.
ReportViewer::~ReportViewer() = default;

QAction* ReportViewer::addCommand(const QString& name, const QString& text, void (ReportViewer::*slot)())
{
    QAction* action = menu_->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void ReportViewer::setDocument(std::shared_ptr<report::ReportDocument> document)
{
    view_->setDocument(std::move(document));
}

// Text, an empty value, a failed read or anything below 1 gives 1, the page width level; fractions
// are rounded, so "74.6" gives 75.
int ReportViewer::storedZoom()
{
    try {
        bool isNumber = false;
        const double level = platform::AppSettings().get(kApplication, kSection, kZoomKey).toDouble(&isNumber);
        return isNumber && level >= 1 ? int(std::lround(level)) : 1;
    } catch (const core::Error&) {
        return 1;
    }
}

void ReportViewer::storeZoom(int level)
{
    try {
        platform::AppSettings().save(kApplication, kSection, kZoomKey, QString::number(level));
    } catch (const core::Error&) {
        // The zoom is a convenience; an unwritable settings file keeps the old one.
    }
}

void ReportViewer::refreshReport()
{
    view_->refresh();
}

void ReportViewer::pageSetup()
{
    if (!view_->document())
        return;
    PageSetupDialog dialog(view_->document()->definition().page, this);
    dialog.exec();
    // Runs whatever way the dialog was left, as the result of exec is not looked at.
    refreshReport();
}

void ReportViewer::printerSelection()
{
    report::PrintDialogs::current().choosePrinter(*printer_, this);
    refreshReport();
}

void ReportViewer::printReport()
{
    if (!view_->document())
        return;
    try {
        report::printDocument(*view_->document(), *printer_, printer_->copyCount(), true, this);
    } catch (const core::Error& error) {
        // The error has to end here: this runs as a slot, and Qt does not support exceptions
        // passing through its signal delivery.
        platform::Prompts::message(error.description(), QStringLiteral("Report Error"), platform::MessageIcon::Critical);
    }
}

bool ReportViewer::event(QEvent* event)
{
    // Reading at each activation also brings in a level picked meanwhile in another viewer window.
    // The event still goes on to QWidget, which dispatches the resize and close handlers from
    // there.
    if (event->type() == QEvent::WindowActivate)
        view_->setZoom(storedZoom());
    return QWidget::event(event);
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The form's own geometry in twips: the view 60 below the line, 75 short
    // of the bottom and 50 short of the right edge.
    const widgets::DesignUnits units(this);
    const int top = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), top);
    line_->setGeometry(0, top, width(), 2);
    // If 60 and 75 twips come to 4 and 5 pixels, a window 700 high with a menu of 22 gives 673,
    // and the view runs from 26 to 699. In a window too low for a positive height the view keeps
    // the last one that fitted.
    const int height = this->height() - top - units.down(75);
    if (height > 0)
        viewerHeight_ = height;
    view_->setGeometry(0, top + units.down(60), width() - units.across(50), viewerHeight_);
}

void ReportViewer::closeEvent(QCloseEvent* event)
{
    // Ends the event loop in which VReport::openReport waits for this window.
    emit closed();
    QWidget::closeEvent(event);
}

}  // namespace common
