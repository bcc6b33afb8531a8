#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

class QLineEdit;
class QPushButton;

namespace gl {

// The optional analysis codes of the accounts (ctlGLOpt).
class OptionalCodeScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit OptionalCodeScreen(QWidget* parent = nullptr);

    QLineEdit* txtOptID;
    QPushButton* cmdFind;
    QLineEdit* txtOptName;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

private:
    bool loadCode();
    void save();
    void find();

    widgets::FieldValidator validator_;
    finder::Finder finder_;
};

}  // namespace gl
