/*
 * Parks voucher lines in a text file and brings them back later. Saving writes a header with the
 * row and column counts, then one comma-separated row per line, and moves an earlier file aside
 * first. Loading checks the header and each row through FileReader and stops with a core::Error
 * that names the file and line. Writer and reader match fields by position alone, so the column
 * order must stay the same in both.
 */
#include "gl/vouchers/temp_voucher_file.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "gl/vouchers/voucher_line_model.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace gl {

namespace {

constexpr int kMostFields = 21;  // what a restore reads of one line

// Fields are not quoted, so a comma inside one would shift all that follow. "1,250.00" is stored
// as "1250.00", and "Rent, May" as "Rent May".
QString withoutCommas(const QString& text)
{
    return QString(text).remove(u',').trimmed();
}

QString rowText(const VoucherLine& line)
{
    QStringList fields{line.accountId};
    for (int column = kSubId; column < kCredit; ++column)
        fields << withoutCommas(line.cell(column));
    // The credit is written as a plain number rather than as the cell's text, and the balance
    // follows as the last field.
    fields << core::Decimal::leading(line.credit).toPlainString() << line.balance.toPlainString();
    return fields.join(u',');
}

class FileReader {
public:
    explicit FileReader(const QString& path) : path_(path) {}

    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw core::Error(QString("%1 line %2: %3").arg(QDir::toNativeSeparators(path_)).arg(line).arg(what));
    }

    int rowCount(const QString& header) const
    {
        // The digit limits keep both numbers within an int and cap a file at 999999 rows.
        static const QRegularExpression form(R"(^TotalRows=(\d{1,6}),TotalCols=(\d{1,3})$)");
        const QRegularExpressionMatch match = form.match(header);
        if (!match.hasMatch())
            fail(1, "the header is not \"TotalRows=n,TotalCols=m\".");
        // With another column count, fields would land in the wrong cells, so the file is refused
        // as a whole.
        if (match.captured(2).toInt() != kVoucherColumns)
            fail(1, QString("the file holds %1 columns, a voucher line %2.").arg(match.captured(2)).arg(kVoucherColumns));
        return match.captured(1).toInt();
    }

    VoucherLine row(const QString& text, int line) const
    {
        const QStringList fields = text.split(u',');
        if (fields.size() > kMostFields)
            fail(line, QString("%1 fields, more than %2.").arg(fields.size()).arg(kMostFields));
        VoucherLine row;
        // A short row leaves its remaining cells at their defaults; fields beyond the voucher's
        // columns, up to the limit above, are ignored.
        for (int column = 0; column < kVoucherColumns && column < fields.size(); ++column)
            row.setCell(column, fields[column].trimmed());
        // Nine digits at most always fit 32 bits. An empty Sub ID passes too.
        static const QRegularExpression whole(R"(^-?\d{0,9}$)");
        if (!whole.match(row.subId).hasMatch())
            fail(line, QString("the Sub ID \"%1\" is not a whole number.").arg(row.subId));
        return row;
    }

private:
    QString path_;
};

}  // namespace

TempVoucherFile::TempVoucherFile(QString folder, Clock clock) : folder_(std::move(folder)), clock_(std::move(clock)) {}

QString TempVoucherFile::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TempVoucherFile::path() const
{
    return QDir(folder_).filePath("jv.txt");
}

bool TempVoucherFile::save(const std::vector<VoucherLine>& lines) const
{
    // With nothing to save, an earlier file stays where it is.
    if (lines.empty())
        return false;
    if (!QDir().mkpath(folder_))
        throw core::Error(QString("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder_)));
    if (QFile::exists(path())) {
        // The name carries the time down to the second. QFile::rename does not overwrite, so a
        // second save within the same second ends in the error below and keeps both files.
        const QString earlier = QDir(folder_).filePath("jv_" + clock_().toString("yyyyMMddhhmmss") + ".txt");
        if (!QFile::rename(path(), earlier))
            throw core::Error(QString("%1 cannot be moved to %2.")
                                  .arg(QDir::toNativeSeparators(path()), QDir::toNativeSeparators(earlier)));
    }
    QStringList text{QString("TotalRows=%1,TotalCols=%2").arg(lines.size()).arg(kVoucherColumns)};
    for (const VoucherLine& line : lines)
        text << rowText(line);
    QFile file(path());
    // Written data may sit in a buffer, so a full disk can show up as late as the flush; that is
    // why its result counts too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write((text.join("\r\n") + "\r\n").toUtf8()) < 0 || !file.flush())
        throw core::Error(QString("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path()), file.errorString()));
    return true;
}

std::optional<std::vector<VoucherLine>> TempVoucherFile::load(const VoucherLineModel& model) const
{
    QFile file(path());
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw core::Error(QString("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path()), file.errorString()));
    // Splitting at the line feed and then dropping a carriage return accepts files with either
    // kind of line ending.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    const FileReader reader(path());
    const int rows = reader.rowCount(lines.value(0));
    // The header's count decides the size. Further lines in the file are not read, and if the file
    // ends early the rest stay as default lines.
    std::vector<VoucherLine> restored(rows);
    for (int row = 0; row < rows && row + 1 < lines.size(); ++row) {
        restored[row] = reader.row(lines[row + 1], row + 2);
        model.retitle(restored[row]);
    }
    return restored;
}

}  // namespace gl
