#pragma once

#include "common/report_wrapper/report_launcher.h"
#include "finder/finder.h"
#include "finder/lookup.h"
#include "widgets/report_dialog.h"

class QLineEdit;
class QPushButton;

namespace pos {

// The frame of the point-of-sale report screens: the Print button, a
// Finder kept from the first lookup, and the wrapper the screen asks for.
// Print hands printLaunch() to the wrapper; what fails is shown alone,
// titled with the window's caption, and no report opens.
class PosReportDialog : public widgets::ReportDialog {
    Q_OBJECT

public:
    PosReportDialog(int widthTwips, int heightTwips, common::ReportLauncher::Wrapper wrapper, QWidget* parent);

    QPushButton* cmdPrint;

    common::ReportLauncher& launcher() { return launcher_; }
    // Throws core::Error when a box does not convert.
    virtual common::ReportLaunch printLaunch() const = 0;

protected:
    // Opens `lookup` beside `box`: the chosen value replaces the text and
    // the box gets the focus either way.
    void findInto(QLineEdit* box, finder::Lookup lookup);
    // The same Finder, for a lookup that writes more than one box.
    finder::Finder& lookupFinder() { return finder_; }

private:
    finder::Finder finder_;
    common::ReportLauncher launcher_;
};

}  // namespace pos
