#pragma once

#include "common/report_wrapper/report_launcher.h"
#include "finder/finder.h"
#include "finder/lookup.h"
#include "widgets/report_dialog.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace widgets {
class CodeEdit;
class DatePicker;
}

namespace inventory {

// The frame of the stock report dialogs: the item pair (masked, the upper
// box "99-99-99-9999" from the first focus) and the location pair ("0" and
// a row of nines), each box with its lookup button, Print and Close. Print
// hands printLaunch() to the wrapper and shows what fails.
class StockReportDialog : public widgets::ReportDialog {
    Q_OBJECT

public:
    struct Design {
        int widthTwips = 0;
        int heightTwips = 0;
        bool itemPair = true;
        // 0, a pair, or two pairs (indexes 0-1 and 2-3), each from "0" to highestLocation.
        int locationBoxes = 2;
        QString highestLocation;
        common::ReportLauncher::Wrapper wrapper = common::ReportLauncher::Wrapper::Kept;
    };

    StockReportDialog(const Design& design, QWidget* parent);

    // Null in a dialog without an item pair.
    std::array<widgets::CodeEdit*, 2> txtItemID{};
    std::array<QPushButton*, 2> cmdFindItem{};
    std::vector<QLineEdit*> txtLocID;
    std::vector<QPushButton*> cmdFindLoc;
    QPushButton* cmdPrint;

    common::ReportLauncher& launcher() { return launcher_; }
    // Throws core::Error when a box does not convert.
    virtual common::ReportLaunch printLaunch() const = 0;

protected:
    void setUp() override;
    // The table or view the item lookups list.
    virtual QString itemTable() const { return QStringLiteral("ICITEM"); }
    // The lookup beside location box `index`: every location of ICLOC.
    virtual void findLocation(int index);

    // The upper item box follows the lower one (its range bound, or in serial
    // mode its copy); the upper location box copies the lower one.
    void followLowerItem();
    void followLowerLocation();
    virtual bool serialMode() const { return false; }

    // Rows "From/To Item ID:" and "From/To Loc ID:" from `row` on; the next row.
    int addItemRows(QGridLayout* layout, int row);
    int addLocationRows(QGridLayout* layout, int row);

    // FROMDATE, TODATE, FROMITEM, TOITEM, FROMLOC, TOLOC and DESCP, as the
    // ledger, stock and summary files take them.
    common::VReport::Entries rangeParameters(const widgets::DatePicker* from, const widgets::DatePicker* to,
                                             const QLineEdit* description) const;

    // A caption and a field per row from `row` on; the next row.
    int addFieldRows(QGridLayout* layout, int row, std::initializer_list<std::pair<const char*, QWidget*>> fields);
    int addPairRows(QGridLayout* layout, int row, const std::array<const char*, 2>& captions,
                    const std::array<QLineEdit*, 2>& boxes, const std::array<QPushButton*, 2>& buttons);
    // FindInto over a table by name, captioned with it.
    void find(QLineEdit* box, const QString& table);
    // FindInto over the lookup's source (a statement, say), opened on the box's text.
    void find(QLineEdit* box, finder::Lookup lookup);

private:

    finder::Finder finder_;
    common::ReportLauncher launcher_;
};

}  // namespace inventory
