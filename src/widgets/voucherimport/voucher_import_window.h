#pragma once

#include "database/voucher_import.h"
#include "widgets/sheet_source_panel.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;

namespace db {
class Connection;
}

namespace widgets {

class DatePicker;

// What sets one voucher import window apart from another.
struct VoucherImportSetup {
    // The window's name, also in its error messages.
    QString windowName;
    // The company connection the vouchers go to, asked at each import.
    std::function<db::Connection&()> connection;
    // The login name the vouchers carry, asked at each import.
    std::function<QString()> user;
    // The columns "Get Data" lists when missing, for a method; every
    // column the method reads when not given.
    std::function<std::vector<RequiredColumn>(database::VoucherImportMethod)> requiredColumns;
    bool locationFromSheet = false;
};

// "Import G/L Voucher": sheet rows become general ledger vouchers by one
// of three methods, all of a run or none (database::VoucherImport).
class VoucherImportWindow : public QWidget {
    Q_OBJECT

public:
    explicit VoucherImportWindow(VoucherImportSetup setup, QWidget* parent = nullptr);

private:
    database::VoucherImportMethod method() const;
    void import();

    VoucherImportSetup setup_;
    SheetSourcePanel* source_;
    QComboBox* cboMethod_;
    DatePicker* dtpDocDate_;
    QCheckBox* chkPost_;
    QProgressBar* pBar_;
    QPushButton* cmdSave_;
};

// Every column the method reads, as "Get Data" lists them.
std::vector<RequiredColumn> readColumns(database::VoucherImportMethod method);

}  // namespace widgets
