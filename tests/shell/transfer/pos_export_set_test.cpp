/*
 * Exports a small company database as a set of text files and checks their bytes after unpacking
 * Send.Zip. SetUp stores items, prices, stock, payment modes, a discount and a picture, and points
 * the options at a temporary folder and the price list RET. Each database test then adjusts the
 * options, calls writePosExportSet and looks at the packed files or at what is left in the folder.
 * One further test checks the date text alone and needs no database.
 */
#include "support/backend_fixture.h"
#include "support/file_bytes.h"

#include "core/error.h"
#include "platform/zip/zip_archive.h"
#include "shell/transfer/posexport/pos_export_set.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using shell::transfer::PosExportOptions;
using testsupport::fileBytes;

class PosExportSetTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO ICSEG1 (Seg1ID, Seg1Name) VALUES ('01', 'Grocery')");
        // Seg3Name comes out as articleno and Seg1Name as deptt, so Loose stands before Grocery in
        // the expected lines.
        run("INSERT INTO ICSEG3 (Seg3ID, Seg3Name) VALUES ('0001', 'Loose')");
        // A comma and a trailing blank; a CR LF; a character of the upper half.
        run("INSERT INTO ICITEM (ItemID, Descp, seg1id, seg3id, stockunit, pickingseq) VALUES"
            " ('01-001', 'Tea, green ', '01', '0001', 'Kg', 3), ('01-002', ?, '01', NULL, 'Box', NULL),"
            " ('01-003', ?, NULL, NULL, 'Pc', 1)",
            {QString("Line\r\nTwo"), QString::fromUtf8("Caf\u00e9 \u20ac")});
        // 01-003 has a price in WHL alone, so an export of RET lists two items. The null price of
        // 01-002 has to come out as an empty field, not as 0.
        run("INSERT INTO ICPRIC (PriceList, ItemID, Price, SysDate) VALUES ('RET', '01-001', 12.5, '20260101'),"
            " ('RET', '01-002', NULL, '20260101'), ('WHL', '01-003', 7, '20260101')");
        // The stock file pads 12 to 00012; 123456 is longer than five digits already and must not
        // be cut.
        run("INSERT INTO ICLOC (LocID, LocName, LocShort) VALUES (12, 'Main', 'MN'), (123456, 'Far', 'FR')");
        run("INSERT INTO ICRECH (LocID, DocNo, DocDate) VALUES (12, 1, ?), (123456, 1, ?)",
            {QDate(2026, 1, 2), QDate(2026, 1, 2)});
        // The two lines of 01-001 at location 12 have to merge into one: their amounts of 100 and
        // 60 give 160.
        run("INSERT INTO ICRECD (DocNo, LocID, ItemID, Conver, Qty, Rate, Amount) VALUES"
            " (1, 12, '01-001', 1, 4, 25, 100), (1, 12, '01-001', 2, 3, 10, 60), (1, 123456, '01-002', 1, 0, 0, 0)");
        // Cash stands under both locations but is expected once in tbModes.txt.
        run("INSERT INTO PSRECTYP (LocID, PayModeID, Descp) VALUES (12, 1, 'Cash'), (123456, 1, 'Cash'), (12, 2, 'Card')");
        run("INSERT INTO discounts (ItemID, LocID, Disc) VALUES ('01-001', 0, 5)");
        run("INSERT INTO ICITEMP (ItemID, ItemPicture) VALUES ('01-001', ?)", {QByteArray("GIF89a-picture")});
        options_.folder = folder_.path();
        options_.priceList = "RET";
    }

    QString path(const char* name) const { return QDir(folder_.path()).filePath(name); }

    // The set, unpacked from its zip into a folder of its own.
    QString unpacked(const QString& password = {})
    {
        platform::unpackFiles(path("Send.Zip"), out_.path(), password);
        return out_.path();
    }

    QTemporaryDir folder_;
    // Kept apart from folder_, so that a listing of folder_ shows just what the export itself left
    // there.
    QTemporaryDir out_;
    PosExportOptions options_;
};

