/*
 * Tests the import of vouchers from a sheet by its three methods, first through VoucherImport on
 * sheets in memory and then through the window on real workbooks. A run writes headers to GLTRH
 * and lines to GLTRD and numbers the vouchers on from the highest of their book and month. In the
 * window, Browse lists the sheets, Get Data reads the chosen one and checks its columns, and
 * Import writes it; a further import needs another Get Data. Vouchers seeded by a test have a
 * DetID below 1000, which is how vouchers() picks out the imported ones.
 */
#include "core/error.h"
#include "database/voucher_import.h"
#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/backend_fixture.h"
#include "support/builders/account.h"
#include "support/builders/company_options.h"
#include "support/builders/location.h"
#include "support/sheet_builder.h"
#include "support/sheet_files.h"
#include "support/widget_driver.h"
#include "tools/vouchin/vouchin_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace vouchin_tests {

using database::VoucherImportMethod;
using Cells = std::vector<std::vector<QVariant>>;

const QString kCash = QStringLiteral("01-001-0001");
const QString kBank = QStringLiteral("01-001-0002");

QVariant text(const char* value)
{
    return QString::fromUtf8(value);
}

// Fixture for the import itself: a company with DbID 12, two accounts, locations 3 and 4, and the
// book CP. It has no vouchers, so numbering starts at 1 unless a test calls addVoucher().
class VouchinTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // After a skip or fatal failure in the base there may be no connection to insert into.
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::CompanyOptions().dbId(12).insert(connection());
        testsupport::Account(kCash, "Cash").insert(connection());
        testsupport::Account(kBank, "Bank").insert(connection());
        testsupport::addLocation(connection(), 3, QStringLiteral("Shop"));
        testsupport::addLocation(connection(), 4, QStringLiteral("Store"));
        run("INSERT INTO GLBOOKS (BookID, BookName) VALUES ('CP', 'Cash payments')");
    }

    // A voucher of another run: the imports number after it.
    void addVoucher(const char* book, int number, QDate date)
    {
        // The DetID is 900 plus the number, so number 4 gets 904. Numbers must stay below 100, or
        // vouchers() would list the seeded voucher as an imported one.
        run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, DbID) VALUES (?, ?, 0, ?, ?, ?, 12)",
            {static_cast<long long>(900 + number), QString::fromUtf8(book), number, date.month(), date});
    }

    int count(const char* table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(); }

    // Each voucher as "book number/month lines LocID", in the order written.
    QStringList vouchers()
    {
        // The lines are counted in a subquery and not by a join, so a header without lines would
        // still be listed, with 0.
        db::Query query(connection(), QStringLiteral("SELECT h.BookID, h.DocNo, h.DocMonth, h.LocID, "
                                                     "(SELECT COUNT(*) FROM GLTRD d WHERE d.DetID = h.DetID) AS Lines "
                                                     "FROM GLTRH h WHERE h.DetID > 999 ORDER BY h.DetID"));
        query.exec();
        QStringList found;
        while (query.next()) {
            // A missing location shows as "-". For example, "JV 5/3 4 -" is voucher 5 of March on
            // book JV, with four lines and no location.
            found << QStringLiteral("%1 %2/%3 %4 %5")
                         .arg(query.text("BookID"))
                         .arg(query.integer("DocNo"))
                         .arg(query.integer("DocMonth"))
                         .arg(query.integer("Lines"))
                         .arg(query.isNull("LocID") ? QStringLiteral("-") : query.text("LocID"));
        }
        return found;
    }
};

// One sheet for one method, with the vouchers expected from it in the form that vouchers()
// returns.
struct MethodCase {
    const char* name;
    VoucherImportMethod method;
    QStringList headings;
    Cells rows;
    QStringList expected;
};

const QDate kMarch(2026, 3, 9);
const QDate kApril(2026, 4, 2);

