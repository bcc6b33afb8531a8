#pragma once

#include "platform/spreadsheet/sheet.h"

#include <QString>
#include <QStringList>

namespace platform {

// An .xls (BIFF) workbook read through libfreexl.
class XlsWorkbook {
public:
    explicit XlsWorkbook(const QString& path);
    ~XlsWorkbook();
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    QStringList sheetNames() const { return names_; }
    Sheet read(const QString& sheetName);

private:
    QString path_;
    const void* handle_ = nullptr;
    QStringList names_;
};

}  // namespace platform
