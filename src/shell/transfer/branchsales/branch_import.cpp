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

namespace shell::transfer {

namespace {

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
    for (const auto& [text, line] : {std::pair{day.firstDate, day.firstLine}, std::pair{day.lastDate, day.lastLine}}) {
        if (!branchDay(text).isValid())
            throw core::Error(QStringLiteral("The file %1, line %2: the sale date \"%3\" is no date (dd/MM/yyyy).")
                                  .arg(kSalesFileName).arg(line).arg(text));
    }
    return parsed;
}

}  // namespace

QString defaultSalesFolder()
{
    return QDir(platform::userDataFolder()).filePath(QStringLiteral("SalesData"));
}

QString prepareSalesFolder(const QString& folder)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw core::Error(QStringLiteral("The folder %1 cannot be made.").arg(folder));
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files))
        dir.remove(name);
    return folder;
}

BranchChoice chooseBranchZip(db::Connection& connection, const QString& zip, const QString& folder, const QString& codePage)
{
    prepareSalesFolder(folder);
    platform::unpackFiles(zip, folder);
    const QString salesFile = QDir(folder).filePath(kSalesFileName);
    if (!QFileInfo::exists(salesFile))
        throw core::Error(QStringLiteral("The zip file %1 holds no %2.").arg(zip, kSalesFileName));
    BranchChoice choice{readBranchDay(salesFile, codePage), false};
    if (!choice.day.isEmpty()) {
        const ParsedDay day = parsedDay(choice.day);
        choice.alreadyImported = isAlreadyImported(connection, day.location, day.first, day.last);
    }
    return choice;
}

std::int64_t importBranchZip(db::Connection& connection, const QString& zip, const QString& folder,
                             const QString& codePage, const BranchProgress& progress)
{
    prepareSalesFolder(folder);
    const QStringList files = platform::unpackFiles(zip, folder);
    const QString salesFile = QDir(folder).filePath(kSalesFileName);
    const BranchDay day = QFileInfo::exists(salesFile) ? readBranchDay(salesFile, codePage) : BranchDay();
    if (day.isEmpty())
        throw core::Error(QStringLiteral("No data found for import"));
    const ParsedDay parsed = parsedDay(day);
    const QStringList tables = stagingTables();
    {
        db::Transaction transaction(connection);
        database::deletePosSales(connection, parsed.first, parsed.last, parsed.location);
        for (const QString& path : files) {
            const QString table = stagingTableOf(QFileInfo(path).fileName());
            if (!tables.contains(table, Qt::CaseInsensitive))
                continue;
            if (progress.status)
                progress.status(QStringLiteral("Processing %1 ...").arg(table));
            loadStagingFile(connection, path, table, codePage, progress.line);
        }
        transaction.commit();
    }
    if (day.firstDate != day.lastDate)
        throw core::Error(QStringLiteral("Only single date data import is allowed."));
    return saveBranchSale(connection, parsed.location, parsed.first);
}

}  // namespace shell::transfer
