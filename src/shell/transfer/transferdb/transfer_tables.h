#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace shell::transfer {

// Which check box of the export includes a table.
enum class ExportGroup { Always, Accounts, InventoryMasters, InventoryDocuments, PointOfSale, Never };

// How the import treats a table.
enum class ImportRole { Appended, Header, Lines, NotImported };

struct TransferTable {
    QString name;
    ExportGroup group;
    ImportRole role;
    // Header: its key columns. Lines: the header it belongs to and the
    // columns holding the header's key values, in key order.
    QStringList key;
    QString header;
    QStringList link;
    // Lines: whether the first column is the line's own number, which the
    // receiving database gives anew.
    bool ownLineNumber = false;
};

// The 40 tables of a transfer file, in the order the export writes them.
const std::vector<TransferTable>& transferTables();
const TransferTable& transferTable(const QString& name);

// A step of the import: one appended table, or a header with its lines.
struct ImportStep {
    QString table;
    QString lines;  // empty for an appended table
};
const std::vector<ImportStep>& importSteps();

// The file the transfer database travels in as the one entry of a zip, and
// the protected setting holding that zip's password.
inline const QString kTransferEntryName = QStringLiteral("Transfer.db");
inline const QString kTemplateFileName = QStringLiteral("ExportTemplate.db");
inline const QString kTransferPasswordSetting = QStringLiteral("TransferPassword");

// ExportTemplate.db beside the running program.
QString exportTemplatePath();

}  // namespace shell::transfer
