#pragma once

#include <QList>
#include <QString>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace widgets {

class DatePicker;

// A button of an import window, found by its name; Enter in a box does not
// press it.
QPushButton* importButton(const char* name, const QString& caption, QWidget* parent = nullptr);

// The location box "txtLocID" with its lookup button "cmdFindLoc" and the
// document date "dtpDocDate" (today), labelled as the stock imports label
// them.
struct LocationAndDate {
    QLineEdit* txtLocID;
    QPushButton* cmdFindLoc;
    DatePicker* dtpDocDate;
    QFormLayout* layout;
};
LocationAndDate locationAndDate(QWidget* window);

// The foot of an import window: the progress bar "pBar", empty, then the
// window's own buttons and "Close".
struct ImportFoot {
    QProgressBar* pBar;
    QPushButton* cmdClose;
    QHBoxLayout* layout;
};
ImportFoot importFoot(const QList<QPushButton*>& actions);

}  // namespace widgets
