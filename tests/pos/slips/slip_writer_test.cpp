/*
 * Prints temporary slips to a text file that stands in for the printer, and compares the file line
 * by line. Two user settings steer the printing: SlipPrinter switches it on and SalePrinter names
 * the target. The sale slip takes its values from the request and needs a matching stored receipt,
 * while the receipt slip takes them from the stored row. The tests follow the chain of checks,
 * from the switch through the printer name and the receipt to opening the target, and expect a
 * message of its own where a step fails.
 */
#include "pos/slips/slip_writer.h"
#include "pos/slips/temporary_slip.h"
#include "support/settings_database_test.h"

#include <QFile>
#include <QLocale>

namespace {

using platform::MessageIcon;

// Trouble comes back as a marker line rather than as a failure, so the caller's comparison shows
// what went wrong next to the lines it expected.
QStringList slipFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no slip)")};
    QString text = QString::fromLocal8Bit(file.readAll());
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("(not CR LF ended)"), text};
    // The last CR LF ends a line and does not start another. Without the chop, "A" CR LF would
    // split into "A" and an extra empty line, and the line counts would be one too high.
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

class SlipWriterTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The default locale is shared by the whole process. Pinning it keeps text formatted with
        // it the same on every machine, such as 05/01/2024 for 5 January.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        slipPath_ = path(QStringLiteral("slip.txt"));
    }
    void TearDown() override
    {
        // Put back so that later tests in the same process don't inherit the pinned locale.
        QLocale::setDefault(QLocale::system());
        SettingsDatabaseTest::TearDown();
    }
    void slipsOn() const
    {
        setUserValue(QStringLiteral("SlipPrinter"), QStringLiteral("1"));
        // The spaces around the path are deliberate: the slip must still arrive at slipPath_,
        // which shows that the name is trimmed before use.
        setUserValue(QStringLiteral("SalePrinter"), QStringLiteral("  ") + slipPath_ + QStringLiteral(" "));
    }
    void insertReceipt(int loc, int recId, int custId, const QString& type = QStringLiteral("CASH"))
    {
        // Decimal units are ten-thousandths, so 17505000 is 1750.5. Amount and date differ from
        // those of corner(), which lets a test tell stored values from requested ones.
        run(QStringLiteral("INSERT INTO PSPYRECH (RecID, LocID, DocDate, CustLocID, TypeID, CustID, TotalAmt)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {recId, loc, QDate(2024, 3, 9), loc, type, custId, core::Decimal::fromUnits(17505000)});
    }
    static pos::SaleSlipRequest corner(core::Decimal amount)
    {
        // Receipt 125, location 3 and customer 42 have to agree with the stored row, or the sale
        // slip is refused.
        return {125, amount, QStringLiteral("3"), QStringLiteral("42"), QStringLiteral("Corner Store"),
                QDate(2024, 1, 5)};
    }
    QStringList slip() const { return slipFileLines(slipPath_); }
    bool slipWritten() const { return QFile::exists(slipPath_); }

    QString slipPath_;
};

TEST_P(SlipWriterTest, TheSaleSlipNamesLocationReceiptCustomerAndAmount)
{
    slipsOn();
    insertReceipt(3, 125, 42);
    pos::printSaleSlip(connection(), corner(core::Decimal(1500)), QStringLiteral("Sale"));
    const QStringList expected{"",
                               "Temporary Slip",
                               "",
                               "Loc. ID : 3",
                               "Temp ID : 125",
                               "Date    : 05/01/2024",
                               "Customer: 42-Corner Store",
                               "",
                               "Dear Customer,",
                               "Please pay at cash counter Rs. 1500",
                               "", "", "", "", ""};
    EXPECT_EQ(slip(), expected);
    EXPECT_EQ(slip().size(), 15);
    EXPECT_TRUE(prompts().calls().isEmpty());

    pos::printSaleSlip(connection(), corner(core::Decimal::fromUnits(12345000)), QStringLiteral("Sale"));
    EXPECT_EQ(slip().at(9), "Please pay at cash counter Rs. 1234.5");
}

TEST_P(SlipWriterTest, OnlySlipPrinterOneEvenReadsThePrinter)
{
    insertReceipt(3, 125, 42);
    // The blank printer name is the detector: had either function gone on to read it, the "no
    // printer" message would appear. Silence therefore means that the switch alone ended the call.
    setUserValue(QStringLiteral("SalePrinter"), QString());
    // The absent setting has to come first, because the loop never removes a value once it has
    // been written.
    const std::optional<QString> settings[] = {std::nullopt, QString("0"), QString("2"), QString(), QString("abc")};
    for (const auto& setting : settings) {
        if (setting)
            setUserValue(QStringLiteral("SlipPrinter"), *setting);
        pos::printSaleSlip(connection(), corner(core::Decimal(1500)), QStringLiteral("Sale"));
        pos::printReceiptSlip(connection(), 3, 125, QStringLiteral("CASH"), QStringLiteral("Receipt"));
        EXPECT_TRUE(prompts().calls().isEmpty()) << setting.value_or("absent").toStdString();
    }
}

TEST_P(SlipWriterTest, ABlankPrinterNameIsToldAndNothingPrints)
{
    insertReceipt(3, 125, 42);
    setUserValue(QStringLiteral("SlipPrinter"), QStringLiteral("1"));
    setUserValue(QStringLiteral("SalePrinter"), QStringLiteral("   "));
    pos::printSaleSlip(connection(), corner(core::Decimal(1500)), QStringLiteral("Sale"));
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().at(0).text, "No printer is installed, select/install printer from options.");
    EXPECT_EQ(prompts().calls().at(0).title, "Print");
    EXPECT_EQ(prompts().calls().at(0).icon, MessageIcon::Critical);
}

