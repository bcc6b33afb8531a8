/*
 * Queries the company database for stocks, items, pictures, discounts, payment modes and a time
 * stamp, and packs the resulting files into one archive. writePosExportSet walks a fixed table of
 * steps, each a SetWriter method that writes through the shared encoding and records its file name
 * in the result. That list then drives the packing and the removal of the loose files. The archive
 * is built under a temporary name and renamed at the end, so an earlier one survives until the new
 * one is complete.
 */
#include "shell/transfer/posexport/pos_export_set.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/zip/zip_archive.h"
#include "shell/transfer/posexport/pos_text_file.h"
#include "shell/transfer/transferdb/transfer_progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace shell::transfer {

namespace {

using database::ColumnClass;

const char* const kStockFile = "tbICILOC.txt";
const char* const kItemFile = "tbmf.txt";
const char* const kDiscountFile = "tbDiscounts.txt";
const char* const kModeFile = "tbModes.txt";
const char* const kLogFile = "tbImpLog.txt";

// The placeholders must stay in step with itemValues: the price list first, then two for the edit
// date when there is one. With linked codes the join yields a row per code, so an item with three
// codes gives three rows and an item with none gives no row.
QString itemStatement(const PosExportOptions& options)
{
    QString sql = QStringLiteral(
        "SELECT %1 AS itemid, v.Descp AS descp, p.Price AS srate, v.StockUnit AS unit, v.seg3name AS articleno,"
        " v.seg1name AS deptt, v.ItemID AS fmtitemno FROM ICITEMV v JOIN ICPRIC p ON p.ItemID = v.ItemID");
    sql = sql.arg(options.linkedCodes ? QStringLiteral("k.item") : QStringLiteral("v.ItemID"));
    if (options.linkedCodes)
        sql += QStringLiteral(" JOIN ICITEML k ON k.ItemID = v.ItemID");
    sql += QStringLiteral(" WHERE p.PriceList = ?");
    if (options.editedSince)
        sql += QStringLiteral(" AND (v.audittime >= ? OR p.SysDate >= ?)");
    return sql;
}

// The date is bound twice because the two columns are compared in different forms. For 5 January
// 2026 audittime is compared with that day at 00:00 and SysDate with the text "20260105", whose
// year, month, day order sorts as dates do.
std::vector<db::Value> itemValues(const PosExportOptions& options)
{
    std::vector<db::Value> values{options.priceList};
    if (options.editedSince) {
        values.emplace_back(QDateTime(*options.editedSince, QTime(0, 0)));
        values.emplace_back(options.editedSince->toString(QStringLiteral("yyyyMMdd")));
    }
    return values;
}

// Holds references to the connection and the options, so both must outlive it. Each step method
// adds a name to the result only after its file has been written.
class SetWriter {
public:
    SetWriter(db::Connection& company, const PosExportOptions& options) : company_(company), options_(options),
                                                                         encoding_(options.codePage) {}

    void stocks();
    void items();
    void pictures();
    void discounts();
    void modes();
    void log();

    PosExportResult result;

private:
    QString path(const QString& name) const { return QDir(options_.folder).filePath(name); }
    void wrote(const QString& name) { result.written << name; }

