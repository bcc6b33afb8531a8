/*
 * Opens a transfer zip for reading: unpacks it into a temporary folder, connects to the database
 * inside and compares that with the template. The constructor does all of this, so an object that
 * exists has passed check(). While comparing, check() also fills the column lists that columns()
 * later hands out and adds indexes for reading lines.
 */
#include "shell/transfer/transferdb/transfer_file.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/zip/zip_archive.h"
#include "shell/transfer/transferdb/transfer_tables.h"

#include <QFileInfo>

#include <algorithm>

namespace shell::transfer {

namespace {

// The pointer leads into the vector passed in and is valid only as long as that vector is; null
// means no such column.
const database::CatalogueColumn* named(const std::vector<database::CatalogueColumn>& columns, const QString& name)
{
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const database::CatalogueColumn& column) {
        return column.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == columns.end() ? nullptr : &*found;
}

}  // namespace

TransferFile::TransferFile(const QString& zipPath, const QString& password, const QString& templatePath)
{
    if (!folder_.isValid())
        throw core::Error(QStringLiteral("No folder can be made to unpack the transfer file %1.").arg(zipPath));
    const QStringList entries = platform::unpackFiles(zipPath, folder_.path(), password);
    // More than one entry is refused as well as none, and the name must match exactly, including
    // case.
    if (entries.size() != 1 || QFileInfo(entries.front()).fileName() != kTransferEntryName)
        throw core::Error(QStringLiteral("The transfer file %1 does not hold the one entry %2.").arg(zipPath, kTransferEntryName));
    try {
        connection_ = std::make_unique<db::Connection>(db::ConnectionString::sqlite(entries.front()));
        check(templatePath);
    } catch (const core::Error& error) {
        // Closes the unpacked database before the error leaves the constructor.
        connection_.reset();
        throw core::Error(QStringLiteral("The transfer file %1 cannot be read: %2").arg(zipPath, error.description()));
    }
}

TransferFile::~TransferFile() = default;

// Messages thrown here begin in lower case because the constructor puts "cannot be read:" and the
// zip's path before them.
void TransferFile::check(const QString& templatePath)
{
    if (!QFileInfo::exists(templatePath))
        throw core::Error(QStringLiteral("the transfer template %1 is missing.").arg(templatePath));
    db::Connection model(db::ConnectionString::sqlite(templatePath));
    for (const TransferTable& table : transferTables()) {
        const std::vector<database::CatalogueColumn> expected = database::catalogue::columns(model, table.name);
        const std::vector<database::CatalogueColumn> found = database::catalogue::columns(*connection_, table.name);
        if (found.empty())
            throw core::Error(QStringLiteral("it lacks the table %1.").arg(table.name));
        // Only the template's columns are asked for: further columns in the file are ignored, and
        // the order does not matter.
        for (const database::CatalogueColumn& column : expected) {
            const database::CatalogueColumn* present = named(found, column.name);
            if (!present)
                throw core::Error(QStringLiteral("it lacks the column %1.%2.").arg(table.name, column.name));
            // Kinds are compared, but not text widths, so a file declaring TEXT(80) where the
            // template has TEXT(50) is accepted.
            if (present->kind != column.kind)
                throw core::Error(QStringLiteral("its column %1.%2 is not of the template's type.").arg(table.name, column.name));
        }
        // The template's columns are kept, not the file's, so their names and widths are the ones
        // callers get.
        columns_.insert(table.name.toUpper(), expected);
        // The import reads a document's lines by their link columns.
        if (table.role == ImportRole::Lines)
            db::execute(*connection_, QStringLiteral("CREATE INDEX \"%1_link\" ON \"%1\" (%2)").arg(table.name, table.link.join(u',')));
    }
}

// Table names are found in any case, as they are stored in upper case. The reference points into
// this object and must not outlive it.
const std::vector<database::CatalogueColumn>& TransferFile::columns(const QString& table) const
{
    const auto found = columns_.constFind(table.toUpper());
    if (found == columns_.constEnd())
        throw core::Error(QStringLiteral("%1 is not a table of the transfer file.").arg(table));
    return *found;
}

}  // namespace shell::transfer