TEST_P(VouchinTest, MethodsNumberAfterTheHighestAndTakeTheLocationFromTheSheet)
{
    // The location heading is spelt LocID, LOCID and locid in these lists, and is found in each of
    // them.
    const QStringList single{"AccountID", "SubAccID", "Narration", "Amount", "ChequeNo", "LocID"};
    const QStringList eachLine{"BookID", "docdate", "AccountID", "SubAccID", "OthAccountID", "OthSubAccID",
                               "Narration", "Amount", "ChequeNo", "LOCID"};
    const QStringList docId{"DocID", "BookID", "docdate", "AccountID", "SubAccID", "Narration", "Amount", "ChequeNo", "locid"};
    const QStringList docIdNoLocation{"DocID", "BookID", "docdate", "AccountID", "SubAccID", "Narration", "Amount", "ChequeNo"};
    // Before each case JV stands at 4 in March and 9 in April, so the next numbers are 5 and 10,
    // and CP starts at 1. By EachLine a row makes a voucher of two lines, one for each of its
    // accounts. By DocID the first two rows share a voucher, which takes location 4 from its first
    // row and not 3 from its second. The final 7 comes after an 8 and on another book, and opens a
    // voucher of its own.
    const std::vector<MethodCase> cases{
        {"four rows as one journal voucher of March, never with a location", VoucherImportMethod::SingleJV, single,
         {{kCash, 0, text("a"), 10, QVariant(), 3},
          {kBank, 0, text("b"), -4, QVariant(), 3},
          {kBank, 0, text("c"), -5, QVariant(), 4},
          {kBank, 0, text("d"), -1, QVariant(), 4}},
         {"JV 5/3 4 -"}},
        {"four rows as four balanced vouchers: consecutive numbers per book and month", VoucherImportMethod::EachLine,
         eachLine,
         {{text("JV"), kMarch, kCash, 0, kBank, 0, text("a"), 10, QVariant(), 3},
          {text("JV"), kMarch, kCash, 0, kBank, 0, text("b"), 4, QVariant(), QVariant()},
          {text("CP"), kApril, kBank, 0, kCash, 0, text("c"), -5, QVariant(), 4},
          {text("JV"), kApril, kBank, 0, kCash, 0, text("d"), -1, QVariant(), 3}},
         {"JV 5/3 2 3", "JV 6/3 2 -", "CP 1/4 2 4", "JV 10/4 2 3"}},
        {"DocID 7, 7, 8, 7: three vouchers, the location of each one's first row", VoucherImportMethod::DocIdBased, docId,
         {{7, text("JV"), kMarch, kCash, 0, text("a"), 10, QVariant(), 4},
          {7, text("JV"), kMarch, kBank, 0, text("b"), -10, QVariant(), 3},
          {8, text("JV"), kMarch, kCash, 0, text("c"), 0, QVariant(), QVariant()},
          {7, text("CP"), kMarch, kCash, 0, text("d"), 0, QVariant(), 3}},
         {"JV 5/3 2 4", "JV 6/3 1 -", "CP 1/3 1 3"}},
        {"no locid column: no location", VoucherImportMethod::DocIdBased, docIdNoLocation,
         {{1, text("JV"), kApril, kCash, 0, text("a"), 0, QVariant()}},
         {"JV 10/4 1 -"}},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the vouchers of the case before and seeds the same two again, so the expected
        // numbers do not depend on the order of the cases.
        run("DELETE FROM GLTRD");
        run("DELETE FROM GLTRH");
        addVoucher("JV", 4, kMarch);
        addVoucher("JV", 9, kApril);
        // The date given here serves SingleJV, whose sheet has no date column. The other methods
        // take the date from the row: the last case is numbered in April although March is passed.
        const database::VoucherImport import(
            connection(), {.method = c.method, .docDate = kMarch, .auditUser = QStringLiteral("clerk"), .locationFromSheet = true});
        import.run(testsupport::makeSheet(QStringLiteral("Vouchers"), c.headings, c.rows));
        EXPECT_EQ(vouchers(), c.expected);
        // Counts the imported headers that differ in user, DbID, ConfigID or date of entry, so 0
        // means that none does.
        EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE DetID > 999 AND (AuditUser <> 'clerk' OR DbID <> 12 "
                        "OR ConfigID <> 0 OR SysDate <> ?)",
                        {QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))})
                      .toInt(),
                  0);
        // Looks for vouchers whose lines do not add up to 0 at two decimals. The seeded headers
        // have no lines and do not show up here; the one-line vouchers above pass because their
        // amount is 0.
        EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT DetID FROM GLTRD GROUP BY DetID HAVING ROUND(SUM(Amount), 2) <> 0) s")
                      .toInt(),
                  0);
    }
}

