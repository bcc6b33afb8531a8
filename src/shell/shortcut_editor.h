#pragma once

#include "widgets/field_validator.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace addon {
class KeyboardAddon;
}

namespace shell {

class CompanySession;

// The custom shortcut editor (frmAddIcon): leaving the key box loads that
// shortcut ("&Save") or empties the fields for a new one ("&Add"); Save
// writes the fields under the key as they stand.
class ShortcutEditor : public QDialog {
    Q_OBJECT

public:
    explicit ShortcutEditor(CompanySession& session, QWidget* parent = nullptr);
    ~ShortcutEditor() override;

    // What leaving the key box does.
    void loadKey();
    void save();

private:
    void find();
    void showError(const QString& description, const char* procedure);

    CompanySession& session_;
    QLineEdit* txtIconKey_;
    QLineEdit* txtIconText_;
    QComboBox* cboIconImage_;
    QLineEdit* txtControlName_;
    QLineEdit* txtControlText_;
    QComboBox* cboAllowEdit_;
    QPushButton* cmdSave_;
    widgets::FieldValidator validator_;
    std::unique_ptr<addon::KeyboardAddon> keyboard_;
};

}  // namespace shell
