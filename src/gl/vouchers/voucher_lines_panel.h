#pragma once

#include "gl/vouchers/voucher_line_model.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class QPushButton;

namespace widgets {
class DataGrid;
}

namespace gl {

class VoucherGrid;

// The part both voucher screens share below their header: the line grid,
// the details of the current line, the totals and the two buttons of the
// temporary voucher file.
class VoucherLinesPanel : public QWidget {
    Q_OBJECT

public:
    // outOfCaption: "Out of balance by:" or "Net Balance:".
    VoucherLinesPanel(const QString& outOfCaption, QWidget* parent);
    ~VoucherLinesPanel() override;

    // At the screen's set-up: the line model on the screen's connection,
    // the grid's columns and the user's widths under the grid key.
    void setUp(db::Connection& connection, LineStore store, const QString& widthsKey);
    bool isSetUp() const { return grid_ != nullptr; }
    VoucherLineModel& model() { return *model_; }
    VoucherGrid& grid() { return *grid_; }
    // The folder of "jv.txt": the user's data folder unless a test gives one.
    void setTempFolder(const QString& folder) { tempFolder_ = folder; }

    widgets::DataGrid* grdJV;
    QLineEdit* txtAccounttID;
    QLineEdit* txtAcctName;
    QLineEdit* txtSubAccID;
    QLineEdit* txtSubAccName;
    QLineEdit* txtBalance;
    QLineEdit* txtTotalDr;
    QLineEdit* txtTotalCr;
    QLineEdit* txtOutOf;
    QPushButton* cmdTempSave;
    QPushButton* cmdTempRestore;

private:
    void showTotals();
    void showCurrentLine();
    void tempSave();
    void tempRestore();

    std::unique_ptr<VoucherLineModel> model_;
    VoucherGrid* grid_ = nullptr;
    QString tempFolder_;
};

}  // namespace gl
