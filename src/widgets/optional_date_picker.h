#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;

namespace widgets {

class DatePicker;

// A date that may be left out (an expected arrival date): a tick box
// beside a date picker; unticked holds no date and disables the picker.
class OptionalDatePicker : public QWidget {
    Q_OBJECT

public:
    explicit OptionalDatePicker(QWidget* parent = nullptr);

    std::optional<QDate> value() const;
    // No date unticks the box; the picker keeps its last date to start from.
    void setValue(const std::optional<QDate>& date);

    QCheckBox* tick() const { return tick_; }
    DatePicker* picker() const { return picker_; }

private:
    QCheckBox* tick_;
    DatePicker* picker_;
};

}  // namespace widgets
