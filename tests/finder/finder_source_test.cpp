/*
 * Pins down two decisions of FinderSource: whether a data member is a SQL statement or a table or
 * view name, and what listing SQL follows from that. Statements are recognised by their first
 * keyword, while names that merely contain "select" stay names. A statement is wrapped as a
 * subquery before conditions are added, and a name is quoted and read directly.
 */
#include "finder/finder_source.h"
#include "platform/db/dialect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SourceCase {
    const char* dataMember;
    bool statement;
};

class FinderSourceKindTest : public testing::TestWithParam<SourceCase> {};

TEST_P(FinderSourceKindTest, TellsAStatementFromATableOrViewName)
{
    EXPECT_EQ(finder::FinderSource::isStatement(GetParam().dataMember), GetParam().statement)
        << GetParam().dataMember;
}

INSTANTIATE_TEST_SUITE_P(
    DataMembers, FinderSourceKindTest,
    testing::Values(SourceCase{"SELECT * FROM GLAMF", true}, SourceCase{"  select AccountID from GLAMF", true},
                    SourceCase{"Select\nx from y", true}, SourceCase{"WITH a AS (SELECT 1 x) SELECT x FROM a", true},
                    SourceCase{"(SELECT 1)", true}, SourceCase{"GLAMF", false}, SourceCase{"vSelectedItems", false},
                    SourceCase{"SelectionList", false}, SourceCase{"qSelect", false}),
    [](const testing::TestParamInfo<SourceCase>& info) { return "source" + std::to_string(info.index); });

TEST(FinderSourceTest, WrapsAStatementBeforeAddingConditions)
{
    // The trailing semicolon and space must go, as they would end the SQL inside the brackets. The
    // line break before the closing bracket keeps a trailing "--" comment from swallowing it.
    const finder::FinderSource source("SELECT a FROM t WHERE b = 1 ORDER BY a; ",
                                      db::Dialect::of(db::Backend::SQLite));
    // The middle condition is empty and drops out: no empty brackets appear in the WHERE, and two
    // values remain for the two placeholders.
    const finder::Condition listing = source.listing({{"x = ?", {1}}, {}, {"y LIKE ?", {"k%"}}});
    EXPECT_EQ(listing.sql,
              "SELECT * FROM (SELECT a FROM t WHERE b = 1 ORDER BY a\n) finder_source WHERE (x = ?) AND (y LIKE ?)");
    EXPECT_EQ(listing.values.size(), 2u);
}

TEST(FinderSourceTest, ReadsATableAThousandRowsAtATime)
{
    const finder::FinderSource source("GLAMF", db::Dialect::of(db::Backend::SQLite));
    EXPECT_EQ(source.listing({}).sql, "SELECT * FROM \"GLAMF\" LIMIT 1000");
}

}  // namespace
