#include "core/error.h"
#include "report/model/report_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(ReportReader, Lengths)
{
    EXPECT_EQ(parseLength(QStringLiteral("500")), 500);
    EXPECT_EQ(parseLength(QStringLiteral("0.5in")), 500);
    EXPECT_EQ(parseLength(QStringLiteral("25.4mm")), 1000);
    EXPECT_EQ(parseLength(QStringLiteral("72pt")), 1000);
    EXPECT_EQ(parseLength(QStringLiteral("half")), std::nullopt);
    EXPECT_EQ(parseLength(QStringLiteral("14in")), kLongestPageSide);
    EXPECT_EQ(parseLength(QStringLiteral("0")), 0);
}

TEST(ReportReader, LengthsBeyondAPageAreNone)
{
    for (const char* text : {"-1", "-2147483648", "2147483648", "14.01in", "1e300", "-1e300mm", "nan", "inf", "-inf",
                             "99999999999999999999pt"})
        EXPECT_EQ(parseLength(QString::fromLatin1(text)), std::nullopt) << text;
}

TEST(ReportReader, OnlyAPlainFileOfAReportsSizeIsRead)
{
    QTemporaryDir folder;
    QFile large(folder.filePath(QStringLiteral("Large.rpt")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(kMaxReportFileSize + 1));
    large.close();
    const struct {
        QString path;
        const char* message;
    } cases[] = {{QStringLiteral("/dev/zero"), "zero: not a report file"},
                 {folder.path(), "not a report file"},
                 {large.fileName(), "Large.rpt: larger than a report file can be (16 MB)"},
                 {folder.filePath(QStringLiteral("Missing.rpt")), "Missing.rpt: "}};
    for (const auto& c : cases) {
        try {
            readReportFile(c.path);
            ADD_FAILURE() << c.path.toStdString() << " was read";
        } catch (const core::Error& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.message))) << e.description().toStdString();
        }
    }
}

TEST(ReportReader, ReadsSourceAndPage)
{
    const ReportDefinition d = readReportText(QStringLiteral(R"(<report title="T">
  <page size="Letter" orientation="landscape" left="1in" top="250"/>
  <source>
    <table name="Other.dbo.GLTRH"/>
    <table name="GLTRD" join="left"><link from="GLTRH.DetID" to="GLTRD.DetID"/></table>
  </source>
</report>)"),
                                              QStringLiteral("T.rpt"));
    EXPECT_EQ(d.page.size, QPageSize::Letter);
    EXPECT_EQ(d.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(d.page.leftMargin, 1000);
    EXPECT_EQ(d.page.topMargin, 250);
    EXPECT_EQ(d.page.paperWidth(), 11000);
    ASSERT_EQ(d.source.tables.size(), 2u);
    EXPECT_EQ(d.source.tables[0].table, QStringLiteral("GLTRH"));
    EXPECT_EQ(d.source.tables[1].join, SourceTable::Join::Left);
}

struct Malformed {
    const char* text;
    const char* message;
};

class ReportReaderFault : public testing::TestWithParam<Malformed> {};

TEST_P(ReportReaderFault, NamesFileAndLine)
{
    try {
        readReportText(QString::fromUtf8(GetParam().text), QStringLiteral("Bad.rpt"));
        FAIL() << "no error";
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Bad.rpt, line "))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(GetParam().message))) << e.description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReportReaderFault,
    testing::Values(Malformed{"", "holds no report"}, Malformed{"<form/>", "not <report>"},
                    Malformed{"<report>\n<detail height=\"1 in\"><fieldx/></detail></report>", "unknown section element"},
                    Malformed{"<report><detail height=\"tall\"/></report>", "is not a length"},
                    Malformed{"<report><parameter name=\"A\" type=\"money\"/></report>", "unknown parameter type"},
                    Malformed{"<report><source><table name=\"A\"/><table name=\"B\"/></source></report>",
                              "needs a <link>"},
                    Malformed{"<report><source><table name=\"A\"/><select name=\"S\">SELECT 1</select></source></report>",
                              "comes first"},
                    Malformed{"<report><total name=\"T\" of=\"{A.B}\" reset=\"group0\"/></report>", "group1"},
                    Malformed{"<report><page size=\"B9\"/></report>", "unknown page size"},
                    Malformed{"<report><detail>", "line 1"},
                    Malformed{"<report><detail height=\"-2147483648\"/></report>",
                              "height=\"-2147483648\" is not a length within a page (0 to 14in)"},
                    Malformed{"<report><detail><box x=\"1e300\"/></detail></report>", "x=\"1e300\" is not a length"},
                    Malformed{"<report><detail><line x1=\"0\" y1=\"0\" x2=\"nan\"/></detail></report>",
                              "x2=\"nan\" is not a length"},
                    Malformed{"<report><page left=\"-1in\"/></report>", "left=\"-1in\" is not a length"},
                    Malformed{"<report><detail><text size=\"nan\">x</text></detail></report>", "is not a font size"},
                    Malformed{"<report><detail><text size=\"1e9\">x</text></detail></report>", "is not a font size"},
                    Malformed{"<report><detail><field canGrow=\"yes\">x</field></detail></report>",
                              "canGrow=\"yes\" is neither true nor false"}));

}  // namespace
}  // namespace report