    db::Connection& company_;
    const PosExportOptions& options_;
    PosEncoding encoding_;
};

void SetWriter::stocks()
{
    // Both ranges include their ends, and a range that matches nothing still gives a file with its
    // header line. Rounding to four decimals comes after the sum, so the single ledger rows are
    // not rounded.
    db::Query rows(company_, QStringLiteral(
        "SELECT l.LocID AS location, l.ItemID AS itemno, c.LocName AS locdesc, i.pickingseq AS pickingseq,"
        " c.LocShort AS locshort, i.Descp AS itemdesc, i.stockunit AS stockunit,"
        " ROUND(SUM(l.Qty * l.Conver), 4) AS qty, ROUND(SUM(l.Amount), 4) AS amount"
        " FROM ICLEDG l JOIN ICLOC c ON c.LocID = l.LocID JOIN ICITEM i ON i.ItemID = l.ItemID"
        " WHERE l.LocID BETWEEN ? AND ? AND l.ItemID BETWEEN ? AND ?"
        " GROUP BY l.LocID, l.ItemID, c.LocName, i.pickingseq, c.LocShort, i.Descp, i.stockunit"));
    // Rows are streamed because the grouped stock of many locations can be large, and writePosFile
    // needs only one row at a time.
    rows.streamRows().exec({options_.fromLocation, options_.toLocation, options_.fromItem, options_.toItem});
    const std::vector<PosColumn> columns = {
        {"location", ColumnClass::Int},   {"itemno", ColumnClass::Text},    {"locdesc", ColumnClass::Text},
        {"pickingseq", ColumnClass::Int}, {"locshort", ColumnClass::Text},  {"itemdesc", ColumnClass::Text},
        {"stockunit", ColumnClass::Text}, {"qty", ColumnClass::Numeric},    {"amount", ColumnClass::Numeric}};
    // Five digits at least, as the tills read them; a longer id in full.
    writePosFile(path(kStockFile), rows, columns, encoding_, [](const db::Query& row, int column) -> std::optional<QString> {
        // Only the location column is replaced; nullopt leaves the others to posValue. Location 42
        // becomes "00042", while 123456 stays as it is.
        if (column != 0)
            return std::nullopt;
        return QString::number(row.integer(QStringLiteral("location"))).rightJustified(5, u'0');
    });
    wrote(kStockFile);
}

void SetWriter::items()
{
    db::Query rows(company_, itemStatement(options_));
    rows.exec(itemValues(options_));
    // The order here is the order in the file. The first header is "itemid" for linked codes and
    // "ItemID" otherwise, though the value comes from the same alias.
    const std::vector<PosColumn> columns = {
        {options_.linkedCodes ? QStringLiteral("itemid") : QStringLiteral("ItemID"), ColumnClass::Text},
        {"descp", ColumnClass::Text},     {"srate", ColumnClass::Numeric}, {"unit", ColumnClass::Text},
        {"articleno", ColumnClass::Text}, {"deptt", ColumnClass::Text},    {"fmtitemno", ColumnClass::Text}};
    writePosFile(path(kItemFile), rows, columns, encoding_);
    wrote(kItemFile);
}

// Runs the same item query as items(), so the pictures match the lines of the item file. A picture
// is looked up by the item's own id but named after the exported code, so an item with two linked
// codes has its picture written twice, under both names.
void SetWriter::pictures()
{
    db::Query rows(company_, itemStatement(options_));
    rows.exec(itemValues(options_));
    db::Query picture(company_, QStringLiteral("SELECT ItemPicture FROM ICITEMP WHERE ItemID = ?"));
    std::vector<std::pair<QString, QString>> wanted;  // file name, item
    // The list is collected first, so the item query is finished before the picture query runs
    // once per entry.
    while (rows.next())
        wanted.emplace_back(rows.text(QStringLiteral("itemid")), rows.text(QStringLiteral("fmtitemno")));
    for (const auto& [code, item] : wanted) {
        picture.exec({item});
        if (!picture.next() || picture.isNull(QStringLiteral("ItemPicture"))) {
            // The rest of the result is read on both paths, so that the prepared query can be run
            // again for the next item.
            picture.readToEnd();
            continue;
        }
        const QByteArray bytes = picture.bytes(QStringLiteral("ItemPicture"));
        picture.readToEnd();
        const QString name = code + QStringLiteral(".gif");
        // A code with a folder part would write outside the set.
        if (code.isEmpty() || code.contains(u'/') || code.contains(u'\\') || code == u"." || code == u"..") {
            result.warnings << QStringLiteral("The item code \"%1\" is no bare file name; its picture was not sent.").arg(code);
            continue;
        }
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            throw core::Error(QStringLiteral("The file %1 cannot be written: %2").arg(path(name), file.errorString()));
        // Two rows may carry the same code. The later picture then overwrites the file, and the
        // name is listed once so that it is packed once.
        if (!result.written.contains(name))
            wrote(name);
    }
}

void SetWriter::discounts()
{
    db::Query rows(company_, QStringLiteral("SELECT ItemID, LocID, Disc FROM discounts"));
    rows.exec();
    writePosFile(path(kDiscountFile), rows,
                 {{"ItemID", ColumnClass::Text}, {"LocID", ColumnClass::Int}, {"Disc", ColumnClass::Numeric}}, encoding_);
    wrote(kDiscountFile);
}

void SetWriter::modes()
{
    db::Query rows(company_, QStringLiteral("SELECT DISTINCT Descp AS stype FROM PSRECTYP"));
    rows.exec();
    writePosFile(path(kModeFile), rows, {{"stype", ColumnClass::Text}}, encoding_);
    wrote(kModeFile);
}

void SetWriter::log()
{
    // The time comes from the database server rather than from this computer, in the expression
    // its dialect uses.
    db::Query rows(company_, QStringLiteral("SELECT %1 AS ImpDate").arg(company_.dialect().currentTimestamp()));
    rows.exec();
    writePosFile(path(kLogFile), rows, {{"ImpDate", ColumnClass::Text}}, encoding_,
                 [](const db::Query& row, int) -> std::optional<QString> {
                     return serverStyleMoment(row.dateTime(QStringLiteral("ImpDate")));
                 });
    wrote(kLogFile);
}

void removeFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names)
        QFile::remove(QDir(folder).filePath(name));
}

}  // namespace

