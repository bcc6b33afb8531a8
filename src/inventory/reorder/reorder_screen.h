#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

#include <cstdint>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace widgets {
class CodeEdit;
}

namespace inventory {

// The reorder levels screen (ctlReorder): the quantities of an item at a
// location, keyed by the location chosen and the item code typed.
class ReorderScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit ReorderScreen(QWidget* parent = nullptr);

    QComboBox* cboLocID;
    widgets::CodeEdit* txtItemID;
    QPushButton* cmdFindItem;
    QLineEdit* txtMinLevel;
    QLineEdit* txtMaxLevel;
    QLineEdit* txtOrdLevel;
    QLineEdit* txtProjSales;

protected:
    void setUp() override;
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;
    void removeRow(const widgets::SetupKey& key) override;
    void rowRemoved() override {}
    void reportFailure(const core::Error& error, const QString& procedure) override;

private:
    // The chosen location; error 9 when none is chosen, as the list has no such place.
    std::int64_t locationId() const;
    void locationChosen();
    void findItem();

    finder::Finder finder_;
    std::vector<std::int64_t> locationIds_;
    // Another location chosen after a lookup: a pair without a row keeps
    // the quantities shown, which a save then stores for it.
    bool keepShownWhenMissing_ = false;
};

}  // namespace inventory
