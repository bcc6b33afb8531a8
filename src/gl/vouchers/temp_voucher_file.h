#pragma once

#include "gl/vouchers/voucher_line.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace gl {

class VoucherLineModel;

// The unfinished lines of a voucher kept in "jv.txt" of the user's data
// folder (the program folder is shared and read-only), shared by both
// voucher screens. UTF-8 text, lines ending in CR LF: "TotalRows=n,
// TotalCols=9", then one line per row of nine comma-separated fields;
// commas inside a cell are dropped, credit and balance are written as
// plain numbers with a point. A save first moves an earlier file aside as
// "jv_yyyyMMddhhmmss.txt".
class TempVoucherFile {
public:
    using Clock = std::function<QDateTime()>;

    explicit TempVoucherFile(QString folder, Clock clock = &QDateTime::currentDateTime);

    // The user's data folder of the program.
    static QString userFolder();
    QString path() const;

    // Writes the lines; false, touching nothing, when there are none.
    // Throws core::Error when the file cannot be moved aside or written.
    bool save(const std::vector<VoucherLine>& lines) const;
    // The kept lines, titles and balances looked up anew through the
    // model; nothing when there is no file. A malformed file throws
    // core::Error naming the file and the line.
    std::optional<std::vector<VoucherLine>> load(const VoucherLineModel& model) const;

private:
    QString folder_;
    Clock clock_;
};

}  // namespace gl
