#pragma once

#include "core/decimal.h"
#include "core/error.h"
#include "database/opening_document.h"
#include "platform/spreadsheet/sheet.h"
#include "widgets/sheet_source_panel.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace openlot {

// The columns an opening sheet needs (any letter case), as the missing list
// names them.
std::vector<widgets::RequiredColumn> requiredColumns();

// The quantities of every row added up; an empty cell counts 0, a cell that
// is no number is refused naming its place.
core::Decimal sheetQuantity(const platform::Sheet& sheet);

// A sheet item that the item master lacks.
class UnknownItem : public core::Error {
public:
    explicit UnknownItem(const QString& itemId);
    const QString& itemId() const { return itemId_; }

private:
    QString itemId_;
};

struct OpeningImport {
    // As typed: a number that no location column can hold names none.
    std::int64_t locId = 0;
    QDate docDate;
    // The login name, the document's AuditUser.
    QString user;
};

// The rows with a quantity (not 0, not empty) as the document's lines, in
// sheet order, values as the sheet holds them. Refuses, before anything is
// written: a location not in ICLOC, an item not in ICITEM (UnknownItem), a
// row with a quantity but no amount, a conversion that is not above 0,
// cells that are not what their column holds, and quantities adding up to 0.
database::OpeningDocument openingDocument(db::Connection& connection, const platform::Sheet& sheet,
                                          const OpeningImport& import);

// Checks the sheet whole, then writes the one document in one transaction;
// returns its number.
std::int64_t importOpeningStock(db::Connection& connection, const platform::Sheet& sheet, const OpeningImport& import);

}  // namespace openlot
