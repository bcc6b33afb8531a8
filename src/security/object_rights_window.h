#pragma once

#include "security/rights_window.h"

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;

namespace security {

// frmAuth ("User Authorities"): grants and withdraws one user's object
// rights in the open company, filtered by module and sub-menu; copies all
// rights of one user to another; prints the two rights reports.
class ObjectRightsWindow : public RightsWindow {
    Q_OBJECT

public:
    explicit ObjectRightsWindow(Security& security, QWidget* parent = nullptr);

private:
    void buildWidgets();
    void buildMenu();
    void load();
    void moduleChosen();
    void subMenuChosen();
    std::optional<QString> moduleFilter() const;
    std::optional<QString> subMenuFilter() const;
    void refresh() override;
    void writeRights(db::Connection& company, const QString& user) override;
    void copy();
    void print(const QString& reportFile);
    void setListsEnabled(bool enabled);

    std::vector<std::int64_t> rowIds_;

    QListWidget* lstModules_ = nullptr;
    QListWidget* lstMenu_ = nullptr;
    QComboBox* cboUser1_ = nullptr;
};

}  // namespace security
