#pragma once

#include "platform/spreadsheet/sheet.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class Error;
}

namespace widgets {

class DataGrid;

// A column an import needs: the heading looked for (any letter case) and
// the name listed when the sheet lacks it.
struct RequiredColumn {
    QString heading;
    QString shown;
};

// How one import window's source behaves.
struct SheetSourceOptions {
    // The window named in error messages ("frmVouchin").
    QString windowName;
    QString initialStatus = QStringLiteral("Ready");
    // The last sheet is preselected after listing, else the first.
    bool preselectLast = true;
    // Choosing a sheet reads it; otherwise the "Get Data" button does.
    bool readOnChoose = true;
    bool showGrid = true;
    QString gridName = QStringLiteral("TDBGrid1");
    // False: the window places the grid (grid()) where it wants it.
    bool gridInPanel = true;
    // Failures show their description alone, titled "Error", instead of
    // the standard message.
    bool plainErrors = false;
};

// The workbook, sheet and check part every spreadsheet import shares: the
// file box and its browse button, the sheet list, the missing-columns list,
// the status and (where the window shows one) the grid of rows. A read
// enables the window's action button exactly when no column is missing.
class SheetSourcePanel : public QWidget {
    Q_OBJECT

public:
    explicit SheetSourcePanel(SheetSourceOptions options, QWidget* parent = nullptr);
    ~SheetSourcePanel() override;

    // Asked at each read, so a window whose needs change with a choice
    // (the voucher import's method) answers for the moment of the read.
    void setRequiredColumns(std::function<std::vector<RequiredColumn>()> columns) { required_ = std::move(columns); }
    void setActionButton(QPushButton* button) { action_ = button; }

    // The rows of the last read that found every column; null before one.
    std::shared_ptr<const platform::Sheet> sheet() const { return sheet_; }
    // The workbook and sheet the boxes name now, which a failed listing or
    // read may have left apart from sheet().
    QString chosenFile() const;
    QString chosenSheet() const;
    QPushButton* getDataButton() const { return cmdRef_; }
    DataGrid* grid() const { return grid_; }
    // What the window's own step has to say, in the status line.
    void setStatus(const QString& text);

    void browse();
    void fillSheets();
    void fillData();

signals:
    void sheetRead();

private:
    void showFailure(const core::Error& error, const QString& procedure);

    SheetSourceOptions options_;
    std::function<std::vector<RequiredColumn>()> required_;
    std::shared_ptr<const platform::Sheet> sheet_;
    QPushButton* action_ = nullptr;
    QLineEdit* txtFile_;
    QPushButton* cmdBrowse_;
    QComboBox* cboSheet_;
    QPushButton* cmdRef_ = nullptr;
    QComboBox* cboMissingCols_;
    QLabel* lblStatus_;
    DataGrid* grid_ = nullptr;
};

// The missing columns of `sheet` for the list, in the list's order, each once.
QStringList missingColumns(const platform::Sheet& sheet, const std::vector<RequiredColumn>& required);

}  // namespace widgets
