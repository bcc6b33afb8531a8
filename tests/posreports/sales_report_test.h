#pragma once

#include "common/report_wrapper/report_launch.h"
#include "support/builders/collection_type.h"
#include "support/builders/company_options.h"
#include "support/builders/inventory_options.h"
#include "support/builders/item.h"
#include "support/builders/location.h"
#include "support/builders/sub_account.h"
#include "support/decimal_literal.h"
#include "support/hosted_screen.h"
#include "support/report_previews.h"
#include "support/settings_database_test.h"
#include "support/stopped_print.h"
#include "support/widget_driver.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <ostream>
#include <vector>

// Drawn texts in failure messages as they read.
inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A point-of-sale report screen opened as the shell opens it, its prints
// recorded, over a company with these sales (fiscal year 2026):
//   1-1 CASH, customer 7 "Asif Traders", 2026-03-02: rice (class A) 2 x 100,
//       soap (class "*", outside A to Z) 1 x 40; additional tax 5.
//   1-2 HIRE, customer 8 "Bilal Khan", 2026-03-05: rice 1 x 100; three
//       instalments of 40, 35, 35.
//   1-3 CASH, customer 7, 2026-03-09: rice returned, -1 x 100.
//   2-1 cr (a lower-case type, no collection row at location 2),
//       customer 9, 2026-03-10: oil (class B) 3 x 50.
class SalesReportTest : public testsupport::SettingsDatabaseTest {
protected:
    template <class Screen>
    Screen* openRecording(const QString& progId, const QString& caption)
    {
        auto* screen = qobject_cast<Screen*>(
            testsupport::openHostedScreen(host_, progId, caption, connection(), {{"User", "ayesha"}}));
        if (screen)
            screen->launcher().recordInstead([this](const common::ReportLaunch& l) { launches_.push_back(l); });
        return screen;
    }

    // The last print as one line: file, title, parameters, and after "own"
    // what goes after the file's own selection formula; "no print" when
    // the click printed nothing.
    QString printed(QPushButton* print)
    {
        const std::size_t before = launches_.size();
        uidriver::click(print);
        if (launches_.size() != before + 1)
            return QStringLiteral("no print");
        const common::ReportLaunch& l = launches_.back();
        QString line = l.reportSource + " | " + l.reportTitle + " | " + testsupport::launchParameters(l).join(", ");
        if (l.selection == common::ReportLaunch::Selection::AppendToFileOwn)
            line += " | own" + l.selectionFormula;
        else if (l.selection == common::ReportLaunch::Selection::FileOwn)
            line += " | own";
        return line;
    }

    // A print that a box stops: one critical box titled with the caption.
    void expectStopped(QPushButton* print, const QString& message, const QString& caption)
    {
        testsupport::expectStoppedPrint(prompts(), [&] { return printed(print); }, message, caption);
    }

    // Types over a box's text key by key (nothing: clears it) and leaves by Tab.
    static void retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        uidriver::press(Qt::Key_Backspace);
        uidriver::typeAndLeave(box, text);
    }

    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setMachineValue("Reports", QCoreApplication::applicationDirPath() + "/reports");
        using namespace testsupport;
        CompanyOptions().insert(connection());
        InventoryOptions().insert(connection());
        addLocation(connection(), 1, "Main Store");
        addLocation(connection(), 2, "Shop");
        run("INSERT INTO ICTRTYP (TypeID, Descp) VALUES ('CASH', 'Cash Sale'), ('HIRE', 'Hire Sale'), ('cr', 'Credit')");
        CollectionType(1, "CASH", "02-001-0001").insert(connection());
        CollectionType(1, "HIRE", "02-001-0002").hireSale().insert(connection());
        addSubAccount(connection(), "02-001-0001", 7, "Asif Traders");
        addSubAccount(connection(), "02-001-0002", 8, "Bilal Khan");
        Item("01-01-01-0001").description("Basmati Rice").stockUnit("Pcs").taxClass("A").insert(connection());
        Item("01-02-01-0001").description("Corn Oil").stockUnit("Pcs").taxClass("B").insert(connection());
        Item("03-01-01-0001").description("Soap").stockUnit("Pcs").taxClass("*").insert(connection());
        sale(1, 1, QDate(2026, 3, 2), "CASH", 7, "5");
        line(1, 1, "01-01-01-0001", "2", "100");
        line(1, 1, "03-01-01-0001", "1", "40");
        sale(1, 2, QDate(2026, 3, 5), "HIRE", 8, "0");
        line(1, 2, "01-01-01-0001", "1", "100");
        const char* instalments[][2] = {{"1", "40"}, {"2", "35"}, {"3", "35"}};
        for (const auto& [number, amount] : instalments)
            run("INSERT INTO PSINSTLD (LocID, DocID, InsNo, dueDate, prAmt, hcAmt, InsAmt, RecAmt)"
                " VALUES (1, 2, ?, ?, ?, 0, ?, 0)",
                {QString(number).toInt(), QDate(2026, 3 + QString(number).toInt(), 5), dec(amount),
                 dec(amount)});
        sale(1, 3, QDate(2026, 3, 9), "CASH", 7, "0");
        line(1, 3, "01-01-01-0001", "-1", "100");
        sale(2, 1, QDate(2026, 3, 10), "cr", 9, "0");
        line(2, 1, "01-02-01-0001", "3", "50");
    }

    void TearDown() override
    {
        previews_.reset();
        delete host_;
        EXPECT_EQ(prompts().unexpected(), QStringList());
        SettingsDatabaseTest::TearDown();
    }

    // The texts the launch's report draws, previewed for real.
    QStringList preview(const common::ReportLaunch& launch) { return previews_->preview(connection(), launch); }

    QPointer<widgets::HostWindow> host_;
    std::vector<common::ReportLaunch> launches_;
    std::unique_ptr<testsupport::ReportPreviews> previews_ = std::make_unique<testsupport::ReportPreviews>();

private:
    void sale(int loc, int doc, const QDate& date, const QString& type, int customer, const char* addTax)
    {
        run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, AddTax) VALUES (?, ?, ?, ?, ?, ?)",
            {loc, doc, date, type, customer, dec(addTax)});
    }
    void line(int loc, int doc, const QString& item, const char* qty, const char* rate)
    {
        const core::Decimal quantity = dec(qty);
        const core::Decimal price = dec(rate);
        run("INSERT INTO PSSALED (LocID, DocNo, ItemID, Unit, conver, Qty, Rate, Amount, TaxAmt)"
            " VALUES (?, ?, ?, 'Pcs', 1, ?, ?, ?, 0)",
            {loc, doc, item, quantity, price, quantity * price});
    }
};
