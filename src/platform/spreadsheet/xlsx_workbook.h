#pragma once

#include "platform/spreadsheet/sheet.h"
#include "platform/zip/zip_archive.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// An .xlsx workbook read straight from its parts: the workbook's sheet
// list, the shared strings, the cell styles that mark dates, and one sheet.
class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& path);

    QStringList sheetNames() const;
    Sheet read(const QString& sheetName);

private:
    struct SheetPart {
        QString name;
        QString part;
    };

    void readSheetList();
    void readSharedStrings();
    void readStyles();

    QString path_;
    ZipReader zip_;
    std::vector<SheetPart> sheets_;
    QStringList sharedStrings_;
    std::vector<bool> dateStyles_;
    // Dates count from 1904 rather than 1900.
    bool date1904_ = false;
};

}  // namespace platform
