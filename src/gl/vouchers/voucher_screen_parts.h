#pragma once

#include "gl/vouchers/voucher_line_model.h"

#include <QDate>
#include <QString>

namespace common {
class Company;
}

class QComboBox;
class QLineEdit;
class QWidget;

namespace gl {

class VoucherGrid;
class VoucherPrinter;

// What both voucher screens show and do alike beside their grid.
namespace screen_parts {

// The years that hold vouchers, ascending, and the current year last
// when none of them is it; the current year selected. A failed read
// leaves the current year alone.
void fillYears(QComboBox* years, db::Connection& connection);
// "01" to "12", the current month selected.
void fillMonths(QComboBox* months);
// The totals boxes in "#,##0.00".
void showTotals(const VoucherTotals& totals, QLineEdit* debit, QLineEdit* credit, QLineEdit* outOf);
// The details of the current line below the grid.
void showLine(const VoucherLine& line, QLineEdit* account, QLineEdit* accountName, QLineEdit* subAccount,
              QLineEdit* subAccountName, QLineEdit* balance);
// A read-only box of the screen.
QLineEdit* shownBox(QWidget* screen, const QString& name, const QString& text = {});
// The temporary save and restore of the lines, with their questions and
// failures; the folder is the user's data folder unless a test gives one.
void tempSave(VoucherGrid& grid, const QString& folder);
void tempRestore(VoucherGrid& grid, const VoucherLineModel& model, const QString& folder);

// After a save: prints the voucher when PrintOnSave asks for it. A print
// that fails is ignored: the voucher stays saved.
void printSaved(VoucherPrinter& printer, db::Connection& connection, const QString& caption, const QString& bookId,
                std::int32_t configId, std::int64_t docNo, const common::Company& company, const QDate& date);

}  // namespace screen_parts

}  // namespace gl