// Runs one sheet twice, with and without the location option.
TEST_P(VouchinTest, AnUnknownLocationRefusesTheRunAndTheShellsImportLeavesLocationsAlone)
{
    const QStringList headings{"BookID", "docdate", "AccountID", "SubAccID", "OthAccountID", "OthSubAccID",
                               "Narration", "Amount", "ChequeNo", "locid"};
    // The second data row names location 8, which does not exist. With the heading as row 1 this
    // is row 3 in the message, and the good row before it must not be written either.
    const Cells rows{{text("JV"), kMarch, kCash, 0, kBank, 0, text("a"), 10, QVariant(), 3},
                     {text("JV"), kMarch, kCash, 0, kBank, 0, text("b"), 10, QVariant(), 8}};
    const platform::Sheet sheet = testsupport::makeSheet(QStringLiteral("Vouchers"), headings, rows);
    try {
        database::VoucherImport(connection(), {.method = VoucherImportMethod::EachLine, .locationFromSheet = true}).run(sheet);
        ADD_FAILURE() << "imported";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "Sheet Vouchers, row 3, column locid: the location 8 does not exist.");
    }
    EXPECT_EQ(count("GLTRH"), 0);
    EXPECT_EQ(count("GLTRD"), 0);
    // With the option left out the locid column is not looked at: the same sheet passes and even
    // the valid location 3 is not stored. The numbers start at 1, as the refused run used none up.
    database::VoucherImport(connection(), {.method = VoucherImportMethod::EachLine}).run(sheet);
    EXPECT_EQ(vouchers(), QStringList({"JV 1/3 2 -", "JV 2/3 2 -"}));
}

// Checks what Get Data asks for, which is less than the import needs: neither the other account of
// EachLine nor the DocID of DocIdBased is in these lists. A sheet without them gets through Get
// Data and is stopped at Import.
TEST(VouchinColumns, GetDataAsksForTheBookAndDateOnlyForEachLine)
{
    const auto names = [](VoucherImportMethod method) {
        QStringList shown;
        for (const widgets::RequiredColumn& column : vouchin::getDataColumns(method))
            shown << column.shown;
        return shown.join(u',');
    };
    EXPECT_EQ(names(VoucherImportMethod::SingleJV), "AccountID,SubAccID,Narration,Amount,ChequeNo");
    EXPECT_EQ(names(VoucherImportMethod::EachLine), "AccountID,SubAccID,Narration,Amount,ChequeNo,DocDate,BookID");
    EXPECT_EQ(names(VoucherImportMethod::DocIdBased), "AccountID,SubAccID,Narration,Amount,ChequeNo");
}

// The window as the program shows it after the login.
class VouchinWindowTest : public VouchinTest {
protected:
    // Runs after the company is complete, because the window is given its connection.
    void SetUp() override
    {
        VouchinTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window_ = vouchin::makeWindow(connection(), QStringLiteral("clerk"));
        ASSERT_TRUE(uidriver::showActive(*window_));
    }

    // Writes the rows to the last of three sheets, which is the one the window selects after
    // Browse. The file name is the same at each call, so a later workbook replaces the earlier
    // one.
    QString workbook(const std::vector<sheetfiles::Row>& rows)
    {
        return sheetfiles::writeXlsx(dir_.filePath(QStringLiteral("vouchers.xlsx")),
                                     {{QStringLiteral("Notes"), {{QStringLiteral("x")}}},
                                      {QStringLiteral("Old"), {{QStringLiteral("y")}}},
                                      {QStringLiteral("Lines"), rows}});
    }

