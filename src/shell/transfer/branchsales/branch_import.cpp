/*
 * Checks a branch's zip of sales files and imports it. Choosing and importing both begin by
 * clearing the folder, unpacking into it and reading the day of the sales file. Choosing then only
 * reports that day and whether it is already imported; importing locks the branch, removes the
 * day's POS sales, loads the staging files and saves the document in one transaction. The import
 * repeats the checks itself and does not depend on an earlier choice. Refusals are thrown as
 * core::Error.
 */
#include "shell/transfer/branchsales/branch_import.h"

#include "core/error.h"
#include "database/delete_pos_sales.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/settings/user_data_folder.h"
#include "platform/zip/zip_archive.h"
#include "shell/transfer/branchsales/branch_sale.h"
#include "shell/transfer/branchsales/staging_load.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <optional>

namespace shell::transfer {

namespace {

// A BranchDay with its texts converted. parsedDay returns one only when the location is a number
// and both dates are valid, so later code need not test them again.
struct ParsedDay {
    int location = 0;
    QDate first;
    QDate last;
};

ParsedDay parsedDay(const BranchDay& day)
{
    bool number = false;
    ParsedDay parsed{day.location.toInt(&number), branchDay(day.firstDate), branchDay(day.lastDate)};
    if (!number)
        throw core::Error(QStringLiteral("The file %1, line %2: the location \"%3\" is no number.")
                              .arg(kSalesFileName).arg(day.lastLine).arg(day.location));
    // The first date is tested before the last, so when both are wrong the message names the first
    // one's line.
    for (const auto& [text, line] : {std::pair{day.firstDate, day.firstLine}, std::pair{day.lastDate, day.lastLine}}) {
        if (!branchDay(text).isValid())
            throw core::Error(QStringLiteral("The file %1, line %2: the sale date \"%3\" is no date (dd/MM/yyyy).")
                                  .arg(kSalesFileName).arg(line).arg(text));
    }
    return parsed;
}

// The zip's files, the sales file among them. Names that differ only by
// letter case are one member to the till and to the staging tables: a set
// holding both would stage a file twice.
struct UnpackedZip {
    QStringList files;
    QString salesFile;
};

UnpackedZip unpackedBranchZip(const QString& zip, const QString& folder)
{
    // This has to come before the unpacking, as it would delete the new text files afterwards.
    prepareSalesFolder(folder);
    UnpackedZip unpacked{platform::unpackFiles(zip, folder), {}};
    // Maps the lowered name to the name as written, so that the message can quote both spellings.
    QHash<QString, QString> seen;
    for (const QString& path : unpacked.files) {
        // Only the file name counts, without its folder: two files of one name in different
        // folders are refused as well.
        const QString name = QFileInfo(path).fileName();
        const QString twin = seen.value(name.toLower());
        if (!twin.isEmpty())
            throw core::Error(QStringLiteral("The zip file %1 holds %2 and %3: names that differ only by case are one file.")
                                  .arg(zip, twin, name));
        seen.insert(name.toLower(), name);
        if (name.compare(kSalesFileName, Qt::CaseInsensitive) == 0)
            unpacked.salesFile = path;
    }
    return unpacked;
}

// A sales file carries one branch and one day. The first data line of
// another location or sale date than the day's, if any.
std::optional<QString> otherDayRefusal(const QString& salesFile, const ParsedDay& day, const QString& codePage)
{
    const QStringList lines = branchFileLines(salesFile, codePage);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = branchFields(lines[i]);
        bool number = false;
        // toInt gives 0 for a text that is no number; without the flag such a line would pass as
        // location 0.
        if (fields.value(1).toInt(&number) != day.location || !number)
            return QStringLiteral("The file %1, line %2: the location \"%3\" is not the file's location %4.")
                .arg(kSalesFileName).arg(i + 1).arg(fields.value(1)).arg(day.location);
        // An unreadable date becomes an invalid QDate, which never equals the valid first day, so
        // it is refused here too.
        if (branchDay(fields.value(2)) != day.first)
            return QStringLiteral("The file %1, line %2: the sale date \"%3\" is not the file's day %4. "
                                  "Only single date data import is allowed.")
                .arg(kSalesFileName).arg(i + 1).arg(fields.value(2), day.first.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return std::nullopt;
}

}  // namespace

QString defaultSalesFolder()
{
    return QDir(platform::userDataFolder()).filePath(QStringLiteral("SalesData"));
}

QString prepareSalesFolder(const QString& folder)
{
    QDir dir(folder);
    // mkpath also succeeds when the folder is already there.
    if (!dir.mkpath(QStringLiteral(".")))
        throw core::Error(QStringLiteral("The folder %1 cannot be made.").arg(folder));
    // Only text files directly in the folder are removed; other files and subfolders stay.
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files))
        dir.remove(name);
    return folder;
}

