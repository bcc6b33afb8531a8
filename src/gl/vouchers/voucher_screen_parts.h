#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

namespace common {
class Company;
}
namespace db {
class Connection;
}
namespace widgets {
class DatePicker;
}

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace gl {

class VoucherPrinter;
struct SaveResult;

// What both voucher screens do alike in their header.
namespace screen_parts {

// The years that hold vouchers, ascending, and the current year last
// when none of them is it; the current year selected. A failed read
// leaves the current year alone.
void fillYears(QComboBox* years, db::Connection& connection);
// "01" to "12", the current month selected.
void fillMonths(QComboBox* months);
// The server's date from the inventory options; when they allow no other
// date, the date and the period boxes keep to it.
void takeServerDate(widgets::DatePicker* date, QComboBox* years, QComboBox* months, db::Connection& connection);
// The date check on leaving the date picker: "Invalid Date." when the
// date is not in the period chosen.
bool dateInPeriod(const QDate& date, const QComboBox* years, const QComboBox* months);
int monthOf(const QComboBox* months);
int yearOf(const QComboBox* years);

QLineEdit* shownBox(QWidget* screen, const QString& name, const QString& text = {});
QPushButton* button(QWidget* screen, const QString& name, const QString& caption);

// A refused save's message: a stop for a row check, else an exclamation.
void showRefusal(const SaveResult& result, const QString& caption);

// After a save: prints the voucher when PrintOnSave asks for it. A print
// that fails is ignored: the voucher stays saved.
void printSaved(VoucherPrinter& printer, db::Connection& connection, const QString& caption, const QString& bookId,
                std::int32_t configId, std::int64_t docNo, const common::Company& company, const QDate& date);

}  // namespace screen_parts

}  // namespace gl
