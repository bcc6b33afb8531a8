#pragma once

#include "finder/finder.h"

#include <QWidget>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace db {
class Connection;
}

namespace widgets {
class DatePicker;
class SheetSourcePanel;
}  // namespace widgets

namespace openlot {

// frmStockAdj, "Import Opening Stock / Adjustment": one sheet becomes one
// posted opening document of a location (importOpeningStock).
class OpenlotWindow : public QWidget {
    Q_OBJECT

public:
    OpenlotWindow(db::Connection& company, QString user, QWidget* parent = nullptr);

private:
    void lookUpLocation();
    void import();

    db::Connection& company_;
    QString user_;
    finder::Finder finder_;
    widgets::SheetSourcePanel* source_;
    QLineEdit* txtLocID_;
    widgets::DatePicker* dtpDocDate_;
    QProgressBar* pBar_;
    QPushButton* cmdSave_;
};

}  // namespace openlot
