/*
 * Tests the import of opening stock at two levels: by calling importOpeningStock() on sheets built
 * in memory, and by driving OpenlotWindow with workbooks written to a temporary folder. Both
 * fixtures start from a company with DbID 21, locations 3 and 4, two items and no receipts, so the
 * first document gets number 1. A good sheet becomes one header in ICRECH with a line in ICRECD
 * for each row that has a quantity; a refused sheet must leave both tables as they were. In the
 * window tests a file path is queued in prompts_ before the click that asks for it.
 */
#include "core/error.h"
#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/backend_fixture.h"
#include "support/builders/company_options.h"
#include "support/builders/item.h"
#include "support/builders/location.h"
#include "support/sheet_builder.h"
#include "support/sheet_files.h"
#include "support/widget_driver.h"
#include "tools/openlot/opening_stock_import.h"
#include "tools/openlot/openlot_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace openlot_tests {

using Cells = std::vector<std::vector<QVariant>>;

// The spellings mix letter cases on purpose of the test data: rows under them import all the same,
// and the import's messages name the columns in lower case. Remarks is the one heading here that
// requiredColumns() does not list.
const QStringList kHeadings{"ItemID", "UNIT", "Conver", "Qty", "rate", "AMOUNT", "Remarks"};
const QString kSoap = QStringLiteral("01-01-01-0001");
const QString kTea = QStringLiteral("01-01-01-0002");

QVariant text(const char* value)
{
    return QString::fromUtf8(value);
}

// Fixture for the import itself. It writes the master data that the import checks against, so an
// item or location other than these is an unknown one.
class OpenlotTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::CompanyOptions().dbId(21).insert(connection());
        testsupport::addLocation(connection(), 3, QStringLiteral("Shop"));
        testsupport::addLocation(connection(), 4, QStringLiteral("Store"));
        testsupport::Item(kSoap).description(QStringLiteral("Soap")).insert(connection());
        testsupport::Item(kTea).description(QStringLiteral("Tea")).insert(connection());
    }

    // Passes the sheet straight to the import, with no workbook or window between, and returns the
    // number of the document written. Refusals come out as core::Error.
    std::int64_t importRows(const Cells& rows, std::int64_t locId = 3)
    {
        return openlot::importOpeningStock(connection(), testsupport::makeSheet(QStringLiteral("Stock"), kHeadings, rows),
                                           {locId, QDate(2026, 1, 1), QStringLiteral("clerk")});
    }

    // A table name cannot be bound as a query parameter, so it is put into the text; callers pass
    // literals.
    int count(const char* table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(); }
};

TEST_P(OpenlotTest, RowsWithAQuantityBecomeOnePostedOpeningDocument)
{
    // The rows with quantity 0 and with an empty quantity are left out, which leaves two lines: 2
    // - 1.5 = 0.5 for the total quantity and 240 + 6.25 = 246.25 for the total amount. The amount
    // is taken from the sheet and not worked out, since -1.5 at a rate of 4 would give -6 and not
    // 6.25.
    const Cells rows{
        {kSoap, text("Box"), 12, 2, 120, 240, text("x")},
        {kTea, text("Pc"), 1, 0, 5, 0, QVariant()},
        {kTea, text("Pc"), 1, QVariant(), QVariant(), QVariant(), QVariant()},
        {kTea, text("Pc"), 1, -1.5, 4, 6.25, QVariant()},
    };
    EXPECT_EQ(importRows(rows), 1);
    db::Query header(connection(), QStringLiteral("SELECT * FROM ICRECH"));
    header.exec();
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.integer("DocNo"), 1);
    EXPECT_EQ(header.integer("LocID"), 3);
    EXPECT_EQ(header.date("DocDate"), QDate(2026, 1, 1));
    // The account is stored as an empty mask with sub-account 0, as an opening document is not
    // tied to an account.
    EXPECT_EQ(header.text("AccountID"), "__-___-____");
    EXPECT_EQ(header.integer("SubAccID"), 0);
    EXPECT_TRUE(header.flag("Posted"));
    EXPECT_EQ(header.integer("DbID"), 21);
    EXPECT_EQ(header.text("AuditUser"), "clerk");
    EXPECT_EQ(header.text("SysDate"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(header.decimal("TotalQty").toString(4), "0.5000");
    EXPECT_EQ(header.decimal("TotalAmt").toString(2), "246.25");
    EXPECT_EQ(header.decimal("BillAmt").toString(2), "246.25");
    EXPECT_EQ(header.integer("InclTax"), 0);
    // However many rows the sheet has, one call writes one header.
    EXPECT_FALSE(header.next());
    db::Query lines(connection(), QStringLiteral("SELECT * FROM ICRECD ORDER BY DetID"));
    lines.exec();
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.text("ItemID"), kSoap);
    EXPECT_EQ(lines.text("Unit"), "Box");
    EXPECT_EQ(lines.decimal("Conver").toString(0), "12");
    EXPECT_EQ(lines.decimal("Rate").toString(0), "120");
    // The second line is the fourth row of the sheet: a negative quantity is an adjustment
    // downwards and is kept with its sign.
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.decimal("Qty").toString(2), "-1.50");
    EXPECT_EQ(lines.integer("DocNo"), 1);
    EXPECT_FALSE(lines.next());
}

