/*
 * Reads .xls workbooks by running a separate reader program and decoding the frames it writes to
 * its output. The constructor runs it with the path alone and keeps the sheet names; read() runs
 * it again with the sheet's index added and builds the rows. Both runs pass through readerOutput,
 * which bounds time and size, and then readerFrames, which checks the structure; xlsCell converts
 * the single values last. The decoded cells are views into the output buffer, so that buffer must
 * outlive them.
 */
#include "platform/spreadsheet/xls_workbook.h"

#include "core/error.h"
#include "platform/spreadsheet/xls_frames.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstring>
#include <functional>

namespace platform {

namespace {

namespace frames = xlsframes;

[[noreturn]] void unreadable(const QString& path)
{
    throw core::Error(QStringLiteral("The file %1 could not be read: it is damaged or not a workbook.").arg(path));
}

QString readerProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("xlsread"));
}

// The reader's whole output, or the refusal when it crashed, was stopped
// at a limit or refused the file.
QByteArray readerOutput(const QString& path, const QStringList& arguments, const XlsReaderLimits& limits)
{
    const QString program = readerProgram();
    if (!QFileInfo(program).isExecutable())
        throw core::Error(QStringLiteral("The file %1 could not be read: the reader %2 is missing.").arg(path, program));
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments(arguments);
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    // Set before the start, so starting and reading share one allowance: with 10 s allowed and 2 s
    // spent on starting, 8 s are left for the output.
    const QDeadlineTimer deadline(limits.time);
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(static_cast<int>(limits.time.count())))
        throw core::Error(QStringLiteral("The file %1 could not be read: the reader %2 did not start.").arg(path, program));
    QByteArray output;
    // Waits for the killed process to end before the exception destroys the QProcess. unreadable()
    // throws, so the loop never goes on after a call.
    auto refuse = [&] {
        reader.kill();
        reader.waitForFinished(-1);
        unreadable(path);
    };
    while (reader.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            refuse();
        // Kept at 1 ms or more, as the deadline may run out between the check above and this line.
        const int wait = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
        // A false result with the reader still running can mean that it has closed its output. The
        // short wait for its end then keeps the loop from spinning, and the cap of 50 ms brings it
        // back to the deadline check.
        if (!reader.waitForReadyRead(wait) && reader.state() != QProcess::NotRunning)
            reader.waitForFinished(std::min(wait, 50));
        output += reader.readAllStandardOutput();
        // Checked at every pass, so a reader that writes without end is stopped before it fills
        // the memory.
        if (output.size() > limits.outputBytes)
            refuse();
    }
    // Takes what arrived between the last pass and the exit, which is why the size is tested once
    // more below.
    output += reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || output.size() > limits.outputBytes)
        unreadable(path);
    return output;
}

// Works from the highest byte down: the bytes 10 27 00 00 (hex) give 0x2710, which is 10000. Each
// byte is made unsigned first, since a negative char would set the upper bits. The caller must
// know that at + size lies within the bytes.
std::uint32_t little(QByteArrayView bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int byte = size - 1; byte >= 0; --byte)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + byte]);
    return value;
}

// value owns nothing: it points into the output given to readerFrames, which must stay alive and
// unchanged while the cell is used.
struct XlsCell {
    std::uint32_t row = 0;
    std::uint16_t column = 0;
    std::uint8_t type = 0;
    QByteArrayView value;
};

struct ReaderOutput {
    QStringList names;
    std::vector<XlsCell> cells;
};

// The frames of the reader's output, checked as strictly as any outside
// input: anything out of place refuses the file.
ReaderOutput readerFrames(const QString& path, const QByteArray& output)
{
    ReaderOutput read;
    qsizetype at = 0;
    bool ended = false;
    while (at < output.size() && !ended) {
        if (output.size() - at < qsizetype(frames::kHeaderBytes))
            unreadable(path);
        const char tag = output[at];
        const std::uint32_t size = little(output, at + 1, 4);
        at += frames::kHeaderBytes;
        // The length is compared with the bytes left before the view is made, so a payload cannot
        // reach past the output.
        if (size > output.size() - at)
            unreadable(path);
        const QByteArrayView payload(output.constData() + at, size);
        at += size;
        switch (tag) {
        case frames::kSheetName:
            // Names must all come before the first cell.
            if (!read.cells.empty() || read.names.size() >= qsizetype(frames::kMostSheets))
                unreadable(path);
            read.names << QString::fromUtf8(payload);
            break;
        case frames::kCell: {
            if (size < frames::kCellHeadBytes)
                unreadable(path);
            const XlsCell cell{little(payload, 0, 4), static_cast<std::uint16_t>(little(payload, 4, 2)),
                               static_cast<std::uint8_t>(payload[6]), payload.sliced(frames::kCellHeadBytes)};
            // Strictly rising by row, then by column: after row 4, column 2 may come row 4, column
            // 3 or row 5, column 0, but not row 4, column 2 again. read() relies on this when it
            // closes a row as soon as the row number changes.
            const bool inOrder = read.cells.empty() || read.cells.back().row < cell.row
                                 || (read.cells.back().row == cell.row && read.cells.back().column < cell.column);
            if (cell.row >= frames::kMostRows || cell.column >= frames::kMostColumns || !inOrder)
                unreadable(path);
            read.cells.push_back(cell);
            break;
        }
        case frames::kEnd:
            // Only an empty end frame stops the loop. Bytes after it leave at short of the size,
            // and the check below refuses the file.
            ended = size == 0;
            break;
        default:
            unreadable(path);
        }
    }
    if (!ended || at != output.size())
        unreadable(path);
    return read;
}

