#pragma once

#include "support/builders/table_row.h"

#include "core/decimal.h"

#include <QString>

namespace testsupport {

// The inventory options row (ICSETUP). By default the row a company has
// after its options were saved once: segments named, every book given, one
// location current and allowed, negative stock allowed, sales linked.
// blank() holds the company id alone, every other column NULL.
class InventoryOptions : public RowBuilder<InventoryOptions> {
public:
    enum class Book { Receipt, Return, Consumption, Transfer, Sale, Production, PaymentReceipts, PosAdjustments, Assembly };

    InventoryOptions();
    static InventoryOptions blank(const QString& companyId = QStringLiteral("C01"));

    InventoryOptions& companyId(const QString& id);
    InventoryOptions& segmentNames(const QString& segment1, const QString& segment2, const QString& segment3);
    InventoryOptions& optionalNames(const QString& optional4, const QString& optional5);
    InventoryOptions& costingMethod(int method);
    InventoryOptions& linkOnSegment(int segment);
    InventoryOptions& book(Book book, const QString& id);
    // Every book empty: nothing is posted.
    InventoryOptions& noBooks();
    InventoryOptions& currentLocId(int locId);
    InventoryOptions& allowLocId(int allow);
    InventoryOptions& currentDateOnly(int onlyToday);
    InventoryOptions& negativeStock(bool allowed);
    InventoryOptions& errSrNo(int check);
    InventoryOptions& noPost(int noPost);
    InventoryOptions& salesLinkOn(int link);
    InventoryOptions& withholdingAccount(const QString& accountId);
    InventoryOptions& withholdingPercent(core::Decimal percent);

private:
    using RowBuilder::RowBuilder;
};

}  // namespace testsupport
