/*
 * Checks that whole numbers past the range of a decimal stay exact as report values, from a
 * QVariant through comparing and formatting to a grouped report over a BIGINT column. Such a
 * number can be shown, sorted and compared, but turning it into a decimal for arithmetic throws an
 * error that names it. The first tests work on values alone; the last two run a report on a
 * database, where the error also says which field and formula it came from.
 */
#include "core/error.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "report/engine/report_document.h"
#include "report/formula/value.h"
#include "report/model/report_reader.h"
#include "report/render/value_format.h"
#include "support/backend_fixture.h"

#include <gtest/gtest.h>

namespace report {
namespace {

// Voucher ids as a company makes them: DbID x 10^9 + n, past a decimal's
// 9.2 x 10^14.
constexpr qlonglong kFirstId = 2'000'000'011'000'000'001LL;

TEST(WideWholeNumber, KeepsEveryDigitAndComparesExactly)
{
    const Value id = Value::fromVariant(QVariant(kFirstId));
    const Value next = Value::fromVariant(QVariant(kFirstId + 1));
    EXPECT_EQ(id.type(), Value::Type::Number);
    EXPECT_EQ(id.toText(), "2000000011000000001");
    EXPECT_EQ(id.toVariant().toLongLong(), kFirstId);
    // Neighbouring doubles lie 256 apart at this size, so a comparison by way of double would call
    // these two equal.
    EXPECT_EQ(compareValues(id, next), -1);
    EXPECT_EQ(compareValues(next, id), 1);
    EXPECT_EQ(compareValues(id, Value::fromVariant(QVariant(kFirstId))), 0);
    // Wide numbers are compared with decimals too: the id stands above -0.0005 here and above
    // 900,000,000,000,000 in the next check.
    EXPECT_EQ(compareValues(id, Value(core::Decimal::fromUnits(-5))), 1);
    EXPECT_EQ(compareValues(Value(core::Decimal(std::int64_t(900'000'000'000'000))), id), -1);
    EXPECT_TRUE(id.toBool());
    // As a float gives a whole number of that size back.
    EXPECT_EQ(compareValues(Value::fromVariant(QVariant(4e18)), Value::fromVariant(QVariant(4'000'000'000'000'000'000LL))),
              0);
    // What fits a decimal stays one.
    EXPECT_FALSE(Value::fromVariant(QVariant(qlonglong(1'000'000'001))).wideWhole());
}

// A number's plain text, whole or not, the largest decimal whole number
// included: no places for a whole one, none of a fraction's trailing zeros.
TEST(WideWholeNumber, PlainTextOfEveryNumber)
{
    // Units are ten-thousandths, so 12345 is 1.2345 and -5 is -0.0005. The last two are the
    // largest whole numbers of either sign whose units still fit 64 bits.
    const struct {
        std::int64_t units;
        const char* text;
    } cases[] = {
        {0, "0"},
        {70000, "7"},
        {-4200000, "-420"},
        {12345, "1.2345"},
        {-5, "-0.0005"},
        {25000, "2.5"},
        {922337203685477LL * core::Decimal::kScale, "922337203685477"},
        {-922337203685477LL * core::Decimal::kScale, "-922337203685477"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Value(core::Decimal::fromUnits(c.units)).toText(), QString::fromLatin1(c.text));
        EXPECT_EQ(Value(core::Decimal::fromUnits(c.units)).toText(), core::Decimal::fromUnits(c.units).toPlainString());
    }
}

TEST(WideWholeNumber, ShowsInEveryNumberFormat)
{
    // The third format adds its two places as .00, and blankWhenZero does not blank the result, as
    // the number is not zero.
    const struct {
        const char* format;
        bool blankWhenZero;
        const char* shown;
    } cases[] = {
        {"", false, "2000000011000000001"},
        {"#,##0", false, "2,000,000,011,000,000,001"},
        {"#,##0.00", true, "2,000,000,011,000,000,001.00"},
        {"0", false, "2000000011000000001"},
    };
    const Value id = Value::fromVariant(QVariant(kFirstId));
    for (const auto& c : cases)
        EXPECT_EQ(formatValue(id, c.format, c.blankWhenZero), c.shown) << c.format;
    EXPECT_EQ(Value::fromVariant(QVariant(-kFirstId)).toNumberText(0, true), "-2,000,000,011,000,000,001");
}

TEST(WideWholeNumber, ArithmeticFailsNamingTheNumber)
{
    // There is no decimal for this id, so toNumber has to throw; a rounded or wrapped value would
    // go on unnoticed.
    try {
        (void)Value::fromVariant(QVariant(kFirstId)).toNumber();
        ADD_FAILURE() << "no overflow";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.description(), "Overflow: 2000000011000000001 is past the range of a decimal number");
    }
}

// A report over ids of that size: selected, sorted, grouped and shown by
// them; arithmetic on one names the report, the field and the formula.
class WideIdReport : public testsupport::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::execute(connection(), QStringLiteral("CREATE TABLE Ids (Id BIGINT, Name %1, Amount NUMERIC(19,4))")
                                      .arg(connection().dialect().caseInsensitiveText()));
        db::Query insert(connection(), QStringLiteral("INSERT INTO Ids VALUES (?, ?, ?)"));
        // Inserted out of order, so the sorted output below has to come from the report.
        insert.exec({kFirstId + 2, "third", core::Decimal(3)});
        insert.exec({kFirstId, "first", core::Decimal(1)});
        insert.exec({kFirstId + 1, "second", core::Decimal(2)});
    }

    // The argument takes the place of %1 as the second field of the detail section. Grouping by
    // the id gives each id its own header, shown with #,##0.
    static QString report(const QString& detailField)
    {
        return QStringLiteral(R"(<report>
  <source><table name="Ids" alias="T"/></source>
  <parameter name="FROMID" type="number"/>
  <formula name="Twice">{T.Id} * 2</formula>
  <selection>{T.Id} >= {?FROMID}</selection>
  <group by="{T.Id}"><header height="250"><field x="0" y="0" width="3000" height="250" format="#,##0">{T.Id}</field></header></group>
  <total name="Count" of="{T.Id}" function="count"/>
  <detail height="250">
    <field x="0" y="0" width="1000" height="250">{T.Name}</field>
    <field x="1000" y="0" width="3000" height="250">%1</field>
  </detail>
  <reportFooter height="250"><field x="0" y="0" width="1000" height="250">{#Count}</field></reportFooter>
</report>)")
            .arg(detailField);
    }
};

TEST_P(WideIdReport, SelectsSortsAndShowsTheIds)
{
    ReportDocument doc(readReportText(report("ToText({T.Id}, 0)"), QStringLiteral("Ids.rpt")));
    // The first id lies one below FROMID and must drop out. That leaves two groups, with a header,
    // the name and the id in each, and then the count 2.
    doc.setParameter(QStringLiteral("FROMID"), QVariant(kFirstId + 1));
    doc.run(connection());
    EXPECT_EQ(doc.allTexts(), QStringList({"2,000,000,011,000,000,002", "second", "2,000,000,011,000,000,002",
                                           "2,000,000,011,000,000,003", "third", "2,000,000,011,000,000,003", "2"}));
}

TEST_P(WideIdReport, ArithmeticOnAnIdNamesTheReportTheFieldAndTheFormula)
{
    ReportDocument doc(readReportText(report("{@Twice}"), QStringLiteral("Ids.rpt")));
    // 0 lets all three ids in. The lowest comes first in the sorted rows, so its number is the one
    // in the message, and field 2 is the {@Twice} field put in by report().
    doc.setParameter(QStringLiteral("FROMID"), 0);
    try {
        doc.run(connection());
        ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.description(), "Ids.rpt, details, field 2: formula {@Twice}: Overflow: 2000000011000000001 is"
                                   " past the range of a decimal number");
    }
    // A run that fails partway must not leave the document marked as run.
    EXPECT_FALSE(doc.hasRun());
}

KESTRIX_BOTH_BACKENDS(WideIdReport);

}  // namespace
}  // namespace report