TEST_P(OpenlotTest, NumbersFollowTheLocationsHighestReceiptOfAnyKind)
{
    // An ordinary receipt with an account, dated the year before, already holds number 7 at
    // location 3. The imports there go on with 8 and 9 in spite of the other account and date,
    // while location 4 has no receipt and starts at 1.
    run("INSERT INTO ICRECH (DocNo, LocID, DocDate, AccountID, SubAccID, DbID) VALUES (7, 3, ?, '02-001-0001', 1, 21)",
        {QDate(2025, 6, 1)});
    const Cells rows{{kSoap, text("Box"), 12, 1, 10, 10, QVariant()}};
    EXPECT_EQ(importRows(rows), 8);
    EXPECT_EQ(importRows(rows), 9);
    EXPECT_EQ(importRows(rows, 4), 1);
}

// One faulty sheet with the full message expected for it. Rows may leave out trailing cells; the
// test fills them up.
struct Refusal {
    const char* name;
    Cells rows;
    std::int64_t locId;
    const char* message;
};

TEST_P(OpenlotTest, AFaultAnywhereRefusesTheSheetAndWritesNothing)
{
    // Messages count the heading as row 1, so a fault in the second data row is reported in row 3.
    // The large location is 2^32 + 3: cut down to 32 bits it would turn into 3, a location that
    // exists, so it must be refused before any narrowing. The long item code has 14 characters
    // against a limit of 13. In the last case 5 and -5 add up to 0, although both rows are good by
    // themselves.
    const std::vector<Refusal> refusals{
        {"item not in the item master", {{kSoap, text("Box"), 1, 1, 1, 1}, {text("09-09-09-0009"), text("Pc"), 1, 1, 1, 1}}, 3,
         "ItemID 09-09-09-0009 not found."},
        {"location not in the locations", {{kSoap, text("Box"), 1, 1, 1, 1}}, 9, "Location does not exist."},
        {"a location beyond any location number", {{kSoap, text("Box"), 1, 1, 1, 1}}, 4'294'967'299LL,
         "Location does not exist."},
        {"a quantity without an amount", {{kSoap, text("Box"), 1, 1, 1, 1}, {kTea, text("Pc"), 1, 3, 2, QVariant()}}, 3,
         "Sheet Stock, row 3, column amount: the cell is empty."},
        {"a quantity that is no number", {{kSoap, text("Box"), 1, text("two"), 1, 1}}, 3,
         "Sheet Stock, row 2, column qty: \"two\" is no number."},
        {"no conversion", {{kSoap, text("Box"), 0, 1, 1, 1}}, 3, "Sheet Stock, row 2, column conver: the conversion must be above 0."},
        {"an item code too long", {{text("01-01-01-00011"), text("Box"), 1, 1, 1, 1}}, 3,
         "Sheet Stock, row 2, column itemid: \"01-01-01-00011\" is longer than 13 characters."},
        {"an amount beyond the column", {{kSoap, text("Box"), 1, 1, 1, 2e11}}, 3,
         "Sheet Stock, row 2, column amount: 200000000000 is too large."},
        {"quantities adding up to 0", {{kSoap, text("Box"), 1, 5, 1, 5}, {kTea, text("Pc"), 1, -5, 1, -5}}, 3,
         "The quantities of the sheet add up to 0: nothing to save."},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // The cases are const, so the rows are copied before they are filled up with empty cells
        // to the seven columns of kHeadings.
        Cells rows = refusal.rows;
        for (auto& row : rows)
            row.resize(kHeadings.size());
        try {
            importRows(rows, refusal.locId);
            // ADD_FAILURE() records the failure without leaving the function, so the counts below
            // and the remaining cases are still checked.
            ADD_FAILURE() << "imported";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), QString::fromUtf8(refusal.message));
        }
        // Several cases have a good row before the bad one, so 0 here means that the good row was
        // not written either. It also gives the next case empty tables without any clean-up.
        EXPECT_EQ(count("ICRECH"), 0);
        EXPECT_EQ(count("ICRECD"), 0);
    }
}