TEST_P(SlipWriterTest, AReceiptMissingOrOfAnotherCustomerPrintsNothing)
{
    slipsOn();
    // Neither row matches on its own: one has the right customer at location 4, the other the
    // right location with customer 41. Once the second is deleted, no receipt is left at location
    // 3 at all, and the message is the same.
    insertReceipt(4, 125, 42);  // another location
    insertReceipt(3, 125, 41);  // another customer
    pos::printSaleSlip(connection(), corner(core::Decimal(1500)), QStringLiteral("Sale"));
    run(QStringLiteral("DELETE FROM PSPYRECH WHERE LocID = 3"));
    pos::printSaleSlip(connection(), corner(core::Decimal(1500)), QStringLiteral("Sale"));
    EXPECT_EQ(prompts().messages(),
              QStringList({"Document can't be saved. Please retry.", "Document can't be saved. Please retry."}));
    EXPECT_EQ(prompts().calls().at(0).title, "Error");
    EXPECT_FALSE(slipWritten());
}

TEST_P(SlipWriterTest, APrinterThatCannotBeOpenedIsToldUnderTheHostCaption)
{
    insertReceipt(3, 125, 42);
    setUserValue(QStringLiteral("SlipPrinter"), QStringLiteral("1"));
    // The folder is never created, so the name passes the blank check and fails only on opening.
    // The message then carries the caller's caption, not "Print".
    setUserValue(QStringLiteral("SalePrinter"), path(QStringLiteral("missing/slip.txt")));
    pos::printSaleSlip(connection(), corner(core::Decimal(1500)), QStringLiteral("Sale Entry"));
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().at(0).title, "Sale Entry");
    EXPECT_EQ(prompts().calls().at(0).icon, MessageIcon::Critical);
}

TEST_P(SlipWriterTest, TheReceiptSlipPrintsStoredValuesAndRetailForNoName)
{
    slipsOn();
    // Customer 0 has no name to print, so RETAIL takes its place. This layout also starts without
    // the blank line and has no location line, which makes 13 lines against the 15 of a sale slip.
    insertReceipt(3, 126, 0);
    pos::printReceiptSlip(connection(), 3, 126, QStringLiteral("CASH"), QStringLiteral("Receipt"));
    const QStringList expected{"Temporary Slip",
                               "",
                               "Temp ID : 126",
                               "Date    : 09/03/2024",
                               "Customer: 0-RETAIL",
                               "",
                               "Dear Customer,",
                               "Please pay at cash counter Rs. 1750.5",
                               "", "", "", "", ""};
    EXPECT_EQ(slip(), expected);

    // The type is part of the lookup: receipt 126 exists, but under CASH, so asking for HIRE finds
    // nothing.
    pos::printReceiptSlip(connection(), 3, 126, QStringLiteral("HIRE"), QStringLiteral("Receipt"));
    EXPECT_EQ(prompts().messages(), QStringList({"Error found while saving payment receipt."}));
    EXPECT_EQ(prompts().calls().at(0).title, "Save");
}

KESTRIX_BOTH_BACKENDS(SlipWriterTest);

}  // namespace
