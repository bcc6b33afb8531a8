#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QLineEdit;
class QPushButton;

namespace inventory {

// The price-list codes (ctlPRCS).
class PriceListScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit PriceListScreen(QWidget* parent = nullptr);

    QLineEdit* txtPriceList;
    QPushButton* cmdPRFind;
    QLineEdit* txtPriceListName;

protected:
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;
    bool hasRow(const widgets::SetupKey& key) override;
    void removeRow(const widgets::SetupKey& key) override;
    // Delete stays enabled after a delete; a second one finds no row and asks nothing.
    void rowRemoved() override;

private:
    finder::Finder finder_;
};

}  // namespace inventory