// Needs no database, hence a plain TEST. An empty cell adds nothing, so empty, 0, 2.5 and 1 make
// 3.50, and 5 with -5 makes 0.00, the total that the import refuses.
TEST(OpenlotSheet, EveryRowsQuantityIsAddedAndTheColumnsAreNamedInCapitals)
{
    const auto total = [](const Cells& rows) {
        return openlot::sheetQuantity(testsupport::makeSheet(QStringLiteral("S"), {"qty"}, rows)).toString(2);
    };
    EXPECT_EQ(total({{5}, {-5}}), "0.00");
    EXPECT_EQ(total({{QVariant()}, {0}, {2.5}, {1}}), "3.50");
    QStringList shown;
    for (const widgets::RequiredColumn& column : openlot::requiredColumns())
        shown << column.shown;
    EXPECT_EQ(shown.join(u','), "ITEMID,UNIT,CONVER,QTY,RATE,AMOUNT");
}

// Adds the open window to the company of OpenlotTest, with prompts that answer from a script and a
// folder for the workbooks.
class OpenlotWindowTest : public OpenlotTest {
protected:
    void SetUp() override
    {
        OpenlotTest::SetUp();
        // The base SetUp() returns early on a skip or fatal failure and control still comes back
        // here; the window must not be built on a connection that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        window_ = std::make_unique<openlot::OpenlotWindow>(connection(), QStringLiteral("clerk"));
        ASSERT_TRUE(uidriver::showActive(*window_));
    }

    // Three sheets; the last holds the rows.
    void browse(const std::vector<sheetfiles::Row>& rows)
    {
        // The same file is written anew at each call, so a test can browse several times with
        // other rows. The path is queued first because the click on Browse asks for it at once.
        const QString path = sheetfiles::writeXlsx(dir_.filePath(QStringLiteral("stock.xlsx")),
                                                   {{QStringLiteral("One"), {{QStringLiteral("x")}}},
                                                    {QStringLiteral("Two"), {{QStringLiteral("y")}}},
                                                    {QStringLiteral("Count"), rows}});
        prompts_->choosePath(path);
        uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdBrowse"));
    }

    // Puts kHeadings above the rows and pads each row to their number, so callers may leave out
    // Remarks.
    std::vector<sheetfiles::Row> sheet(const Cells& rows)
    {
        // Starts with one empty row, which the loop below fills with the headings.
        std::vector<sheetfiles::Row> all{{}};
        for (const QString& heading : kHeadings)
            all.front().push_back(heading);
        for (const auto& row : rows) {
            all.push_back(row);
            all.back().resize(kHeadings.size());
        }
        return all;
    }

    // Leaves the box after typing, as a user would before pressing a button.
    void typeLocation(const QString& typed)
    {
        uidriver::typeAndLeave(uidriver::child<QLineEdit>(window_.get(), "txtLocID"), typed);
    }

    QString status() { return uidriver::child<QLabel>(window_.get(), "lblStatus")->text(); }
    QPushButton* importButton() { return uidriver::child<QPushButton>(window_.get(), "cmdSave"); }

    QTemporaryDir dir_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
    // Declared last and so destroyed first, while prompts_ and the folder still exist.
    std::unique_ptr<QWidget> window_;
};

