#pragma once

#include "finder/finder.h"
#include "shell/forms/stockcount/stock_count.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace widgets {
class DataGrid;
class DatePicker;
class SheetSourcePanel;
}  // namespace widgets

namespace shell {

class CompanySession;

namespace forms {

// "Stock Taking Adjustment": a counted sheet against the book stock of one
// location; the variances are saved as one adjustment document.
class StockCountWindow : public QWidget {
    Q_OBJECT

public:
    explicit StockCountWindow(CompanySession& session, QWidget* parent = nullptr);

private:
    StockCountScope scope() const;
    void process();
    void save();
    void showVariances();

    CompanySession& session_;
    finder::Finder finder_;
    widgets::SheetSourcePanel* source_;
    QLineEdit* txtLocID_;
    widgets::DatePicker* dtpDocDate_;
    QTabWidget* SSTab1_;
    widgets::DataGrid* grdAdj_;
    QLineEdit* txtItem1_;
    QLineEdit* txtItem2_;
    QProgressBar* pBar_;
    QPushButton* cmdProcess_;
    QPushButton* cmdSave_;
    std::vector<VarianceLine> lines_;
    // What the lines were counted against.
    StockCountScope processed_;
};

}  // namespace forms

}  // namespace shell
