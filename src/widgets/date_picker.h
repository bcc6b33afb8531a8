#pragma once

#include <QDateEdit>

namespace widgets {

// The suite's date field: "dd-MMM-yyyy" with English month names whatever
// the workstation's locale, and a calendar to pick from.
class DatePicker : public QDateEdit {
    Q_OBJECT

public:
    static constexpr const char* kDisplayFormat = "dd-MMM-yyyy";

    explicit DatePicker(QWidget* parent = nullptr);
    explicit DatePicker(QDate date, QWidget* parent = nullptr);
};

}  // namespace widgets
