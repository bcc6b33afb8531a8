#pragma once

#include "finder/finder.h"
#include "widgets/cls_grid.h"
#include "widgets/setup_screen.h"

#include <vector>

class QLineEdit;
class QPushButton;

namespace widgets {
class CodeEdit;
class DataGrid;
class DatePicker;
}  // namespace widgets

namespace inventory {

struct SchemeDocument;

// The purchase incentive schemes (ctlICIncentives) with the documents their
// calculation counted and created. Calculating waits for sale entry, which
// the created sales are written through: Calculate stays disabled.
class IncentiveScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit IncentiveScreen(QWidget* parent = nullptr);

    QLineEdit* txtIncentiveID;
    QPushButton* cmdFM;
    QLineEdit* txtDescp;
    widgets::DatePicker* dtpFrom;
    widgets::DatePicker* dtpTo;
    widgets::CodeEdit* txtTItemID;
    QPushButton* cmdItemFind;
    QLineEdit* txtTQty;
    widgets::CodeEdit* txtSItemID;
    QPushButton* Command1;
    QLineEdit* txtSQty;
    widgets::DataGrid* grdE;
    widgets::DataGrid* grdI;
    QPushButton* cmdCalculate;

    // Calculates the stored scheme the key box names and shows its lists;
    // a failure is reported once and changes nothing.
    void calculate();

protected:
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;
    void removeRow(const widgets::SetupKey& key) override;
    void rowSaved() override;
    void rowRemoved() override;

private:
    void showDocuments(std::int64_t scheme);
    static void fill(widgets::ClsGrid& list, const std::vector<SchemeDocument>& documents);
    void findItem(widgets::CodeEdit* box);

    finder::Finder finder_;
    widgets::ClsGrid counted_;
    widgets::ClsGrid created_;
};

}  // namespace inventory
