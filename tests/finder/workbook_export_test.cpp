#include "lookup_test.h"

#include <zip.h>

namespace {

// The text of one member of the .xlsx package.
QString member(const QString& path, const char* name)
{
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray text;
    if (zip_file_t* file = zip_fopen(archive, name, 0)) {
        char buffer[4096];
        zip_int64_t read = 0;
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
    for (const char* text : {"Apple Box", "apple crate", "AB-200", "O'Brien", "05-Mar-2024"})
        EXPECT_TRUE(strings.contains(QString(text).toHtmlEscaped().replace("'", "&apos;"))
                    || strings.contains(QString(text).toHtmlEscaped()))
            << text;
    EXPECT_TRUE(strings.contains("Code", Qt::CaseInsensitive));
    EXPECT_FALSE(strings.contains("CD-100"));
    EXPECT_TRUE(sheet.contains("<row r=\"3\""));
    EXPECT_FALSE(sheet.contains("<row r=\"4\""));
    EXPECT_TRUE(sheet.contains("<v>12.5</v>"));
}

KESTRIX_BOTH_BACKENDS(WorkbookExportTest);

}  // namespace
