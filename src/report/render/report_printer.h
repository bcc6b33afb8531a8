#pragma once

class QPrinter;
class QWidget;

namespace report {

class ReportDocument;

// Where the print dialog and the printer set-up dialog come from; tests
// install one that answers without showing a window.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Lets the user choose printer and copies; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent) = 0;
    // Called before every print, after the dialog if any.
    virtual void prepare(QPrinter&) {}

    static PrintDialogs& current();
    // nullptr restores the Qt dialogs.
    static void install(PrintDialogs* dialogs);
};

// Prints every page in `copies` copies on the printer's page, after the
// print dialog when `prompt` is true. False when the user cancelled.
bool printDocument(ReportDocument& document, QPrinter& printer, int copies, bool prompt, QWidget* parent = nullptr);

}  // namespace report
