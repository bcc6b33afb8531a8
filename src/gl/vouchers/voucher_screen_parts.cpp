#include "gl/vouchers/voucher_screen_parts.h"

#include "common/company.h"
#include "core/amount_format.h"
#include "core/error.h"
#include "gl/vouchers/temp_voucher_file.h"
#include "gl/vouchers/voucher_grid.h"
#include "gl/vouchers/voucher_routines.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>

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
    }
    if (years->findText(current) < 0)
        years->addItem(current);
    years->setCurrentIndex(years->findText(current));
}

void fillMonths(QComboBox* months)
{
    months->clear();
    for (int month = 1; month <= 12; ++month)
        months->addItem(QString("%1").arg(month, 2, 10, QChar(u'0')));
    months->setCurrentIndex(QDate::currentDate().month() - 1);
}

void showTotals(const VoucherTotals& totals, QLineEdit* debit, QLineEdit* credit, QLineEdit* outOf)
{
    debit->setText(core::formatAmount(totals.debit));
    credit->setText(core::formatAmount(totals.credit));
    outOf->setText(core::formatAmount(totals.outOf()));
}

void showLine(const VoucherLine& line, QLineEdit* account, QLineEdit* accountName, QLineEdit* subAccount,
              QLineEdit* subAccountName, QLineEdit* balance)
{
    account->setText(line.accountId);
    accountName->setText(line.accountTitle);
    subAccount->setText(line.subId);
    subAccountName->setText(line.subTitle);
    balance->setText(core::formatAmount(line.balance));
}

QLineEdit* shownBox(QWidget* screen, const QString& name, const QString& text)
{
    auto* box = new QLineEdit(text, screen);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void tempSave(VoucherGrid& grid, const QString& folder)
{
    if (platform::Prompts::message("Are you sure want to save data from temp file?", "Save",
                                   platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
        platform::MessageAnswer::Yes)
        return;
    try {
        TempVoucherFile(folder).save(grid.lines());
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), "Save Temp", platform::MessageIcon::Critical);
    }
}

void tempRestore(VoucherGrid& grid, const VoucherLineModel& model, const QString& folder)
{
    if (platform::Prompts::message("Are you sure want to resotre data from temp file?", "Restore",
                                   platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
        platform::MessageAnswer::Yes)
        return;
    try {
        const auto lines = TempVoucherFile(folder).load(model);
        if (!lines)
            platform::Prompts::message("Temp data not found.", {}, platform::MessageIcon::None);
        else if (!lines->empty())
            grid.setLines(*lines);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), "Restore Temp", platform::MessageIcon::Critical);
    }
}

void printSaved(VoucherPrinter& printer, db::Connection& connection, const QString& caption, const QString& bookId,
                std::int32_t configId, std::int64_t docNo, const common::Company& company, const QDate& date)
{
    try {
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