TEST_P(PosExportSetTest, TheFilesHoldTheirRowsByteForByte)
{
    options_.locationStocks = true;
    options_.fromLocation = 0;
    options_.toLocation = 999999;
    options_.fromItem = "0";
    options_.toItem = "ZZ";
    options_.discounts = true;
    options_.paymentModes = true;
    const auto result = shell::transfer::writePosExportSet(connection(), options_);
    EXPECT_EQ(result.written, QStringList({"tbICILOC.txt", "tbmf.txt", "tbDiscounts.txt", "tbModes.txt", "tbImpLog.txt"}));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList({"Send.Zip"}));

    const QDir set(unpacked());
    const QByteArray stock = fileBytes(set.filePath("tbICILOC.txt"));
    EXPECT_TRUE(stock.startsWith("[location],[itemno],[locdesc],[pickingseq],[locshort],[itemdesc],[stockunit],[qty],[amount]\r\n"));
    // 4 × 1 + 3 × 2 in stock units; a pair summing to 0 still listed; a long id in full.
    EXPECT_TRUE(stock.contains("\r\n00012,01-001,Main,3,MN,Tea  green,Kg,10,160\r\n")) << stock.toStdString();
    EXPECT_TRUE(stock.contains("\r\n123456,01-002,Far,,FR,Line \nTwo,Box,0,0\r\n")) << stock.toStdString();
    // A header and two rows. The CR LF inside the description of 01-002 was turned into a blank
    // and a LF; left as it was, it would split the row and raise this count.
    EXPECT_EQ(stock.count("\r\n"), 3);

    const QByteArray items = fileBytes(set.filePath("tbmf.txt"));
    EXPECT_TRUE(items.startsWith("[ItemID],[descp],[srate],[unit],[articleno],[deptt],[fmtitemno]\r\n"));
    // The comma in "Tea, green " becomes a blank next to the one already there, hence two, and the
    // trailing blank is dropped. Fields are not quoted, so a comma left in would shift the columns
    // after it.
    EXPECT_TRUE(items.contains("\r\n01-001,Tea  green,12.5,Kg,Loose,Grocery,01-001\r\n")) << items.toStdString();
    EXPECT_TRUE(items.contains("\r\n01-002,Line \nTwo,,Box,,Grocery,01-002\r\n")) << items.toStdString();
    EXPECT_EQ(items.count("\r\n"), 3);

    EXPECT_EQ(fileBytes(set.filePath("tbDiscounts.txt")), "[ItemID],[LocID],[Disc]\r\n01-001,0,5\r\n");
    const QByteArray modes = fileBytes(set.filePath("tbModes.txt"));
    EXPECT_EQ(modes.count("Cash"), 1);
    // The header, Cash and Card.
    EXPECT_EQ(modes.count("\r\n"), 3);
    const QByteArray log = fileBytes(set.filePath("tbImpLog.txt"));
    EXPECT_TRUE(log.startsWith("[ImpDate]\r\n"));
    // Both AM and PM end in M, so the check holds at whatever hour the test runs.
    EXPECT_TRUE(log.endsWith("M\r\n"));
}

TEST_P(PosExportSetTest, UpperHalfCharactersAreWindows1252)
{
    options_.priceList = "WHL";
    shell::transfer::writePosExportSet(connection(), options_);
    const QByteArray items = fileBytes(QDir(unpacked()).filePath("tbmf.txt"));
    // In Windows-1252 é is the byte E9 and € the byte 80, where UTF-8 would take two and three
    // bytes. The blank and the comma also end the hex escapes in this literal.
    EXPECT_TRUE(items.contains("\r\n01-003,Caf\xe9 \x80,7,Pc,,,01-003\r\n")) << items.toStdString();
}