BranchChoice chooseBranchZip(db::Connection& connection, const QString& zip, const QString& folder, const QString& codePage)
{
    const UnpackedZip unpacked = unpackedBranchZip(zip, folder);
    if (unpacked.salesFile.isEmpty())
        throw core::Error(QStringLiteral("The zip file %1 holds no %2.").arg(zip, kSalesFileName));
    BranchChoice choice{readBranchDay(unpacked.salesFile, codePage), false};
    // A file with no data line has no day to ask about, and parsedDay would throw on its empty
    // location. The choice then goes back with an empty day and alreadyImported false.
    if (!choice.day.isEmpty()) {
        const ParsedDay day = parsedDay(choice.day);
        choice.alreadyImported = isAlreadyImported(connection, day.location, day.first, day.last);
    }
    return choice;
}

std::int64_t importBranchZip(db::Connection& connection, const QString& zip, const QString& folder,
                             const QString& codePage, const BranchProgress& progress)
{
    const UnpackedZip unpacked = unpackedBranchZip(zip, folder);
    // A zip without a sales file and a sales file without data both give an empty day, and so the
    // same message.
    const BranchDay day = unpacked.salesFile.isEmpty() ? BranchDay() : readBranchDay(unpacked.salesFile, codePage);
    if (day.isEmpty())
        throw core::Error(QStringLiteral("No data found for import"));
    // Conversion can throw, so it is done before the transaction begins: a bad location or date is
    // refused before the database is touched.
    const ParsedDay parsed = parsedDay(day);
    const QStringList tables = stagingTables();
    // One transaction from the day check to the document, so that two
    // imports of one day cannot both find it new.
    db::Transaction transaction(connection);
    // The lock must be taken before the question below. Taken after it, a second import could get
    // the same answer in between.
    lockBranchSales(connection, parsed.location);
    if (isAlreadyImported(connection, parsed.location, parsed.first, parsed.last))
        throw core::Error(QStringLiteral("Data already imported."));
    // Nothing is committed when a load further down throws, so this removal does not stand without
    // the new rows.
    database::deletePosSales(connection, parsed.first, parsed.last, parsed.location);
    for (const QString& path : unpacked.files) {
        const QString table = stagingTableOf(QFileInfo(path).fileName());
        // Files for tables outside the setting are unpacked but passed over. Letter case does not
        // matter, so "fbmsale.txt" fills MSale as well.
        if (!tables.contains(table, Qt::CaseInsensitive))
            continue;
        // The status callback may be left empty; the line callback is passed on untested.
        if (progress.status)
            progress.status(QStringLiteral("Processing %1 ...").arg(table));
        loadStagingFile(connection, path, table, codePage, progress.line);
    }
    // A refused day stays staged, as the till's files ask; the next import
    // of it replaces the rows.
    const std::optional<QString> refusal = day.firstDate != day.lastDate
                                               ? QStringLiteral("Only single date data import is allowed.")
                                               : otherDayRefusal(unpacked.salesFile, parsed, codePage);
    // The commit has to come before the throw, since leaving with the exception first would lose
    // the staged rows. The removal of the day's sales is committed with them, but no document is
    // saved.
    if (refusal) {
        transaction.commit();
        throw core::Error(*refusal);
    }
    // Reached only when all data lines share one location and one day, so the first date stands
    // for the whole file.
    const std::int64_t number = saveBranchSale(connection, parsed.location, parsed.first);
    transaction.commit();
    return number;
}

}  // namespace shell::transfer
