/*
 * Saves voucher lines to a temporary text file, loads them back through a line model, and pins the
 * text format, the copy kept of an earlier file and the messages for malformed content. Saving and
 * loading share nothing but the file on disk, so text() and write() let a test read or plant its
 * content directly. Loading takes titles and balances from the database, so a restored line can
 * differ from the one that was saved.
 */
#include "voucher_test.h"

#include "core/error.h"
#include "gl/vouchers/temp_voucher_file.h"
#include "gl/vouchers/voucher_line_model.h"

#include <QDir>
#include <QFile>

namespace {

using gl::TempVoucherFile;
using gl::VoucherLine;

class TempVoucherFileTest : public VoucherTest {
protected:
    TempVoucherFile file() const
    {
        // The fixed clock makes the name of the kept copy predictable: 31 January 2024, 15:45:02
        // becomes 20240131154502.
        return TempVoucherFile(path("data"), [] { return QDateTime(QDate(2024, 1, 31), QTime(15, 45, 2)); });
    }

    gl::VoucherLineModel model() { return gl::VoucherLineModel(connection(), gl::LineStore::AfterEveryCell); }

    QString text(const QString& name) const
    {
        QFile kept(QDir(path("data")).filePath(name));
        // An absent file reads as "missing", which keeps it distinct from an empty one.
        return kept.open(QIODevice::ReadOnly) ? QString::fromUtf8(kept.readAll()) : QString("missing");
    }

    void write(const QString& content) const
    {
        // Opening for writing creates the file but not its directory, so the directory has to come
        // first.
        QDir().mkpath(path("data"));
        QFile kept(file().path());
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write(content.toUtf8());
    }

    std::string loadFailure()
    {
        try {
            file().load(model());
        } catch (const core::Error& error) {
            return error.description().toStdString();
        }
        // This text matches none of the expected messages, so a load that wrongly succeeds fails
        // the comparison.
        return "no error";
    }
};

TEST_P(TempVoucherFileTest, LinesComeBackWithoutCommasAndWithTitlesFromTheChart)
{
    // These postings supply the balances 70 and -70 that load() must return in place of the 9 and
    // 0 in the file.
    insertVoucher("JV", 1, QDate(2026, 3, 2), "u", {{kDebtors, 4, amount(70)}, {kCash, 0, amount(-70)}});
    VoucherLine debtors = line(kDebtors, "1500.5", "0", "  Rent, March  ");
    debtors.subId = "4";
    debtors.subTitle = "Harbour, Traders";
    debtors.chequeNo = "CH,12";
    debtors.balance = amount(9);
    VoucherLine cash = line(kCash, "0", "1500.5");
    cash.accountTitle = "Stale title";
    ASSERT_TRUE(file().save({debtors, cash, line(kBank, "", "x")}));
    // Fields are split by bare commas, so commas inside a text are dropped on saving: "CH,12"
    // becomes CH12. The narration is trimmed too. In the third row the empty debit stays empty,
    // while the credit "x" is written as 0.
    EXPECT_EQ(text("jv.txt"), "TotalRows=3,TotalCols=9\r\n"
                              "12-100-0001,4,Title,Harbour Traders,Rent March,CH12,1500.5,0,9\r\n"
                              "10-100-0001,0,Stale title,NSL,Cash sales,,0,1500.5,0\r\n"
                              "10-100-0002,0,Title,NSL,Cash sales,,,0,0\r\n");

    const auto restored = file().load(model());
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->size(), 3u);
    EXPECT_EQ((*restored)[0].accountTitle, "Trade debtors");
    EXPECT_EQ((*restored)[0].subTitle, "Harbour Traders");
    EXPECT_EQ((*restored)[0].narration, "Rent March");
    EXPECT_EQ((*restored)[0].balance, amount(70));
    EXPECT_EQ((*restored)[1].accountTitle, "Cash in hand");
    EXPECT_EQ((*restored)[1].credit, "1500.5");
    EXPECT_EQ((*restored)[1].balance, amount(-70));
}

TEST_P(TempVoucherFileTest, AnEarlierFileIsKeptUnderTheTimeOfTheSave)
{
    // Saving no lines reports false and creates no file; further down it also leaves an existing
    // file as it was.
    EXPECT_FALSE(file().save({}));
    EXPECT_EQ(text("jv.txt"), "missing");
    ASSERT_TRUE(file().save({line(kCash, "1", "0")}));
    ASSERT_TRUE(file().save({line(kBank, "2", "0")}));
    EXPECT_TRUE(text("jv_20240131154502.txt").contains("10-100-0001"));
    EXPECT_TRUE(text("jv.txt").contains("10-100-0002"));
    EXPECT_FALSE(file().save({}));
    EXPECT_TRUE(text("jv.txt").contains("10-100-0002"));
}

TEST_P(TempVoucherFileTest, NoFileNoRowsAndShortLines)
{
    // No file gives no value at all, while a header with zero rows gives a value holding an empty
    // list.
    EXPECT_FALSE(file().load(model()).has_value());
    write("TotalRows=0,TotalCols=9\r\n");
    EXPECT_TRUE(file().load(model())->empty());
    // The header's row count decides the size: three rows are promised and one short row is
    // present, so its absent fields and the other two rows come back empty.
    write("TotalRows=3,TotalCols=9\r\n10-100-0001,0,,,Short\r\n");
    const auto restored = file().load(model());
    ASSERT_EQ(restored->size(), 3u);
    EXPECT_EQ((*restored)[0].narration, "Short");
    EXPECT_EQ((*restored)[0].debit, "");
    EXPECT_EQ((*restored)[2].accountId, "");
}

TEST_P(TempVoucherFileTest, AMalformedFileNamesItsLine)
{
    const QString where = QDir::toNativeSeparators(file().path());
    const struct {
        const char* content;
        QString failure;
    } cases[] = {
        {"", where + " line 1: the header is not \"TotalRows=n,TotalCols=m\"."},
        {"TotalRows=x,TotalCols=9\r\n", where + " line 1: the header is not \"TotalRows=n,TotalCols=m\"."},
        {"TotalRows=1,TotalCols=4\r\n", where + " line 1: the file holds 4 columns, a voucher line 9."},
        {"TotalRows=2,TotalCols=9\r\n10-100-0001,0\r\n10-100-0001,abc\r\n",
         where + " line 3: the Sub ID \"abc\" is not a whole number."},
        {"TotalRows=1,TotalCols=9\r\n,,,,,,,,,,,,,,,,,,,,,,\r\n", where + " line 2: 23 fields, more than 21."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        write(c.content);
        EXPECT_EQ(loadFailure(), c.failure.toStdString());
    }
}

KESTRIX_BOTH_BACKENDS(TempVoucherFileTest);

}  // namespace
