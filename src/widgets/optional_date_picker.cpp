/*
 * Combines a tick box and a date picker into one optional date: the tick decides whether there is
 * a date, and the picker holds it. The picker is enabled only while the box is ticked, whether the
 * user or setValue() changes the tick.
 */
#include "widgets/optional_date_picker.h"

#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace widgets {

OptionalDatePicker::OptionalDatePicker(QWidget* parent)
    : QWidget(parent), tick_(new QCheckBox(this)), picker_(new DatePicker(QDate::currentDate(), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tick_);
    layout->addWidget(picker_, 1);
    setFocusProxy(picker_);
    connect(tick_, &QCheckBox::toggled, picker_, &QWidget::setEnabled);
    setValue(std::nullopt);
}

std::optional<QDate> OptionalDatePicker::value() const
{
    if (!tick_->isChecked())
        return std::nullopt;
    return picker_->date();
}

void OptionalDatePicker::setValue(const std::optional<QDate>& date)
{
    if (date)
        picker_->setDate(*date);
    tick_->setChecked(date.has_value());
    // toggled is emitted only when the tick changes. In the constructor the box is already
    // unticked, so this line is what disables the picker.
    picker_->setEnabled(date.has_value());
}

}  // namespace widgets
