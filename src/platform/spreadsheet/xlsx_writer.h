#pragma once

#include "core/decimal.h"

#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace platform {

// A cell as it is written: nothing (an empty cell), a number or a text.
using XlsxCell = std::variant<std::monostate, core::Decimal, QString>;

// A new .xlsx workbook of one worksheet, filled a row at a time from the
// top. Every failure throws core::Error naming the file.
class XlsxWriter {
public:
    explicit XlsxWriter(const QString& path);
    // Without finish() the file is closed but may be incomplete.
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    void addRow(const std::vector<XlsxCell>& cells);
    // Writes the file out; nothing may be added afterwards.
    void finish();

private:
    struct Workbook;
    std::unique_ptr<Workbook> workbook_;
};

}  // namespace platform
