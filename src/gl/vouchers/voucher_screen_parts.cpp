/*
 * Fills and reads the header controls the voucher screens share, and shows or prints the outcome
 * of a save. The year and month boxes together form the period; fillYears and fillMonths have to
 * run before takeServerDate, which selects among their items. monthOf and yearOf read the period
 * back from the boxes' text, and dateInPeriod compares the picked date with it. After a save,
 * showRefusal reports a refusal and printSaved handles the optional print.
 */
#include "gl/vouchers/voucher_screen_parts.h"

#include "common/company.h"
#include "common/inventory.h"
#include "core/leading_number.h"
#include "gl/vouchers/voucher_routines.h"
#include "gl/vouchers/voucher_store.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace gl::screen_parts {

void fillYears(QComboBox* years, db::Connection& connection)
{
    const QString current = QString::number(QDate::currentDate().year());
    years->clear();
    try {
        db::Query query(connection, "SELECT DISTINCT " + connection.dialect().yearOf("DocDate") +
                                        " AS YearNo FROM GLTRH ORDER BY YearNo");
        query.exec();
        while (query.next())
            years->addItem(QString::number(query.integer("YearNo")));
    } catch (const std::exception&) {
        // The list keeps what it read; the current year is added below.
    }
    // findText gives -1 when the text is missing. With 2021 and 2022 read and 2024 current, 2024
    // is appended; after a failed first read it is the sole item.
    if (years->findText(current) < 0)
        years->addItem(current);
    years->setCurrentIndex(years->findText(current));
}

void fillMonths(QComboBox* months)
{
    months->clear();
    for (int month = 1; month <= 12; ++month)
        months->addItem(QString("%1").arg(month, 2, 10, QChar(u'0')));
    // The items start at "01" on index 0, so March (3) selects index 2, "03".
    months->setCurrentIndex(QDate::currentDate().month() - 1);
}

void takeServerDate(widgets::DatePicker* date, QComboBox* years, QComboBox* months, db::Connection& connection)
{
    common::Inventory inventory;
    inventory.setConnection(&connection);
    inventory.storeOptions();
    const QDate serverDate = inventory.currentDate();
    if (serverDate.isValid())
        date->setDate(serverDate);
    // When other dates are allowed, the picker just starts at the server's date and the period
    // boxes stay as they were.
    if (!inventory.currentDateOnly())
        return;
    date->setEnabled(false);
    years->setCurrentText(QString::number(serverDate.year()));
    months->setCurrentIndex(serverDate.month() - 1);
    years->setEnabled(false);
    months->setEnabled(false);
}

int monthOf(const QComboBox* months)
{
    // The leading zero does no harm: "07" gives 7, which compares directly with QDate::month().
    return static_cast<int>(core::leadingNumber(months->currentText()));
}

int yearOf(const QComboBox* years)
{
    return static_cast<int>(core::leadingNumber(years->currentText()));
}

bool dateInPeriod(const QDate& date, const QComboBox* years, const QComboBox* months)
{
    if (date.year() == yearOf(years) && date.month() == monthOf(months))
        return true;
    // The message is shown from here, so a caller has only to act on the false.
    platform::Prompts::message("Invalid Date.", "Date", platform::MessageIcon::Critical);
    return false;
}

QLineEdit* shownBox(QWidget* screen, const QString& name, const QString& text)
{
    // The screen is the Qt parent and deletes the box. Read-only without focus means the user can
    // neither type in it nor tab to it.
    auto* box = new QLineEdit(text, screen);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton* button(QWidget* screen, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, screen);
    button->setObjectName(name);
    return button;
}

void showRefusal(const SaveResult& result, const QString& caption)
{
    // lineRefused is set by the row checks alone; refusals of the header, the totals or the ids
    // get the milder icon.
    platform::Prompts::message(result.refusal, caption,
                               result.lineRefused ? platform::MessageIcon::Critical : platform::MessageIcon::Exclamation);
}

void printSaved(VoucherPrinter& printer, db::Connection& connection, const QString& caption, const QString& bookId,
                std::int32_t configId, std::int64_t docNo, const common::Company& company, const QDate& date)
{
    try {
        // Stands inside the try so that a setting that throws when read cannot make a finished
        // save look failed.
        if (!printsOnSave())
            return;
        std::array<QString, 6> signs;
        for (int i = 0; i < 6; ++i)
            signs[i] = company.sign(i + 1);
        printVoucher(printer, connection, caption, bookId, configId, docNo, company.companyName(), date, signs);
    } catch (const std::exception&) {
        // The voucher is committed; the print is only a convenience.
    }
}

}  // namespace gl::screen_parts
