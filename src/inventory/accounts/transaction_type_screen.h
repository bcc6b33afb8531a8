#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace inventory {

// The sales transaction types (ctlICTRType), opened from inventory and
// from point-of-sale setup alike.
class TransactionTypeScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit TransactionTypeScreen(QWidget* parent = nullptr);

    QLineEdit* txtTypeID;
    QPushButton* cmdFind;
    QLineEdit* txtDescp;
    QComboBox* cboNature;

protected:
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;

private:
    finder::Finder finder_;
    // A nature the list does not offer, as loaded: kept unless the user picks one.
    std::optional<int> unlistedNature_;
};

}  // namespace inventory
