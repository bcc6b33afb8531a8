/*
 * Sends a run document to a QPrinter page by page. The dialogs object in force, an installed one
 * or else Qt's, is asked for a printer when prompting and then gets its chance to set the printer
 * up before painting begins.
 */
#include "report/render/report_printer.h"

#include "core/error.h"
#include "report/engine/report_document.h"
#include "report/render/page_painter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

namespace {

class QtPrintDialogs : public PrintDialogs {
public:
    bool choosePrinter(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

// Holds a plain pointer: whoever installs an object keeps it alive until it is replaced.
PrintDialogs*& installed()
{
    static PrintDialogs* dialogs = nullptr;
    return dialogs;
}

}  // namespace

PrintDialogs& PrintDialogs::current()
{
    static QtPrintDialogs qt;
    return installed() ? *installed() : qt;
}

void PrintDialogs::install(PrintDialogs* dialogs)
{
    installed() = dialogs;
}

bool printDocument(ReportDocument& document, QPrinter& printer, int copies, bool prompt, QWidget* parent)
{
    const PageSetup& setup = document.definition().page;
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(setup.size), setup.orientation, QMarginsF(0, 0, 0, 0)));
    // Set ahead of the dialog, which works on this same printer and may change it.
    printer.setCopyCount(std::max(1, copies));
    if (prompt && !PrintDialogs::current().choosePrinter(printer, parent))
        return false;
    PrintDialogs::current().prepare(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        throw core::Error(QStringLiteral("The printer %1 cannot print.").arg(printer.printerName()));
    // Pages are laid out in mils: at 600 dpi one mil is 0.6 device units.
    const double scale = printer.resolution() / 1000.0;
    painter.scale(scale, scale);
    const int count = document.pageCount();
    for (int i = 0; i < count; ++i) {
        // begin() has already opened the first sheet.
        if (i > 0)
            printer.newPage();
        paintPage(painter, document, *document.page(i));
    }
    painter.end();
    return true;
}

}  // namespace report