    // Moves down from the entry that is current, not from the top. In a fresh window 0 steps leave
    // SingleJV, 1 step gives EachLine and 2 give DocIdBased.
    void chooseMethod(int steps)
    {
        auto* methods = uidriver::child<QComboBox>(window_.get(), "cboMethod");
        methods->setFocus();
        for (int k = 0; k < steps; ++k)
            QTest::keyClick(methods, Qt::Key_Down);
    }

    QString status() { return uidriver::child<QLabel>(window_.get(), "lblStatus")->text(); }
    // Returns the names in the order of the list, so a comparison checks the order as well.
    QStringList missing()
    {
        auto* list = uidriver::child<QComboBox>(window_.get(), "cboMissingCols");
        QStringList names;
        for (int k = 0; k < list->count(); ++k)
            names << list->itemText(k);
        return names;
    }
    QPushButton* importButton() { return uidriver::child<QPushButton>(window_.get(), "cmdSave"); }

    QTemporaryDir dir_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
    // Declared last and so destroyed first, before the prompts and the folder.
    std::unique_ptr<QWidget> window_;
};

// Follows a whole session by EachLine, with posting switched on, and then imports the same sheet a
// second time.
TEST_P(VouchinWindowTest, FromBrowseToImportByKeys)
{
    std::vector<sheetfiles::Row> rows{{QStringLiteral("BOOKID"), QStringLiteral("DocDate"), QStringLiteral("accountid"),
                                       QStringLiteral("SubAccID"), QStringLiteral("OthAccountID"),
                                       QStringLiteral("OthSubAccID"), QStringLiteral("Narration"), QStringLiteral("amount"),
                                       QStringLiteral("ChequeNo"), QStringLiteral("LocID")}};
    // Each row becomes a voucher of two lines, so 12 rows give 12 headers and 24 lines, numbered 1
    // to 12 in March.
    for (int k = 1; k <= 12; ++k)
        rows.push_back({QStringLiteral("JV"), kMarch, kCash, 0, kBank, 0, QStringLiteral("row %1").arg(k), k, QVariant(), 3});
    const QString path = workbook(rows);
    EXPECT_EQ(window_->objectName(), "frmStockAdj");
    EXPECT_EQ(window_->windowTitle(), "Import G/L Voucher");
    EXPECT_EQ(status(), "Ready");

    prompts_->choosePath(path);
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdBrowse"));
    EXPECT_EQ(uidriver::text(window_.get(), "txtFile"), path);
    auto* sheets = uidriver::child<QComboBox>(window_.get(), "cboSheet");
    ASSERT_EQ(sheets->count(), 3);
    EXPECT_EQ(sheets->itemText(0), "Notes");
    EXPECT_EQ(sheets->itemText(1), "Old");
    EXPECT_EQ(sheets->currentText(), "Lines");
    // Browsing fills the list of sheets but reads none of them, so the status does not change
    // until Get Data is pressed.
    EXPECT_EQ(status(), "Ready");

    chooseMethod(1);
    // The space key ticks the box, and the headers are expected with Posted = 1 for it.
    QTest::keyClick(uidriver::child<QCheckBox>(window_.get(), "chkPost"), Qt::Key_Space);
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdRef"));
    EXPECT_EQ(status(), "12 record(s).");
    EXPECT_TRUE(missing().isEmpty());
    ASSERT_TRUE(importButton()->isEnabled());
    uidriver::click(importButton());
    // A successful import shows no message; the disabled button and the full progress bar are the
    // signs of it.
    EXPECT_TRUE(prompts_->messages().isEmpty()) << prompts_->messages().join(u'\n').toStdString();
    EXPECT_FALSE(importButton()->isEnabled());
    EXPECT_EQ(uidriver::child<QProgressBar>(window_.get(), "pBar")->value(), 12);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE Posted = 1 AND LocID = 3 AND AuditUser = 'clerk'").toInt(), 12);
    EXPECT_EQ(value("SELECT MAX(DocNo) FROM GLTRH WHERE BookID = 'JV' AND DocMonth = 3").toInt(), 12);
    EXPECT_EQ(count("GLTRD"), 24);

    // A second import needs another "Get Data", and then imports every voucher again.
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdRef"));
    uidriver::click(importButton());
    // The sheet is not recognised as already imported, so the count doubles from 12 to 24.
    EXPECT_EQ(count("GLTRH"), 24);
}

