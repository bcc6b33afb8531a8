/*
 * Exports the finder's list to a workbook and checks the result by opening the .xlsx as the zip
 * archive it is. One test writes straight to a path and reads the shared strings and the sheet
 * XML; the other goes through the prompts for the file name and the closing message. Both start
 * from the Items rows of the lookup fixture.
 */
#include "lookup_test.h"

#include <zip.h>

namespace {

// The text of one member of the .xlsx package.
QString member(const QString& path, const char* name)
{
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    // A missing archive or member gives empty text. Checks that something is absent would pass on
    // that, so they count only beside the checks that something is present.
    if (!archive)
        return {};
    QByteArray text;
    if (zip_file_t* file = zip_fopen(archive, name, 0)) {
        char buffer[4096];
        zip_int64_t read = 0;
        // Members longer than the 4096-byte buffer arrive in pieces; zero marks the end and a
        // negative result an error, and both stop the loop.
        while ((read = zip_fread(file, buffer, sizeof buffer)) > 0)
            text.append(buffer, int(read));
        zip_fclose(file);
    }
    zip_close(archive);
    return QString::fromUtf8(text);
}

class WorkbookExportTest : public LookupTest {};

TEST_P(WorkbookExportTest, WritesAHeaderRowAndTheRowsShown)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("items.xlsx");
    auto dialog = open(request("Items"));
    setRow(*dialog, 1, "Code", finder::MatchKind::StartsWith, "AB");
    dialog->search();
    dialog->exportTo(path);

    const QString strings = member(path, "xl/sharedStrings.xml");
    const QString sheet = member(path, "xl/worksheets/sheet1.xml");
    // Dates are looked for among the strings, since they are exported as formatted text. An
    // apostrophe may stand in the XML plain or as an entity, so either form passes.
    for (const char* text : {"Apple Box", "apple crate", "AB-200", "O'Brien", "05-Mar-2024"})
        EXPECT_TRUE(strings.contains(QString(text).toHtmlEscaped().replace("'", "&apos;"))
                    || strings.contains(QString(text).toHtmlEscaped()))
            << text;
    EXPECT_TRUE(strings.contains("Code", Qt::CaseInsensitive));
    EXPECT_FALSE(strings.contains("CD-100"));
    // "AB" matches codes AB-100 and AB-200, so the header is row 1, the items are rows 2 and 3,
    // and row 4 must not exist.
    EXPECT_TRUE(sheet.contains("<row r=\"3\""));
    EXPECT_FALSE(sheet.contains("<row r=\"4\""));
    EXPECT_TRUE(sheet.contains("<v>12.5</v>"));
}

TEST_P(WorkbookExportTest, TheMenusExportAsksWhereAndSaysWhereItWent)
{
    QTemporaryDir folder;
    auto req = request("Items");
    req.caption = "Items: A/B";
    auto dialog = open(req);
    const QString chosen = folder.filePath("stock");
    // The answers are queued before the export, in the order of the prompts: first the path, then
    // OK for the message. The path has no extension, so the export has to add .xlsx.
    prompts().choosePath(chosen).answer(platform::MessageAnswer::Ok);
    dialog->exportList();
    ASSERT_EQ(prompts().calls().size(), 2) << prompts().messages().join('|').toStdString();
    EXPECT_EQ(prompts().calls()[0].kind, platform::PromptKind::SaveFile);
    // The suggested name comes from the caption, with the colon and slash, which file names can't
    // hold, each turned into an underscore.
    EXPECT_TRUE(prompts().calls()[0].initial.endsWith("/Items_ A_B.xlsx")) << prompts().calls()[0].initial.toStdString();
    EXPECT_EQ(prompts().calls()[1].text, "The list was saved to " + chosen + ".xlsx.");
    EXPECT_TRUE(member(chosen + ".xlsx", "xl/sharedStrings.xml").contains("Apple Box"));

    // An empty path stands for cancelling. The file prompt itself is the third call, so a total of
    // 3 means no message followed it.
    prompts().choosePath(QString());
    dialog->exportList();
    EXPECT_EQ(prompts().calls().size(), 3) << "a cancelled dialog writes and says nothing";
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join('|').toStdString();
}

KESTRIX_BOTH_BACKENDS(WorkbookExportTest);

}  // namespace