TEST_P(PosExportSetTest, LinkedCodesGiveALineAndAPictureEachAndABadCodeIsReported)
{
    // A linked code names the picture file too, so "../up" would lead out of the folder. It is
    // expected as a warning, while the two good codes are still exported.
    run("INSERT INTO ICITEML (ItemID, item) VALUES ('01-001', '01001'), ('01-001', '5012345678900'), ('01-001', '../up')");
    options_.linkedCodes = true;
    options_.pictures = true;
    options_.zipPassword = "branch-secret";
    const auto result = shell::transfer::writePosExportSet(connection(), options_);
    EXPECT_EQ(result.warnings.size(), 1);
    EXPECT_TRUE(result.warnings.front().contains("../up"));
    EXPECT_THROW(platform::unpackFiles(path("Send.Zip"), out_.path(), "guess"), core::Error);
    const QDir set(unpacked("branch-secret"));
    const QByteArray items = fileBytes(set.filePath("tbmf.txt"));
    // With linked codes the first column is headed itemid in lower case, not ItemID. It holds the
    // linked code, and the item's own id moves to the last column alone.
    EXPECT_TRUE(items.startsWith("[itemid],"));
    EXPECT_TRUE(items.contains("\r\n01001,Tea  green,12.5,Kg,Loose,Grocery,01-001\r\n"));
    EXPECT_TRUE(items.contains("\r\n5012345678900,Tea  green,12.5,Kg,Loose,Grocery,01-001\r\n"));
    // 01-002 has a price in RET but no linked code, so it has no line in this form.
    EXPECT_FALSE(items.contains("01-002"));
    EXPECT_EQ(fileBytes(set.filePath("01001.gif")), "GIF89a-picture");
    EXPECT_EQ(fileBytes(set.filePath("5012345678900.gif")), "GIF89a-picture");
    EXPECT_FALSE(QFile::exists(QDir(out_.path()).filePath("../up.gif")));
}

TEST_P(PosExportSetTest, AnEditedSinceDateAfterEveryChangeLeavesTheHeaderAlone)
{
    // The prices are dated 1 January 2026, before this day, so no item line is left.
    options_.editedSince = QDate(2026, 6, 1);
    shell::transfer::writePosExportSet(connection(), options_);
    EXPECT_EQ(fileBytes(QDir(unpacked()).filePath("tbmf.txt")),
              "[ItemID],[descp],[srate],[unit],[articleno],[deptt],[fmtitemno]\r\n");
}

TEST_P(PosExportSetTest, AFailedFileKeepsTheEarlierZipAndLeavesNoLooseFiles)
{
    QFile earlier(path("Send.Zip"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    ASSERT_TRUE(QDir(folder_.path()).mkdir("tbModes.txt"));  // a folder where the file should go
    options_.paymentModes = true;
    // tbmf.txt is written ahead of tbModes.txt, so a loose file already exists when the failure
    // comes and has to be cleared away.
    EXPECT_THROW(shell::transfer::writePosExportSet(connection(), options_), core::Error);
    EXPECT_EQ(fileBytes(path("Send.Zip")), "earlier");
    EXPECT_FALSE(QFile::exists(path("tbmf.txt")));
}

TEST(ServerStyleMoment, WritesTheMonthInEnglishAndTheHourOnTwelve)
{
    EXPECT_EQ(shell::transfer::serverStyleMoment(QDateTime(QDate(2026, 1, 5), QTime(9, 5))), "Jan  5 2026  9:05AM");
    // Half past midnight is 12:30AM, not 0:30. Days and hours of one digit are filled with a blank
    // to two places, as in "Jan  5" and " 1:00PM".
    EXPECT_EQ(shell::transfer::serverStyleMoment(QDateTime(QDate(2026, 12, 25), QTime(0, 30))), "Dec 25 2026 12:30AM");
    EXPECT_EQ(shell::transfer::serverStyleMoment(QDateTime(QDate(2026, 7, 14), QTime(13, 0))), "Jul 14 2026  1:00PM");
}

KESTRIX_BOTH_BACKENDS(PosExportSetTest);

}  // namespace