// Follows a whole session: browse, a press without a location, the import, a second press, and a
// fresh read that allows a second document.
TEST_P(OpenlotWindowTest, FromBrowseToImportByKeys)
{
    EXPECT_EQ(window_->objectName(), "frmStockAdj");
    EXPECT_EQ(window_->windowTitle(), "Import Opening Stock / Adjustment");
    EXPECT_EQ(status(), "Ready");
    EXPECT_FALSE(importButton()->isEnabled());
    // The middle row has quantity 0. It still counts among the 3 records and in the progress bar,
    // but it is not written, so the document has 2 lines and a total of 2 + 4 = 6.
    browse(sheet({{kSoap, text("Box"), 12, 2, 120, 240}, {kTea, text("Pc"), 1, 0, 5, 0}, {kTea, text("Pc"), 1, 4, 5, 20}}));
    auto* sheets = uidriver::child<QComboBox>(window_.get(), "cboSheet");
    ASSERT_EQ(sheets->count(), 3);
    // Browsing selects the last sheet and reads it straight away, which is why the record count
    // shows without a further press.
    EXPECT_EQ(sheets->currentText(), "Count");
    EXPECT_EQ(status(), "3 record(s).");
    ASSERT_TRUE(importButton()->isEnabled());

    // No location: nothing happens.
    uidriver::click(importButton());
    EXPECT_EQ(count("ICRECH"), 0);

    // The number at the start of the typed text is what counts: the lines are written under
    // location 3.
    typeLocation(QStringLiteral("3 Shop"));
    uidriver::click(importButton());
    ASSERT_EQ(prompts_->messages(), QStringList({"Successfully saved opening/adjustment document number 1"}));
    EXPECT_EQ(prompts_->calls().back().title, "Save");
    EXPECT_EQ(uidriver::child<QProgressBar>(window_.get(), "pBar")->value(), 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECD WHERE DocNo = 1 AND LocID = 3").toInt(), 2);
    EXPECT_EQ(value("SELECT TotalQty FROM ICRECH").toDouble(), 6.0);

    // A second press writes nothing; reading the sheet again allows another import.
    uidriver::click(importButton());
    EXPECT_EQ(count("ICRECH"), 1);
    EXPECT_FALSE(importButton()->isEnabled());
    browse(sheet({{kSoap, text("Box"), 12, 2, 120, 240}}));
    uidriver::click(importButton());
    EXPECT_EQ(prompts_->messages().back(), "Successfully saved opening/adjustment document number 2");
}

TEST_P(OpenlotWindowTest, TheLocationLookupFillsTheBox)
{
    // Starts from location 3, so that the 4 read at the end can have come from the lookup alone.
    typeLocation(QStringLiteral("3"));
    // The handler is registered before the click, because the click does not return until the
    // modal lookup has closed. Row 1 of the list is the second location, 4.
    uidriver::onNextModal([](QWidget* lookup) {
        EXPECT_EQ(lookup->windowTitle(), "Finder - Locations");
        auto* list = uidriver::child<QAbstractItemView>(lookup, "lstFinder");
        list->setCurrentIndex(list->model()->index(1, 0));
        uidriver::click(lookup, "cmdSelect");
    });
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdFindLoc"));
    auto* box = uidriver::child<QLineEdit>(window_.get(), "txtLocID");
    EXPECT_EQ(box->text(), "4");
    // The focus comes back through the event loop after the lookup closes, so it is waited for and
    // not checked at once.
    EXPECT_TRUE(uidriver::waitUntil([box] { return box->hasFocus(); }, "the focus back in the location box"));
}

// Takes one window through a series of bad sheets, from a missing column to damaged files. The
// location typed along the way stays in force for the sheets browsed after it.
TEST_P(OpenlotWindowTest, RefusedSheetsWriteNothing)
{
    // The heading row lacks the rate, so the missing list shows that one name, in capitals, and
    // the import stays disabled.
    browse({{QStringLiteral("itemid"), QStringLiteral("unit"), QStringLiteral("conver"), QStringLiteral("qty"),
             QStringLiteral("amount")},
            {kSoap, QStringLiteral("Box"), 1, 1, 1}});
    auto* missing = uidriver::child<QComboBox>(window_.get(), "cboMissingCols");
    ASSERT_EQ(missing->count(), 1);
    EXPECT_EQ(missing->itemText(0), "RATE");
    EXPECT_EQ(status(), "Missing Columns Found.");
    EXPECT_FALSE(importButton()->isEnabled());

    typeLocation(QStringLiteral("3"));
    // The quantities add up to 0. The window lets the press pass without a message, whereas
    // importOpeningStock() called directly throws for such a sheet.
    browse(sheet({{kSoap, text("Box"), 1, 5, 1, 5}, {kTea, text("Pc"), 1, -5, 1, -5}}));
    uidriver::click(importButton());
    EXPECT_TRUE(prompts_->messages().isEmpty());
    EXPECT_EQ(count("ICRECH"), 0);

    // For an unknown item the message box stays general and the status line names the item.
    browse(sheet({{kSoap, text("Box"), 1, 5, 1, 5}, {text("09-09-09-0009"), text("Pc"), 1, 1, 1, 1}}));
    uidriver::click(importButton());
    EXPECT_EQ(prompts_->messages(), QStringList({"Error Found while checking items."}));
    EXPECT_EQ(status(), "Error: \nItemID 09-09-09-0009 not found.");

    // A bad cell is reported with its sheet, row and column; the one data row is row 2, below the
    // headings.
    browse(sheet({{kSoap, text("Box"), 1, text("five"), 1, 5}}));
    uidriver::click(importButton());
    EXPECT_EQ(prompts_->messages().back(), "Sheet Count, row 2, column qty: \"five\" is no number.");
    EXPECT_EQ(prompts_->calls().back().title, "Error");

    // Location 9 is missing from the company, and the refusal comes from the save itself, so its
    // text arrives wrapped with the procedure and form names.
    typeLocation(QStringLiteral("9"));
    browse(sheet({{kSoap, text("Box"), 1, 5, 1, 5}}));
    uidriver::click(importButton());
    EXPECT_EQ(prompts_->messages().back(), "Error 0 (Location does not exist.) in procedure SaveRecord of Form frmStockAdj");

    const QString broken = dir_.filePath(QStringLiteral("broken.xlsx"));
    // An archive with nothing but a cut-off content list: the sheets cannot even be listed, so the
    // error comes from FillSheets.
    sheetfiles::writeZip(broken, {{QStringLiteral("[Content_Types].xml"), QByteArray("<Types")}});
    prompts_->choosePath(broken);
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdBrowse"));
    // Just the end of the message is compared, since the part before it is the reader's own error
    // text.
    EXPECT_TRUE(prompts_->messages().back().endsWith(") in procedure FillSheets of Form frmStockAdj"))
        << prompts_->messages().back().toStdString();

    // A workbook whose sheet is cut short lists its sheets, but reading the last one fails.
    const QString good = sheetfiles::writeXlsx(dir_.filePath(QStringLiteral("good.xlsx")),
                                               {{QStringLiteral("One"), {{QStringLiteral("x")}}},
                                                {QStringLiteral("Count"), sheet({{kSoap, text("Box"), 1, 5, 1, 5}})}});
    auto entries = sheetfiles::zipEntries(good);
    // The entries are bound by reference, so the truncation changes the list that is written out
    // again below. The second sheet is "Count", the one the window selects and reads by itself;
    // the names of the sheets are stored elsewhere in the archive and stay whole.
    for (auto& [name, bytes] : entries) {
        if (name == QLatin1String("xl/worksheets/sheet2.xml"))
            bytes.truncate(bytes.size() / 2);
    }
    prompts_->choosePath(sheetfiles::writeZip(dir_.filePath(QStringLiteral("cut.xlsx")), entries));
    uidriver::click(uidriver::child<QPushButton>(window_.get(), "cmdBrowse"));
    EXPECT_EQ(uidriver::child<QComboBox>(window_.get(), "cboSheet")->currentText(), "Count");
    EXPECT_TRUE(prompts_->messages().back().endsWith(") in procedure FillData of Form frmStockAdj"))
        << prompts_->messages().back().toStdString();
    // Counted once for the whole series: no sheet above may have left a header or a line.
    EXPECT_EQ(count("ICRECH"), 0);
    EXPECT_EQ(count("ICRECD"), 0);
}

// GoogleTest runs parameterized tests for a fixture that is instantiated, and a derived fixture
// does not inherit this from its base, so both are named.
KESTRIX_BOTH_BACKENDS(OpenlotTest);
KESTRIX_BOTH_BACKENDS(OpenlotWindowTest);

}  // namespace openlot_tests
