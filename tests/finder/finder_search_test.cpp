/*
 * Checks which rows the lookup dialog lists for tables, views and statements under different
 * filter rows, and how far it reads into long lists. A test opens a dialog from a request, sets
 * filter rows and the joiners between them, calls search() and reads a column's texts back from
 * the model. The five standard items serve most tests; insertBulk() adds more where the limit of a
 * thousand rows matters. The last tests cover how values are shown and how a failed load is
 * reported.
 */
#include "lookup_test.h"
#include "platform/db/transaction.h"

#include <QTableView>

#include <algorithm>

namespace {

using finder::MatchKind;

struct RowSetting {
    const char* field;
    MatchKind kind;
    const char* text;
    int joiner;  // the choice before this row: 1 "And Find By", 2 "Or Find By"
};

// One search and the codes it must list; `codes` is written in case-insensitive order, because the
// test sorts what it finds that way.
struct SearchCase {
    const char* name;
    std::vector<RowSetting> rows;
    QStringList codes;
};

class FinderSearchTest : public LookupTest {
protected:
    // Items ZZ-100 up to the one before `end`.
    void insertBulk(int end)
    {
        // One transaction spans all the inserts, which saves a commit for each of up to 2500 rows.
        db::Transaction transaction(connection());
        db::Query insert(connection(), "INSERT INTO Items (ItemID, Code, Name) VALUES (?, ?, ?)");
        for (int id = 100; id < end; ++id)
            insert.exec({id, QStringLiteral("ZZ-%1").arg(id), "Bulk"});
        transaction.commit();
    }
};

TEST_P(FinderSearchTest, ListsTheRowsThatMatchTheFilterRows)
{
    // Joined rows read as in SQL: "and binds before or" means EF or (AB and box), so EF-10 is
    // listed without having to match "box". A date is typed as day/month/year, so 05/03/2024 is 5
    // March. An empty text still asks for a value: AB-200 has no Vendor and CD-100 no Received
    // date, and each drops out of that search.
    const std::vector<SearchCase> cases = {
        {"starts with", {{"Code", MatchKind::StartsWith, "ab", 0}}, {"AB-100", "AB-200"}},
        {"starts with ignores case", {{"Code", MatchKind::StartsWith, "cd", 0}}, {"CD-100", "cd-300"}},
        {"contains", {{"Name", MatchKind::Contains, "ab", 0}}, {"cd-300"}},
        {"text with a quote", {{"Vendor", MatchKind::StartsWith, "O'B", 0}}, {"AB-100"}},
        {"empty text lists the rows with a value", {{"Vendor", MatchKind::StartsWith, "", 0}},
         {"AB-100", "CD-100", "cd-300", "EF-10"}},
        {"number as text", {{"Price", MatchKind::StartsWith, "12", 0}}, {"AB-100"}},
        {"and", {{"Code", MatchKind::StartsWith, "AB", 0}, {"Name", MatchKind::Contains, "crate", 1}}, {"AB-200"}},
        {"or", {{"Code", MatchKind::StartsWith, "EF", 0}, {"Name", MatchKind::Contains, "carrot", 2}},
         {"CD-100", "EF-10"}},
        {"and binds before or",
         {{"Code", MatchKind::StartsWith, "EF", 0},
          {"Code", MatchKind::StartsWith, "AB", 2},
          {"Name", MatchKind::Contains, "box", 1}},
         {"AB-100", "EF-10"}},
        {"a day", {{"Received", MatchKind::StartsWith, "05/03/2024", 0}}, {"AB-100", "cd-300"}},
        {"any day", {{"Received", MatchKind::StartsWith, "", 0}}, {"AB-100", "AB-200", "cd-300", "EF-10"}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = open(request("Items"));
        for (int row = 0; row < int(c.rows.size()); ++row) {
            const RowSetting& setting = c.rows[row];
            // The dialog counts its rows from 1, and joiner n stands between rows n - 1 and n, so
            // the first row has none and its `joiner` is not read.
            if (row > 0)
                join(*dialog, row + 1, setting.joiner);
            setRow(*dialog, row + 1, setting.field, setting.kind, setting.text);
        }
        dialog->search();
        QStringList codes = column(*dialog, "Code");
        // Sorted so that the check does not depend on the order in which a plain table is listed.
        codes.sort(Qt::CaseInsensitive);
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_P(FinderSearchTest, ATypedBackslashIsSearchedForAsTyped)
{
    db::execute(connection(), "INSERT INTO Items (ItemID, Code) VALUES (6, ?), (7, ?)", {"GH\\1", "GH%1"});
    auto dialog = open(request("Items"));
    setRow(*dialog, 1, "Code", MatchKind::StartsWith, "GH\\");
    dialog->search();
    EXPECT_EQ(column(*dialog, "Code"), QStringList({"GH\\1"}));
}

TEST_P(FinderSearchTest, ADateTextThatIsNotAWholeDayRunsNoSearch)
{
    auto dialog = open(request("Items"));
    setRow(*dialog, 1, "Code", MatchKind::StartsWith, "AB");
    dialog->search();
    // Day and month need two digits each. The text is refused and the list of the search before it
    // stays, which is why the test first narrows the list to the AB codes.
    setRow(*dialog, 1, "Received", MatchKind::StartsWith, "5/3/2024");
    dialog->search();
    EXPECT_EQ(column(*dialog, "Code"), QStringList({"AB-100", "AB-200"}));
}

TEST_P(FinderSearchTest, NoneInTheFirstJoinerTakesRowsTwoAndThreeOut)
{
    auto dialog = open(request("Items"));
    setRow(*dialog, 1, "Code", MatchKind::StartsWith, "AB");
    join(*dialog, 2, 1);
    setRow(*dialog, 2, "Name", MatchKind::Contains, "crate");
    join(*dialog, 3, 1);
    setRow(*dialog, 3, "Vendor", MatchKind::StartsWith, "zzz");
    // Both rows would show if they still counted: "crate" would leave only AB-200, and "zzz" would
    // leave nothing. Row 3 goes too, although its own joiner is still set to "And Find By".
    join(*dialog, 2, 0);
    dialog->search();
    EXPECT_EQ(column(*dialog, "Code"), QStringList({"AB-100", "AB-200"}));
    EXPECT_TRUE(dialog->findChild<QLineEdit*>("txtFilter2")->isHidden());
    EXPECT_TRUE(dialog->findChild<QLineEdit*>("txtFilter3")->isHidden());
}

TEST_P(FinderSearchTest, AStatementKeepsItsOwnWhereAndOrder)
{
    auto dialog = open(request("SELECT Code, Name, Price FROM Items WHERE Price > 5 ORDER BY Code DESC"));
    // EF-10 costs 0.5 and is kept out by the statement's own WHERE. The search below adds its
    // condition to that one and keeps the descending order.
    EXPECT_EQ(column(*dialog, "Code"), QStringList({"cd-300", "CD-100", "AB-200", "AB-100"}));
    setRow(*dialog, 1, "Name", MatchKind::Contains, "o");
    dialog->search();
    EXPECT_EQ(column(*dialog, "Code"), QStringList({"CD-100", "AB-100"}));
}

TEST_P(FinderSearchTest, AGroupedStatementIsSearchedOnItsResult)
{
    // The condition has to apply to the grouped result, and the closing semicolon must not get in
    // its way. The alias Items is also the table's name.
    auto dialog = open(request("select Vendor, count(*) as Items from Items group by Vendor;"));
    setRow(*dialog, 1, "Vendor", MatchKind::StartsWith, "smith");
    dialog->search();
    QStringList vendors = column(*dialog, "Vendor");
    vendors.sort(Qt::CaseInsensitive);
    EXPECT_EQ(vendors, QStringList({"Smith", "Smithers"}));
    EXPECT_EQ(column(*dialog, "Items"), QStringList({"1", "1"}));
}

TEST_P(FinderSearchTest, TheCallersBoundFilterHoldsForEverySearch)
{
    finder::FinderRequest bounded = request("Items");
    bounded.filter = {"Price < ?", {*core::Decimal::parse("20")}};
    auto dialog = open(bounded);
    EXPECT_EQ(column(*dialog, "Code"), QStringList({"AB-100", "CD-100", "EF-10"}));
    setRow(*dialog, 1, "Code", MatchKind::StartsWith, "AB");
    // The caller's filter must hold for both sides of the "or". If it were tied to the first row
    // only, cd-300, which costs 100, would come in through the second.
    join(*dialog, 2, 2);
    setRow(*dialog, 2, "Code", MatchKind::StartsWith, "cd");
    dialog->search();
    EXPECT_EQ(column(*dialog, "Code"), QStringList({"AB-100", "CD-100"}));
}

TEST_P(FinderSearchTest, AViewWhoseNameContainsSelectIsReadByName)
{
    // The name contains "Select", which must not make the dialog take it for a statement.
    db::execute(connection(), "CREATE VIEW vSelectedItems AS SELECT * FROM Items WHERE Price < 10");
    auto dialog = open(request("vSelectedItems"));
    EXPECT_EQ(column(*dialog, "Code"), QStringList({"CD-100", "EF-10"}));
}

TEST_P(FinderSearchTest, ATableIsReadAtMostAThousandRowsAtATime)
{
    // Adds ids 100 to 1299, which makes 1205 rows with the five items.
    insertBulk(1300);
    auto dialog = open(request("Items"));
    dialog->model().fetchAll();
    // Even fetchAll() stops at a thousand rows for a table. The search below goes back to the
    // database, so it also finds rows that were not loaded.
    EXPECT_EQ(dialog->model().rowCount(), 1000);
    setRow(*dialog, 1, "Code", MatchKind::StartsWith, "ZZ-12");
    dialog->search();
    dialog->model().fetchAll();
    EXPECT_EQ(dialog->model().rowCount(), 110);  // ZZ-120 to ZZ-129 and ZZ-1200 to ZZ-1299
}

TEST_P(FinderSearchTest, AStatementIsReadWholeAsTheGridAsksAndSearchedAfresh)
{
    insertBulk(2600);
    auto dialog = open(request("SELECT ItemID, Code FROM Items ORDER BY ItemID"));
    // A statement has no such limit: the first thousand rows are read at once and the rest on
    // request.
    EXPECT_EQ(dialog->model().rowCount(), 1000);
    EXPECT_TRUE(dialog->model().canFetchMore({}));
    setRow(*dialog, 1, "Code", MatchKind::StartsWith, "ZZ-12");
    dialog->search();
    dialog->model().fetchAll();
    EXPECT_EQ(dialog->model().rowCount(), 110);
    setRow(*dialog, 1, "Code", MatchKind::StartsWith, "");
    dialog->search();
    dialog->model().fetchAll();
    // The empty text asks only for a code, which every row has: 2500 bulk rows and the five items.
    EXPECT_EQ(dialog->model().rowCount(), 2505);
}

TEST_P(FinderSearchTest, AKeyPastTheFirstThousandRowsIsFoundAndOneThatMatchesNothingReadsNoFurther)
{
    insertBulk(2600);
    struct KeyCase {
        int column;
        const char* value;
        const char* code;  // the current row's; empty: the first row
        bool readFurther;
    };
    // ZZ-2500 is row 2406 of the list and id 2400 is row 2306, so both need more than the first
    // thousand rows. The underscore in "ZZ_" is an ordinary character; as a wildcard it would
    // match ZZ-100. The keys without a match must leave the rest of the list unread.
    const KeyCase cases[] = {{1, "zz-10", "ZZ-100", false}, {1, "ZZ-2500", "ZZ-2500", true},
                             {0, "2400", "ZZ-2400", true},  {1, "QQ", "", false},
                             {1, "ZZ_", "", false},         {0, "99999", "", false}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.value);
        finder::FinderRequest keyed = request("SELECT ItemID, Code FROM Items ORDER BY ItemID");
        keyed.initKey = c.column;
        keyed.initKeyValue = c.value;
        auto dialog = open(keyed);
        const int current = dialog->findChild<QTableView*>("lstFinder")->currentIndex().row();
        // With no current row the left side is an empty text, so a missing selection fails the
        // check instead of reading row -1.
        EXPECT_EQ(current < 0 ? QString() : dialog->model().text(current, 1),
                  *c.code ? QString(c.code) : dialog->model().text(0, 1));
        EXPECT_EQ(dialog->model().rowCount() > 1000, c.readFurther);
    }
}

TEST_P(FinderSearchTest, ValuesAreShownAsTexts)
{
    auto dialog = open(request("Items"));
    // Trailing zeros are dropped, and in the dates below a missing value is shown as an empty
    // text.
    EXPECT_EQ(column(*dialog, "Price"), QStringList({"12.5", "30", "7.25", "100", "0.5"}));
    EXPECT_EQ(column(*dialog, "Received"),
              QStringList({"05-Mar-2024", "06-Mar-2024", "", "05-Mar-2024", "31-Dec-2023"}));
    EXPECT_EQ(column(*dialog, "ItemID"), QStringList({"1", "2", "3", "4", "5"}));
}

TEST_P(FinderSearchTest, ASourceThatCannotBeReadReportsTheErrorTitledFinder)
{
    finder::FinderDialog dialog(request("NoSuchTable"));
    EXPECT_FALSE(dialog.load());
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().front().title, "Finder");
    EXPECT_EQ(prompts().calls().front().icon, platform::MessageIcon::Critical);
}

TEST_P(FinderSearchTest, AResultOfMoreThan256ColumnsIsALoadFailure)
{
    // Both sides of the limit: 256 columns load, 257 do not. The single message counted after the
    // loop shows that the first load raised none.
    for (const int columns : {256, 257}) {
        QStringList fields;
        for (int i = 1; i <= columns; ++i)
            fields << QStringLiteral("%1 AS c%1").arg(i);
        finder::FinderDialog dialog(request("SELECT " + fields.join(", ")));
        EXPECT_EQ(dialog.load(), columns == 256) << columns;
    }
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().front().text, "The list has 257 columns; a lookup shows at most 256.");
    EXPECT_EQ(prompts().calls().front().title, "Finder");
}

KESTRIX_BOTH_BACKENDS(FinderSearchTest);

}  // namespace
