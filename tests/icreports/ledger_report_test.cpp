#include "stock_ledger_fixture.h"

#include "platform/db/query.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"

namespace {

// The item ledger's four files over the fixture ledger, launched as the
// dialog launches them.
class LedgerReportTest : public StockLedgerFixture {
protected:
    struct Print {
        const char* file = "icledgq.rpt";
        const char* fromItem = "__-__-__-____";
        const char* toItem = "99-99-99-9999";
        double fromLoc = 0;
        double toLoc = 999999;
        const char* description = "";
        bool serial = false;
    };

    QString drawn(const Print& p)
    {
        const bool values = !QString(p.file).startsWith("icledg");
        return body(p.file,
                    {{"FROMDATE", QDate(2026, 2, 1)},
                     {"TODATE", QDate(2026, 12, 31)},
                     {"FROMITEM", p.fromItem},
                     {"TOITEM", p.toItem},
                     {"FROMLOC", p.fromLoc},
                     {"TOLOC", p.toLoc},
                     {"DESCP", p.description},
                     {"SRNO", p.serial}},
                    values ? 7 : 6)
            .join(u'|');
    }
};

TEST_P(LedgerReportTest, EachItemLocationOpensRunsAndCloses)
{
    const char* khaddar = "02-01-01-0002|Khaddar|2|Shop|Opening Balance|3.00|10/02/2026|Sale 3||4.00|-1.00|"
                          "|15/02/2026|Receipt 2|1.00||0.00||Closing Balance|0.00";
    const struct {
        Print print;
        const char* drawn;
    } cases[] = {
        // A return and a consumption before the period open location 1 at
        // 8; the transfer leaves it and reaches location 2; a line in a
        // unit of 12 brings 12; a sale and its return.
        {{.fromItem = "01-__-__-____", .toItem = "01-01-99-9999"},
         "01-01-01-0001|Basmati Rice|1|Main Store|Opening Balance|8.00|01/02/2026|Transfer Out 1||5.00|3.00|"
         "|05/02/2026|Consumption 1||1.00|2.00||01/03/2026|Receipt 2|12.00||14.00||Closing Balance|14.00"
         "|2|Shop|Opening Balance|0.00|01/02/2026|Transfer In 1|5.00||5.00||10/02/2026|Sale 1||2.00|3.00|"
         "|12/02/2026|Sale 2|1.00||4.00||Closing Balance|4.00"},
        // The assembly's three kinds; the description in any case.
        {{.description = "OIL"},
         "01-02-01-0001|Olive Oil|1|Main Store|Opening Balance|4.00|20/02/2026|Assembly 1||2.00|2.00|"
         "|Closing Balance|2.00|01-02-01-0002|Corn Oil|1|Main Store|Opening Balance|0.00"
         "|20/02/2026|Production 1|1.00||1.00||20/02/2026|Waste 1|1.00||2.00||Closing Balance|2.00"},
        // Serial numbers.
        {{.fromItem = "SN-1", .toItem = "SN-1", .serial = true},
         "02-01-01-0001|Cotton Lawn|1|Main Store|Opening Balance|1.00|25/02/2026|Sale 3||1.00|0.00|SN-1"
         "|Closing Balance|0.00"},
        {{.fromLoc = 2, .toLoc = 2, .description = "khad"}, khaddar},
        // Bounds with a fraction take the whole locations between them.
        {{.fromLoc = 1.5, .toLoc = 2.5, .description = "khad"}, khaddar},
        {{.fromLoc = 2.5, .toLoc = 3, .description = "khad"}, ""},
        // Only the item-location left empty; the one that fell below 0.
        {{.file = "icledgqe.rpt"}, khaddar},
        {{.file = "ICLEDGN.rpt"},
         "02-01-01-0002|Khaddar|2|Shop|Opening Balance|3.00|6.00|10/02/2026|Sale 3||4.00|-1.00|2.00|-2.00"
         "|15/02/2026|Receipt 2|1.00||0.00|2.00|0.00|Closing Balance|0.00|0.00"},
        // Rates and values at cost.
        {{.file = "ICLEDG.rpt", .fromLoc = 1, .toLoc = 1, .description = "rice"},
         "01-01-01-0001|Basmati Rice|1|Main Store|Opening Balance|8.00|40.00|01/02/2026|Transfer Out 1||5.00|3.00"
         "|5.00|15.00|05/02/2026|Consumption 1||1.00|2.00|5.00|10.00|01/03/2026|Receipt 2|12.00||14.00|4.00|58.00"
         "|Closing Balance|14.00|58.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawn(c.print), c.drawn) << c.print.file << " " << c.print.fromItem << " " << c.print.description;
}

TEST_P(LedgerReportTest, TheUntouchedBoxesCoverEveryItem)
{
    const QString all = drawn({});
    for (const char* item : {"01-01-01-0001", "01-02-01-0001", "01-02-01-0002", "02-01-01-0001", "02-01-01-0002"})
        EXPECT_TRUE(all.contains(item)) << item;
    EXPECT_TRUE(drawn({.file = "icledgq.rpt", .toItem = "00-99-99-9999"}).isEmpty());
}

// The statement a file reports, with its values, runs on a plain query as
// well as on the report's own read: a flag is bound as an integer on both.
TEST_P(LedgerReportTest, TheStatementRunsWithItsValuesOnAPlainQuery)
{
    for (const char* file : {"icledgq.rpt", "icledgqe.rpt", "ICLEDG.rpt", "ICLEDGN.rpt"}) {
        for (const bool serial : {false, true}) {
            report::ReportDocument document(
                report::readReportFile(QCoreApplication::applicationDirPath() + "/reports/" + file));
            document.setParameter("FROMDATE", QDate(2026, 2, 1));
            document.setParameter("TODATE", QDate(2026, 12, 31));
            document.setParameter("FROMITEM", serial ? "SN-1" : "__-__-__-____");
            document.setParameter("TOITEM", serial ? "SN-1" : "99-99-99-9999");
            document.setParameter("DESCP", "");
            document.setParameter("SRNO", serial);
            document.run(connection());
            db::Query query(connection(), document.statement());
            EXPECT_NO_THROW(query.exec(document.statementValues())) << file << " " << serial;
            if (!serial) {  // Khaddar is in each of the four; SN-1 never falls below 0
                EXPECT_TRUE(query.next()) << file;
            }
        }
    }
}

KESTRIX_BOTH_BACKENDS(LedgerReportTest);

}  // namespace
