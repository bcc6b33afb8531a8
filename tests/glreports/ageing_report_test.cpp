#include "ageing_fixture.h"

#include "database/gl_aging.h"

namespace {

// The ageing files over the fixture, launched as the dialog launches them.
class AgeingReportTest : public AgeingFixture {
protected:
    struct Print {
        const char* file = "GLAG.rpt";
        const char* fromAccount = "__-___-____";
        const char* toAccount = "99-999-9999";
        int fromParty = 0;
        int toParty = 9999999;
        const char* description = "";
        int accountType = 0;
    };

    // The drawn texts after the column headings, up to the page footer.
    QStringList body(const Print& p)
    {
        common::ReportLaunch launch;
        launch.reportSource = p.file;
        launch.parameters = {{"@AsOfDate", "03/31/2026"},
                             {"@FromAcc", p.fromAccount},
                             {"@ToAcc", p.toAccount},
                             {"@FromSubAcc", QVariant::fromValue<std::int32_t>(p.fromParty)},
                             {"@ToSubAcc", QVariant::fromValue<std::int32_t>(p.toParty)},
                             {"@Descp", p.description},
                             {"@A1", QVariant::fromValue<std::int32_t>(15)},
                             {"@A2", QVariant::fromValue<std::int32_t>(30)},
                             {"@A3", QVariant::fromValue<std::int32_t>(45)},
                             {"@A4", QVariant::fromValue<std::int32_t>(60)},
                             {"@AccType", QVariant::fromValue<std::int16_t>(std::int16_t(p.accountType))}};
        const QStringList texts = preview(launch);
        const qsizetype start = texts.indexOf("Over 60") + 1;
        return start <= 0 || texts.size() < start + 2 ? QStringList() : texts.mid(start, texts.size() - start - 2);
    }
};

TEST_P(AgeingReportTest, EachPartyOfTheAskedSideIsAgedFromItsOpenItems)
{
    const char* kNoParty = "Grand Total|0.00|0.00|0.00|0.00|0.00|0.00";
    const struct {
        Print print;
        const char* drawn;
    } cases[] = {
        // The oldest debit cleared, 15 days in the first period and 16 in
        // the second; an advance waits for the debit; Bilal, a creditor,
        // drops out; the unposted line and the one after the date do not count.
        {{.fromAccount = "13-___-____", .toAccount = "13-___-____"},
         "13-100-0001|Debtors|1|Asad Stores|250.00|200.00|50.00|0.00|0.00|0.00"
         "|3|Danish & Co|40.00|0.00|0.00|40.00|0.00|0.00"
         "|Account Total|290.00|200.00|50.00|40.00|0.00|0.00|Grand Total|290.00|200.00|50.00|40.00|0.00|0.00"},
        // Creditors: the vendors' accounts, credits settled by debits, oldest
        // first; Bilal, a customer who paid ahead, is no creditor.
        {{.accountType = 1},
         "15-100-0001|Dealers|2|Hafiz Agencies|30.00|30.00|0.00|0.00|0.00|0.00"
         "|Account Total|30.00|30.00|0.00|0.00|0.00|0.00"
         "|21-100-0001|Creditors|1|Chaudhry Supplies|600.00|0.00|300.00|0.00|0.00|300.00"
         "|Account Total|600.00|0.00|300.00|0.00|0.00|300.00|Grand Total|630.00|30.00|300.00|0.00|0.00|300.00"},
        // A name containing the description, in any case.
        {{.description = "danish"},
         "13-100-0001|Debtors|3|Danish & Co|40.00|0.00|0.00|40.00|0.00|0.00"
         "|Account Total|40.00|0.00|0.00|40.00|0.00|0.00|Grand Total|40.00|0.00|0.00|40.00|0.00|0.00"},
        // A sub-ledger range.
        {{.fromParty = 3, .toParty = 3},
         "13-100-0001|Debtors|3|Danish & Co|40.00|0.00|0.00|40.00|0.00|0.00"
         "|Account Total|40.00|0.00|0.00|40.00|0.00|0.00|Grand Total|40.00|0.00|0.00|40.00|0.00|0.00"},
        // Debtors: the customers' accounts only; cash, bank and unearned
        // income are no debtors, whatever their balances.
        {{},
         "13-100-0001|Debtors|1|Asad Stores|250.00|200.00|50.00|0.00|0.00|0.00"
         "|3|Danish & Co|40.00|0.00|0.00|40.00|0.00|0.00|Account Total|290.00|200.00|50.00|40.00|0.00|0.00"
         "|15-100-0001|Dealers|1|Ghani Dealers|70.00|70.00|0.00|0.00|0.00|0.00"
         "|Account Total|70.00|70.00|0.00|0.00|0.00|0.00|Grand Total|360.00|270.00|50.00|40.00|0.00|0.00"},
        {{.fromAccount = "10-___-____", .toAccount = "12-___-____"}, kNoParty},
        {{.fromAccount = "40-___-____", .toAccount = "41-___-____"}, kNoParty},
        {{.fromAccount = "10-___-____", .toAccount = "12-___-____", .accountType = 1}, kNoParty},
        // One line per account.
        {{.file = "GLAG1.rpt", .accountType = 1},
         "15-100-0001|Dealers|30.00|30.00|0.00|0.00|0.00|0.00"
         "|21-100-0001|Creditors|600.00|0.00|300.00|0.00|0.00|300.00|Grand Total|630.00|30.00|300.00|0.00|0.00|300.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(body(c.print).join(u'|'), c.drawn) << c.print.file << " " << c.print.description;
    EXPECT_TRUE(prompts().calls().isEmpty());
}

// An age equal to a bound stays in that bound's period; one day more
// moves it on.
TEST_P(AgeingReportTest, AnAgeOnABoundStaysInItsPeriod)
{
    const struct {
        QDate asOf;
        const char* periods;
    } cases[] = {
        {QDate(2026, 4, 15), "327.00: 77.00 200.00 50.00 0.00 0.00"},
        {QDate(2026, 5, 15), "327.00: 0.00 0.00 77.00 200.00 50.00"},
    };
    for (const auto& c : cases) {
        database::AgingRequest request;
        request.asOfDate = c.asOf;
        request.fromAccount = request.toAccount = "13-100-0001";
        request.fromSubAccount = request.toSubAccount = 1;
        request.bounds = {15, 30, 45, 60};
        const std::vector<database::AgingRow> rows = database::sp_GLAging(connection(), request);
        ASSERT_EQ(rows.size(), 1u);
        QString periods = rows.front().balance.format(2) + ":";
        for (const core::Decimal& amount : rows.front().periods)
            periods += " " + amount.format(2);
        EXPECT_EQ(periods, c.periods) << c.asOf.toString().toStdString();
        EXPECT_EQ(rows.front().subAccountName, "Asad Stores");
    }
}

KESTRIX_BOTH_BACKENDS(AgeingReportTest);

}  // namespace