// Keeps the method the window starts with and leaves the posting box alone, so the voucher is
// expected unposted.
TEST_P(VouchinWindowTest, SingleJvTakesTheTypedDate)
{
    // The rows add up to 0 and name two locations, but a single journal voucher is stored without
    // one.
    prompts_->choosePath(workbook({{QStringLiteral("AccountID"), QStringLiteral("SubAccID"), QStringLiteral("Narration"),
                                    QStringLiteral("Amount"), QStringLiteral("ChequeNo"), QStringLiteral("locid")},
                                   {kCash, 0, QStringLiteral("a"), 2.5, QStringLiteral("C7"), 3},
                                   {kBank, 0, QStringLiteral("b"), -2.5, QVariant(), 4}}));
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdBrowse"));
    auto* date = uidriver::child<QDateEdit>(window_.get(), "dtpDocDate");
    // Taking the focus as by Tab puts the date edit on its first section, so the typed day, month
    // and year run on from there.
    date->setFocus(Qt::TabFocusReason);
    uidriver::type(QStringLiteral("09Mar2026"));
    EXPECT_EQ(date->date(), kMarch);
    // Leaves the date box before Get Data is pressed, as a user going on by keys would.
    uidriver::press(Qt::Key_Tab);
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdRef"));
    uidriver::click(importButton());
    EXPECT_TRUE(prompts_->messages().isEmpty()) << prompts_->messages().join(u'\n').toStdString();
    EXPECT_EQ(vouchers(), QStringList({"JV 1/3 2 -"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE DocDate = ? AND Posted = 0", {kMarch}).toInt(), 1);
    EXPECT_EQ(value("SELECT ChequeNo FROM GLTRD WHERE Narration = 'a'").toString(), "C7");
}

// The method is given as the number of steps down the list, as chooseMethod() takes it.
struct ColumnCase {
    const char* name;
    int method;
    QStringList headings;
    QStringList missing;
};

TEST_P(VouchinWindowTest, GetDataListsTheMissingColumnsOfTheChosenMethod)
{
    // The expected names follow the order in which Get Data asks for them, with DocDate and BookID
    // at the end. The last case must stay last: its sheet is the one imported after the loop.
    const std::vector<ColumnCase> cases{
        {"any letter case", 0, {"ACCOUNTID", "subaccid", "Narration", "aMOUNT", "ChequeNo"}, {}},
        {"no amount or cheque", 0, {"AccountID", "SubAccID", "Narration"}, {"Amount", "ChequeNo"}},
        {"each line without a book", 1, {"AccountID", "SubAccID", "Narration", "Amount", "ChequeNo", "DocDate"}, {"BookID"}},
        {"each line without a book or date", 1, {"Narration"}, {"AccountID", "SubAccID", "Amount", "ChequeNo", "DocDate", "BookID"}},
        {"DocID based without a DocID passes", 2,
         {"AccountID", "SubAccID", "Narration", "Amount", "ChequeNo", "docdate", "BookID"}, {}},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<sheetfiles::Row> rows{{}};
        for (const QString& heading : c.headings)
            rows.front().push_back(heading);
        // The row holds a 1 in each column, which would be no valid voucher. That does not matter
        // to Get Data, which checks the headings and counts the rows.
        rows.push_back(sheetfiles::Row(c.headings.size(), QVariant(1)));
        prompts_->choosePath(workbook(rows));
        uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdBrowse"));
        // The window is shared by the cases and keeps the method of the one before, while
        // chooseMethod() counts from the current entry, so the list is set back to the top first.
        uidriver::child<QComboBox>(window_.get(), "cboMethod")->setCurrentIndex(0);
        chooseMethod(c.method);
        uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdRef"));
        EXPECT_EQ(missing(), c.missing);
        EXPECT_EQ(status(), c.missing.isEmpty() ? QStringLiteral("1 record(s).") : QStringLiteral("Missing Columns Found."));
        // The button follows the latest Get Data: it goes off for an incomplete sheet and comes on
        // again with the next complete one.
        EXPECT_EQ(importButton()->isEnabled(), c.missing.isEmpty());
    }

    // The DocID sheet that passed stops at Import, naming the column, and writes nothing.
    uidriver::click(importButton());
    // The missing column is reported in row 1, the heading row, before the filler cells below it
    // are judged.
    ASSERT_EQ(prompts_->messages().size(), 1);
    EXPECT_EQ(prompts_->calls().back().title, "SAVE");
    EXPECT_EQ(prompts_->calls().back().text, "Sheet Lines, row 1, column DocID: the sheet has no such column.");
    // A failed import also disables the button, so the sheet must be read again before another
    // try.
    EXPECT_FALSE(importButton()->isEnabled());
    EXPECT_EQ(count("GLTRH"), 0);
}

// Goes through a press with nothing read, a sheet without rows and a damaged workbook, counting
// one more message at each stage.
TEST_P(VouchinWindowTest, EmptyAndMalformedSheetsWriteNothing)
{
    // The button is enabled from the start, so a press before any Get Data is possible and has to
    // be answered with a hint.
    ASSERT_TRUE(importButton()->isEnabled());
    uidriver::click(importButton());
    ASSERT_EQ(prompts_->messages(),
              QStringList({"No sheet has been read: choose a workbook and a sheet and press \"Get Data\"."}));
    EXPECT_EQ(prompts_->calls().back().title, "SAVE");

    // Headings without a row below them: the columns are complete and Get Data reports 0 records,
    // so the refusal comes at Import.
    prompts_->choosePath(workbook({{QStringLiteral("AccountID"), QStringLiteral("SubAccID"), QStringLiteral("Narration"),
                                    QStringLiteral("Amount"), QStringLiteral("ChequeNo")}}));
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdBrowse"));
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdRef"));
    EXPECT_EQ(status(), "0 record(s).");
    uidriver::click(importButton());
    ASSERT_EQ(prompts_->messages().size(), 2);
    EXPECT_EQ(prompts_->calls().back().text, "Nothing to Save.");
    // The title is "Save" here but "SAVE" for the message above, and the comparison minds the
    // letter case.
    EXPECT_EQ(prompts_->calls().back().title, "Save");

    const QString broken = dir_.filePath(QStringLiteral("broken.xlsx"));
    // The workbook part breaks off inside the list of sheets, so the error already comes at
    // Browse, from FillSheets.
    sheetfiles::writeZip(broken, {{QStringLiteral("xl/workbook.xml"), QByteArray("<workbook><sheets><sheet")}});
    prompts_->choosePath(broken);
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdBrowse"));
    ASSERT_EQ(prompts_->messages().size(), 3);
    EXPECT_EQ(prompts_->calls().back().title, "Error");
    // Just the start and the end of the text are compared, since the error number and the reader's
    // own words stand between them.
    EXPECT_TRUE(prompts_->calls().back().text.startsWith("Error ")) << prompts_->calls().back().text.toStdString();
    EXPECT_TRUE(prompts_->calls().back().text.endsWith(") in procedure FillSheets of Form frmStockAdj"))
        << prompts_->calls().back().text.toStdString();
    // Covers the three stages together: none of them may have written a header or a line.
    EXPECT_EQ(count("GLTRH"), 0);
    EXPECT_EQ(count("GLTRD"), 0);
}

// A derived fixture needs its own instantiation, so the window tests are named besides those of
// their base.
KESTRIX_BOTH_BACKENDS(VouchinTest);
KESTRIX_BOTH_BACKENDS(VouchinWindowTest);

}  // namespace vouchin_tests
