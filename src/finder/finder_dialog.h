#pragma once

#include "finder/field_id.h"
#include "finder/finder_request.h"
#include "finder/search_row.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace db {
class Connection;
}

namespace finder {

class FinderModel;
class FinderSettings;
class FinderSource;

// The lookup window: up to three typed filter rows over a read-only grid of
// a table, view or select statement, searched about 1.5 s after typing (or
// by "Find Now"), and the chosen row handed back. It opens its own
// connection and remembers its layout per user and per source.
class FinderDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFilterRows = 3;
    static constexpr int kSearchDelayMs = 1500;

    explicit FinderDialog(const FinderRequest& request, QWidget* parent = nullptr);
    ~FinderDialog() override;

    // Opens the connection, lists the rows, positions on the initial key and
    // applies the remembered layout. A failure is shown, titled "Finder",
    // and gives false: the dialog is then not to be shown.
    bool load();

    // The rows of the filter rows in use, with the remembered choices.
    void search();
    // Writes the listed rows to an .xlsx file at `path`.
    void exportTo(const QString& path);
    // The menu's export: asks where to save, writes there and says where.
    void exportList();

    // After Select: the text of the identified column of the chosen row.
    // Empty after Cancel, for an unknown column, or with no current row.
    QString chosenText(const FieldId& id) const;
    bool selected() const { return chosenRow_.has_value(); }

    FinderModel& model() const { return *model_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct FilterRowControls {
        QComboBox* field = nullptr;
        QComboBox* type = nullptr;
        QLineEdit* text = nullptr;
    };
    struct ColumnLayout {
        int width = 0;
        int position = 0;
    };

    void buildControls();
    void connectControls();
    void showRow(int row, bool visible);
    void joinerChosen(int joiner, int index);
    void filterTextChanged(int row);
    std::vector<SearchRow> activeRows() const;
    void runListing(const std::vector<Condition>& conditions, bool firstResult);
    void positionOnInitialKey();
    bool initialKeyListedLater(int column) const;
    void applySettings();
    void applyLayout(const std::vector<ColumnLayout>& layout);
    std::vector<ColumnLayout> currentLayout() const;
    std::vector<ColumnLayout> rememberedLayout() const;
    void saveSettings();
    void selectCurrent();
    void showGridMenu(const QPoint& at);
    void copyCell();
    void restoreColumnOrder();
    void moveToRow(int row);

    FinderRequest request_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<FinderSource> source_;
    std::unique_ptr<FinderSettings> settings_;
    // Set at load when no place is remembered: the first show centres it.
    bool centreWhenShown_ = false;
    FinderModel* model_ = nullptr;
    std::array<FilterRowControls, kFilterRows> rows_;
    std::array<QComboBox*, kFilterRows - 1> joiners_{};
    QTableView* grid_ = nullptr;
    QPushButton* findNow_ = nullptr;
    QCheckBox* autoRefresh_ = nullptr;
    QPushButton* select_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* searchTimer_ = nullptr;
    bool loaded_ = false;
    std::optional<int> chosenRow_;
};

}  // namespace finder
