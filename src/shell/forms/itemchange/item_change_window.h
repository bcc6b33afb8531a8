#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QLabel;

namespace widgets {
class CodeEdit;
class SheetSourcePanel;
}  // namespace widgets

namespace shell {

class CompanySession;

namespace forms {

// "Item Change Utility": one item code changed to or combined into
// another, typed or picked, or every pair of a sheet in one run.
class ItemChangeWindow : public QWidget {
    Q_OBJECT

public:
    explicit ItemChangeWindow(CompanySession& session, QWidget* parent = nullptr);

private:
    // The item's description; "Item Code Not Found." when there is none.
    QString descriptionOf(const QString& code) const;
    void findItem(widgets::CodeEdit* box);
    void processSingle();
    void postSheet();
    // Runs a change with the window disabled; true from it: changed.
    void runChange(const std::function<bool()>& change);

    CompanySession& session_;
    finder::Finder finder_;
    widgets::FieldValidator validator_;
    widgets::CodeEdit* txtItemID_;
    QLineEdit* txtDescp_;
    widgets::CodeEdit* txtToItemID_;
    QLineEdit* txtToDescp_;
    widgets::SheetSourcePanel* source_;
    QProgressBar* pBar_;
    QLabel* lblStatus_;
    QPushButton* cmdPost_;
};

}  // namespace forms

}  // namespace shell
