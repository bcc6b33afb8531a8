#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gl {

// The voucher books (ctlBooks).
class BooksScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit BooksScreen(QWidget* parent = nullptr);

    QLineEdit* txtBookID;
    QPushButton* cmdFind;
    QLineEdit* txtBookName;
    QComboBox* cboNEnt;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool loadBook();
    void save();
    void remove();
    void find();

    widgets::FieldValidator validator_;
    finder::Finder finder_;
};

}  // namespace gl