// Needs a valid date, since the month picks the name from the table. Hours run from 12 to 11 in
// each half of the day: 00:05 gives "12:05AM" and 13:05 gives " 1:05PM". Day and hour are padded
// with a blank, minutes with a zero.
QString serverStyleMoment(const QDateTime& moment)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = moment.date();
    const QTime time = moment.time();
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1 %2 %3 %4:%5%6")
        .arg(QLatin1String(months[day.month() - 1]))
        .arg(day.day(), 2)
        .arg(day.year())
        .arg(hour, 2)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

PosExportResult writePosExportSet(db::Connection& company, const PosExportOptions& options,
                                  const std::function<void(const QString&)>& status, const std::function<bool()>& stopped)
{
    if (!QFileInfo(options.folder).isDir())
        throw core::Error(QStringLiteral("The export folder %1 does not exist.").arg(options.folder));
    // An unusable code page throws here, before a file has been created.
    SetWriter writer(company, options);
    // The order decides the order in the archive. Items and the log are sent in every set, and the
    // log comes last, so its time is read after the other data.
    const std::vector<std::pair<bool, void (SetWriter::*)()>> steps = {
        {options.locationStocks, &SetWriter::stocks}, {true, &SetWriter::items},
        {options.pictures, &SetWriter::pictures},     {options.discounts, &SetWriter::discounts},
        {options.paymentModes, &SetWriter::modes},    {true, &SetWriter::log}};
    const QString part = QDir(options.folder).filePath(kPosArchiveName + QStringLiteral(".part"));
    try {
        for (const auto& [wanted, step] : steps) {
            // Asked before skipped steps too, but not within a step: a stop during a long file
            // takes effect when that file is done.
            if (stopped && stopped())
                throw TransferStopped(QStringLiteral("The export was stopped; Send.Zip was not made."));
            if (!wanted)
                continue;
            (writer.*step)();
            // Only the newest name is reported, so a step that writes many pictures shows just its
            // last one.
            if (status && !writer.result.written.isEmpty())
                status(QStringLiteral("Written ") + writer.result.written.back());
        }
        QStringList paths;
        for (const QString& name : writer.result.written)
            paths << QDir(options.folder).filePath(name);
        // The temporary archive lies in the same folder as the final one, so the rename stays on
        // one volume and replaces an earlier archive in a single step.
        platform::packFiles(part, paths, options.zipPassword);
        std::filesystem::rename(QFile::encodeName(part).toStdString(),
                                QFile::encodeName(QDir(options.folder).filePath(kPosArchiveName)).toStdString());
    } catch (const std::filesystem::filesystem_error& error) {
        // Filesystem errors are turned into core::Error here, the type the window catches; other
        // exceptions are passed on unchanged after the same clean-up.
        QFile::remove(part);
        removeFiles(options.folder, writer.result.written);
        throw core::Error(QStringLiteral("%1 cannot be written: %2").arg(kPosArchiveName, QString::fromLocal8Bit(error.code().message())));
    } catch (...) {
        QFile::remove(part);
        removeFiles(options.folder, writer.result.written);
        throw;
    }
    removeFiles(options.folder, writer.result.written);
    return writer.result;
}

}  // namespace shell::transfer
