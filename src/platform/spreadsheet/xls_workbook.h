#pragma once

#include "platform/spreadsheet/sheet.h"

#include <QString>
#include <QStringList>

#include <chrono>

namespace platform {

// What one run of the .xls reader may take before it is stopped and the
// file refused.
struct XlsReaderLimits {
    std::chrono::milliseconds time{10000};
    qint64 outputBytes = qint64(512) << 20;
};

// An .xls (BIFF) workbook, read by the reader program xlsread beside the
// running program, a process for each reading: the library it reads through
// is not safe against damaged files, so its crash, hang or refusal becomes
// the error "The file … could not be read: it is damaged or not a
// workbook." (core::Error), and nothing of it reaches this process.
class XlsWorkbook {
public:
    explicit XlsWorkbook(const QString& path, XlsReaderLimits limits = {});

    QStringList sheetNames() const { return names_; }
    Sheet read(const QString& sheetName) const;

private:
    QString path_;
    XlsReaderLimits limits_;
    QStringList names_;
};

}  // namespace platform
