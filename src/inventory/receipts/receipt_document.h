#pragma once

#include "core/decimal.h"
#include "inventory/receipts/receipt_line.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace inventory::receipts {

// QvDocType: the three documents of one screen.
enum class DocumentType { Receipt = 0, Return = 1, Opening = 9 };

// The vendor code of a stock document without a vendor (openings, counts).
inline const QString kNoVendor = QStringLiteral("__-___-____");

// The header as the user fills it; totals are the document's own figures.
struct ReceiptHeader {
    std::int64_t docNo = 0;  // 0 for a new document
    std::int64_t locId = 0;
    QDate docDate;
    QString accountId = kNoVendor;
    std::optional<std::int64_t> subAccId;  // none: the box is empty
    QString narration;
    QString igpNo;
    QString billNo;
    QDate billDate;  // invalid: no bill date
    core::Decimal freight;
    std::int64_t poDocNo = 0;
    std::int64_t recDocNo = 0;
    std::int64_t ordNo = 0;
};

// The figures of the totals boxes, each as stored (2 decimals).
struct ReceiptTotals {
    core::Decimal quantity;
    core::Decimal amount;
    core::Decimal tax;
    core::Decimal freight;
    core::Decimal withholding;
    // What the vendor is owed: amount + tax less the tax withheld. Freight
    // stays outside it: nothing posts it.
    core::Decimal bill;
};

class ReceiptDocument {
public:
    DocumentType type = DocumentType::Receipt;
    ReceiptHeader header;
    std::vector<ReceiptLine> lines;
    bool calcTax = true;     // "Calc Tax"
    bool calcWithholding = false;  // "Calc WH Tax"

    bool isOpening() const { return type == DocumentType::Opening; }
    bool isReturn() const { return type == DocumentType::Return; }

    // Withholding is the tax total × the percent / 100 to a whole number, a
    // half to the even neighbour (12.5 gives 12, 13.5 gives 14).
    ReceiptTotals totals(core::Decimal withholdingPercent) const;
};

}  // namespace inventory::receipts
