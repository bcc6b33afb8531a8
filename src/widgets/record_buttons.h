#pragma once

class QPushButton;
class QWidget;

namespace widgets {

// The Save, Delete and Close row of a record screen. Save and Delete wait
// for a record to be loaded; Close skips the check of the box being left.
struct RecordButtons {
    QPushButton* save;
    QPushButton* remove;
    QPushButton* close;
};

RecordButtons recordButtons(QWidget* screen);

}  // namespace widgets