// The library gives dates as "yyyy-mm-dd" text, in the workbook's own date
// system.
QDate xlsDate(QByteArrayView text)
{
    // Only the first 10 characters are parsed, so "2024-03-05 14:30:00" gives its day and loses
    // its time.
    return QDate::fromString(QString::fromLatin1(text.first(std::min<qsizetype>(text.size(), 10))), Qt::ISODate);
}

// No value means an unknown type or a number of the wrong length; read() then refuses the whole
// file.
std::optional<SheetCell> xlsCell(const XlsCell& cell)
{
    switch (cell.type) {
    case frames::kWhole:
        if (cell.value.size() != 4)
            return std::nullopt;
        // The cast brings the sign back: the bytes FF FF FF FF are -1, not 4294967295.
        return SheetCell::number(static_cast<std::int32_t>(little(cell.value, 0, 4)));
    case frames::kDouble: {
        if (cell.value.size() != 8)
            return std::nullopt;
        // Joins the two halves, the lower one first, into the bit pattern; memcpy then takes it
        // over as a double without converting the number.
        const std::uint64_t bits = little(cell.value, 0, 4) | (std::uint64_t(little(cell.value, 4, 4)) << 32);
        double number = 0;
        std::memcpy(&number, &bits, sizeof number);
        return SheetCell::number(number);
    }
    case frames::kText:
    case frames::kSharedText:
        return SheetCell::text(QString::fromUtf8(cell.value));
    case frames::kDate:
    case frames::kDateTime:
        return SheetCell::date(xlsDate(cell.value));
    case frames::kTime:
        return SheetCell::text(QString::fromLatin1(cell.value));
    default:
        return std::nullopt;
    }
}

}  // namespace

XlsWorkbook::XlsWorkbook(const QString& path, XlsReaderLimits limits) : path_(path), limits_(limits)
{
    if (!QFile::exists(path))
        throw core::Error(QStringLiteral("The file %1 cannot be read: it does not exist.").arg(path));
    const QByteArray output = readerOutput(path, {path}, limits_);
    names_ = readerFrames(path, output).names;
}

Sheet XlsWorkbook::read(const QString& sheetName) const
{
    // The first name that matches in any letter case wins. The reader is given its index, not the
    // name.
    const qsizetype index = [&] {
        for (qsizetype at = 0; at < names_.size(); ++at) {
            if (names_[at].compare(sheetName, Qt::CaseInsensitive) == 0)
                return at;
        }
        return qsizetype(-1);
    }();
    if (index < 0)
        throw core::Error(QStringLiteral("The file %1 has no sheet %2.").arg(path_, sheetName));
    const QByteArray output = readerOutput(path_, {path_, QString::number(index)}, limits_);
    const ReaderOutput read = readerFrames(path_, output);
    // The file may have changed between the two readings.
    if (read.names != names_)
        unreadable(path_);
    Sheet sheet;
    sheet.file = path_;
    sheet.name = names_[index];
    SheetPlaces places;
    bool headed = false;
    SheetRow row;
    // Closes the row gathered so far. It runs at each change of row number and once after the
    // loop, as no later cell closes the last row. At the first cell there is nothing to close yet,
    // hence the test for no cells.
    auto finishRow = [&] {
        if (row.cells.empty())
            return;
        if (headed) {
            sheet.rows.push_back(std::move(row));
        } else if (std::any_of(row.cells.begin(), row.cells.end(), [](const SheetCell& cell) { return !cell.isEmpty(); })) {
            // The first row that shows anything holds the headings.
            for (const SheetCell& cell : row.cells)
                sheet.headings << cell.shown().trimmed();
            headed = true;
        }
        row = SheetRow{};
    };
    for (const XlsCell& cell : read.cells) {
        // The frames count rows from 0, the sheet from 1. The 0 of a fresh SheetRow therefore
        // equals no real row, and the first cell always starts one.
        const int sheetRow = static_cast<int>(cell.row) + 1;
        if (sheetRow != row.sheetRow) {
            finishRow();
            row.sheetRow = sheetRow;
        }
        std::optional<SheetCell> value = xlsCell(cell);
        if (!value)
            unreadable(path_);
        placeCell(sheet, row, cell.column, std::move(*value), places);
    }
    finishRow();
    sheet.settle();
    return sheet;
}

}  // namespace platform
