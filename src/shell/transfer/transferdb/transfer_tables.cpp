/*
 * Holds the fixed description of a transfer: its tables, the export group of each, and how the
 * import treats and orders them. transferTables() and importSteps() are separate lists joined by
 * table name: mergeDocuments looks up both names of a document step with transferTable(), so those
 * two tables must stand in the first list as well.
 */
#include "shell/transfer/transferdb/transfer_tables.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QDir>

namespace shell::transfer {

namespace {

// Has no key here, because the import asks the company's catalogue for the primary key of such a
// table.
TransferTable appended(const char* name, ExportGroup group)
{
    return {QString::fromLatin1(name), group, ImportRole::Appended, {}, {}, {}};
}

TransferTable header(const char* name, ExportGroup group, QStringList key)
{
    return {QString::fromLatin1(name), group, ImportRole::Header, std::move(key), {}, {}};
}

// The link is matched with the header's key by position and not by name: PSINSTLD has LocID and
// DocID for the LocID and DocNo of PSINSTLH. Another order would bind the wrong values.
TransferTable lines(const char* name, ExportGroup group, const char* header, QStringList link, bool ownLineNumber = true)
{
    return {QString::fromLatin1(name), group, ImportRole::Lines, {}, QString::fromLatin1(header), std::move(link),
            ownLineNumber};
}

}  // namespace

const std::vector<TransferTable>& transferTables()
{
    using G = ExportGroup;
    // Built on the first call and never changed, so the references transferTable() returns into it
    // stay valid. ICCCNT is written out in full because no helper above gives the NotImported
    // role.
    static const std::vector<TransferTable> tables = {
        appended("GLBOOKS", G::Always),
        appended("GLSEG1", G::Always),
        appended("GLSEG2", G::Always),
        appended("GLAMF", G::Always),
        appended("GLAMFSL", G::Always),
        appended("GLCONFIG", G::Always),
        header("GLTRH", G::Accounts, {"DetID"}),
        // A voucher line keeps its id in every database (its band is its origin's).
        lines("GLTRD", G::Accounts, "GLTRH", {"DetID"}, false),
        appended("ICSEG1", G::InventoryMasters),
        appended("ICSEG2", G::InventoryMasters),
        appended("ICSEG3", G::InventoryMasters),
        appended("ICITEM", G::InventoryMasters),
        appended("ICUNIT", G::InventoryMasters),
        appended("ICPRC", G::InventoryMasters),
        appended("ICPRIC", G::InventoryMasters),
        appended("ICTRTYP", G::InventoryMasters),
        appended("ICLOC", G::InventoryMasters),
        appended("ICACCS", G::InventoryMasters),
        appended("PSCOLL", G::InventoryMasters),
        appended("PSCUS", G::InventoryMasters),
        appended("ICAREAS", G::InventoryDocuments),
        {QStringLiteral("ICCCNT"), G::InventoryDocuments, ImportRole::NotImported, {}, {}, {}},
        header("ICCNSH", G::InventoryDocuments, {"DocNo"}),
        lines("ICCNSD", G::InventoryDocuments, "ICCNSH", {"DocNo"}),
        header("ICRECH", G::InventoryDocuments, {"LocID", "DocNo"}),
        lines("ICRECD", G::InventoryDocuments, "ICRECH", {"LocID", "DocNo"}),
        header("ICRETH", G::InventoryDocuments, {"LocID", "DocNo"}),
        lines("ICRETD", G::InventoryDocuments, "ICRETH", {"LocID", "DocNo"}),
        header("ICTRANH", G::InventoryDocuments, {"FromLocID", "DocNo"}),
        lines("ICTRAND", G::InventoryDocuments, "ICTRANH", {"FromLocID", "DocNo"}),
        appended("PSRECTYP", G::PointOfSale),
        appended("PSADJ", G::PointOfSale),
        header("PSSALEH", G::PointOfSale, {"LocID", "DocNo"}),
        lines("PSSALED", G::PointOfSale, "PSSALEH", {"LocID", "DocNo"}),
        header("PSINSTLH", G::PointOfSale, {"LocID", "DocNo"}),
        lines("PSINSTLD", G::PointOfSale, "PSINSTLH", {"LocID", "DocID"}, false),
        header("PSPYRECH", G::PointOfSale, {"LocID", "RecID"}),
        lines("PSPYRECD", G::PointOfSale, "PSPYRECH", {"LocID", "RecID"}),
        appended("TXSALE", G::Always),
        appended("GLOPT", G::Never),
    };
    return tables;
}

// Ignores case and throws for an unknown name, so a caller never has to test the result.
const TransferTable& transferTable(const QString& name)
{
    for (const TransferTable& table : transferTables()) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    throw core::Error(QStringLiteral("%1 is not a table of the transfer file.").arg(name));
}

// Has an order of its own: GLSEG1 and GLSEG2 come before GLBOOKS, with which the export list
// starts. An empty second name sends the step to appendTable, a filled one to mergeDocuments, so a
// lines table appears only beside its header. GLOPT has a step although its export group is Never;
// ICCCNT has none.
const std::vector<ImportStep>& importSteps()
{
    static const std::vector<ImportStep> steps = {
        {"GLSEG1", {}},   {"GLSEG2", {}},   {"GLOPT", {}},     {"GLAMF", {}},    {"GLBOOKS", {}},
        {"GLAMFSL", {}},  {"GLCONFIG", {}}, {"GLTRH", "GLTRD"}, {"TXSALE", {}},   {"ICLOC", {}},
        {"ICAREAS", {}},  {"ICSEG1", {}},   {"ICSEG2", {}},    {"ICSEG3", {}},   {"ICITEM", {}},
        {"ICUNIT", {}},   {"ICPRC", {}},    {"ICACCS", {}},    {"ICTRTYP", {}},  {"ICPRIC", {}},
        {"ICRECH", "ICRECD"}, {"ICRETH", "ICRETD"}, {"ICCNSH", "ICCNSD"}, {"ICTRANH", "ICTRAND"},
        {"PSCOLL", {}},   {"PSRECTYP", {}}, {"PSADJ", {}},     {"PSCUS", {}},
        {"PSSALEH", "PSSALED"}, {"PSINSTLH", "PSINSTLD"}, {"PSPYRECH", "PSPYRECD"},
    };
    return steps;
}

QString exportTemplatePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(kTemplateFileName);
}

}  // namespace shell::transfer
