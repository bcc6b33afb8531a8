#pragma once

#include "widgets/module_control.h"

#include <functional>

class QPushButton;

namespace widgets {

// The frame of a report dialog: laid out at its design size (in twips) and
// never smaller, larger where its content needs more, set up once at first focus, closed by cmdClose, and a Print
// that traps every error into a critical box titled with the host's caption.
class ReportDialog : public ModuleControl {
    Q_OBJECT

public:
    ReportDialog(int designWidthTwips, int designHeightTwips, QWidget* parent = nullptr);

    QPushButton* cmdClose;

protected:
    // The kept connection, reopened when it was closed; a failed reopening
    // still gives it back.
    db::Connection* openConnection() const;
    // The kept connection for a print; throws core::Error when the host set none.
    db::Connection& printConnection() const;
    // Runs a print; an error it throws is shown and ends it.
    void trapPrint(const std::function<void()>& print) const;
};

}  // namespace widgets
