#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gl {

// The voucher books (ctlBooks).
class BooksScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit BooksScreen(QWidget* parent = nullptr);

    QLineEdit* txtBookID;
    QPushButton* cmdFind;
    QLineEdit* txtBookName;
    QComboBox* cboNEnt;

    // The id as typed, once it has both its characters.
    widgets::SetupKey key() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool keyLeft() override;
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;
    bool hasRow(const widgets::SetupKey& key) override;
    void removeRow(const widgets::SetupKey& key) override;
    // Delete waits for the next lookup after a save too.
    void rowSaved() override;

private:
    void find();

    finder::Finder finder_;
};

}  // namespace gl
