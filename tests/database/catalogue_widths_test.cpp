/*
 * Tests the two places a text column's declared width is read from: the text of the schema script
 * and the catalogue of a live database. The script reader answers by lower-case table and column
 * name and leaves out columns without a width, while the catalogue gives such columns a length of
 * 0.
 */
#include "support/backend_fixture.h"

#include "database/catalogue.h"
#include "database/schema_runner.h"
#include "database/schema_widths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(DeclaredTextWidths, ReadsTheWidthOfEveryTextColumnOfEveryTable)
{
    // The comment line and the view are there to mislead: one names a table that is not created,
    // the other declares a width of 9 for BookID outside any table.
    const database::TextWidths widths = database::declaredTextWidths(
        "-- a comment naming CREATE TABLE X (\n"
        "CREATE TABLE GLBOOKS (\n"
        "    BookID      @TEXT@(2) NOT NULL PRIMARY KEY,\n"
        "    BookName    @TEXT@(50),\n"
        "    Notes       @TEXT@,\n"
        "    NormalEntry INTEGER NOT NULL DEFAULT 2\n"
        ");\n"
        "CREATE VIEW V AS SELECT BookID @TEXT@(9) FROM GLBOOKS;\n");
    EXPECT_EQ(widths.value("glbooks").value("bookid"), 2);
    EXPECT_EQ(widths.value("glbooks").value("bookname"), 50);
    EXPECT_FALSE(widths.value("glbooks").contains("notes"));
    EXPECT_FALSE(widths.value("glbooks").contains("normalentry"));
    // Only the real table may be counted, neither X from the comment nor the view V.
    EXPECT_EQ(widths.size(), 1);
}

TEST(DeclaredTextWidths, TheCompanySchemaDeclaresItsVoucherNarration)
{
    QFile script(database::companySchemaScriptPath());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const database::TextWidths widths = database::declaredTextWidths(QString::fromUtf8(script.readAll()));
    EXPECT_EQ(widths.value("gltrd").value("narration"), 100);
    EXPECT_EQ(widths.value("msale").value("billno"), 20);
}

class CatalogueLengthTest : public testsupport::BackendTest {};

TEST_P(CatalogueLengthTest, ATextColumnGivesTheLengthItsTypeDeclares)
{
    // NUMERIC(19,4) also has figures in brackets, but they are not a text length and must give 0.
    run("CREATE TABLE widths (code VARCHAR(8), name TEXT, qty NUMERIC(19,4))");
    const auto columns = database::catalogue::columns(connection(), "widths");
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].length, 8);
    EXPECT_EQ(columns[1].length, 0);
    EXPECT_EQ(columns[2].length, 0);
}

KESTRIX_BOTH_BACKENDS(CatalogueLengthTest);

}  // namespace
