#pragma once

#include "core/decimal.h"
#include "costing/item_cost.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace costing {

// What a document asks of the cost engine at its location and date, as an
// issue of its own ledger kind numbered `docNo`: that document and the
// later ones of its kind are left out, so it never counts against its own
// stock. Stores take it so that tests can answer for the engine.
class DocumentCosting {
public:
    virtual ~DocumentCosting() = default;
    // Stock in stock units of an item, or of a serial number (serial true).
    virtual core::Decimal itemStock(const QString& code, std::int64_t locId, const QDate& date, std::int64_t docNo,
                                    bool serial) = 0;
    // Cost of one stock unit of the item.
    virtual core::Decimal cost(const QDate& date, const QString& itemId, std::int64_t locId, std::int64_t docNo) = 0;
    // The stock and cost of each of several items, one entry per code in
    // their order, or none: then each is asked by itemStock and cost.
    virtual std::vector<ItemCost::IssueFigures> figures(const QDate& date, const QStringList& itemIds,
                                                        std::int64_t locId, std::int64_t docNo);
};

// The engine answering for one ledger kind (a DocType of ICLEDG: 2 returns
// to vendors, 5 transfers out).
class EngineCosting : public DocumentCosting {
public:
    explicit EngineCosting(int ledgerType) : ledgerType_(ledgerType) {}

    ItemCost& engine() { return engine_; }

    core::Decimal itemStock(const QString& code, std::int64_t locId, const QDate& date, std::int64_t docNo,
                            bool serial) override;
    core::Decimal cost(const QDate& date, const QString& itemId, std::int64_t locId, std::int64_t docNo) override;
    std::vector<ItemCost::IssueFigures> figures(const QDate& date, const QStringList& itemIds, std::int64_t locId,
                                                std::int64_t docNo) override;

private:
    ItemCost engine_;
    int ledgerType_;
};

}  // namespace costing
