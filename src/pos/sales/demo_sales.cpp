#include "pos/sales/demo_sales.h"

#include "common/inventory.h"
#include "common/pos.h"
#include "core/error.h"
#include "costing/item_cost.h"
#include "platform/db/query.h"
#include "pos/sales/sale_builder.h"
#include "pos/sales/sale_save.h"

#include <QDate>
#include <QStringList>

namespace pos {

namespace {

using core::Decimal;

constexpr int kMonthly = 3;

// Read to the end, so no statement is open while the sale's own connection writes.
QStringList column(db::Connection& company, const QString& sql, const std::vector<db::Value>& values = {})
{
    QStringList texts;
    db::Query query(company, sql);
    query.exec(values);
    while (query.next())
        texts << query.value(0).toString();
    return texts;
}

// The first customer of the type: a hire one has his personal record at
// the location, the others are any party under the type's control account.
int firstCustomer(db::Connection& company, int locId, const QString& typeId, bool hire)
{
    const QStringList ids =
        hire ? column(company, "SELECT MIN(CustID) FROM PSCUS WHERE LocID = ? AND TypeID = ?", {locId, typeId})
             : column(company,
                      "SELECT MIN(s.SubAccID) FROM GLAMFSL s JOIN PSCOLL c ON c.AccountID = s.AccountID"
                      " WHERE c.LocID = ? AND c.TypeID = ?",
                      {locId, typeId});
    return ids.isEmpty() ? 0 : ids.front().toInt();
}

// The host's additional rate: that of class "A", as the company options read it.
Decimal additionalTaxRate(db::Connection& company)
{
    db::Query query(company, "SELECT AddTaxPer FROM TXSALE WHERE ClassID = 'A'");
    query.exec();
    const Decimal rate = query.next() ? query.decimal("AddTaxPer") : Decimal();
    query.readToEnd();
    return rate;
}

// What the payment dialog takes: a cash sale's bill, a hire sale's down
// payment, nothing of a credit sale.
enum class Settlement { Whole, DownPayment, Nothing };

class DemoSales {
public:
    DemoSales(db::Connection& company, int locId) : company_(company), locId_(locId)
    {
        common::POS pos;
        pos.setConnection(&company);
        pos.storeOptions();
        inventory_.setConnection(&company);
        inventory_.storeOptions();
        settings_ = {pos.salesTaxIncluded(), additionalTaxRate(company), pos.holidays(), {}};
        itemCost_.setConnection(company);
        itemCost_.setCostingMethod(inventory_.costingMethod());
    }

    // Builds the sale as the screen would and saves it with what the payment
    // dialog would take; the store refuses what the screen's checks would.
    void sell(const QString& typeId, Settlement paid, std::vector<SaleBuildLine> lines, const QString& narration,
              const SaleBuildHire& plan = {})
    {
        SaleBuildRequest request{locId_,          QDate::currentDate(), typeId, firstCustomer(company_, locId_, typeId, paid == Settlement::DownPayment),
                                 retailPriceList(), std::move(lines),    plan};
        SaleDocument sale = SaleBuilder(company_, settings_).build(request);
        sale.remarks.narration = narration;
        SaleSaveRequest save;
        save.document = &sale;
        const PaymentBounds bounds = paymentBounds(sale, {});
        const Decimal received = paid == Settlement::Whole ? bounds.most : bounds.least;
        save.payment.amountReceived = received;
        if (!received.isZero())
            save.payment.lines.append({"1", "Cash", "", "", received, 0});
        save.singleUserReceipt =
            db::scalar(company_, "SELECT SURec FROM ICLOC WHERE LocID = ?", {locId_}).toInt() != 0;
        save.user = kUser;
        saveSale(company_, itemCost_, save);
    }

private:
    static inline const QString kUser = QStringLiteral("ADMIN");

    // The items demo's list, when the company has it.
    QString retailPriceList() const
    {
        return db::scalar(company_, "SELECT PriceList FROM ICPRC WHERE PriceList = 'RETAIL'").toString();
    }

    db::Connection& company_;
    int locId_;
    common::Inventory inventory_;
    costing::ItemCost itemCost_;
    SaleBuildSettings settings_;
};

}  // namespace

void addSalesDemo(db::Connection& company)
{
    if (!db::scalar(company, "SELECT 1 FROM PSSALEH").isNull())
        return;
    const QStringList items = column(company, "SELECT ItemID FROM ICITEM ORDER BY ItemID");
    const QStringList locations = column(company, "SELECT CurrentLocID FROM ICSETUP WHERE CurrentLocID <> 0");
    const int locId = locations.isEmpty() ? 1 : locations.front().toInt();
    if (items.size() < 2)
        return;
    DemoSales sales(company, locId);
    const QString first = items.at(0);
    const QString last = items.back();
    sales.sell("CASH", Settlement::Whole, {{first, 2, {}}, {items.at(1), 1, {}}}, "Counter sale");
    if (!db::scalar(company, "SELECT 1 FROM PSCOLL WHERE LocID = ? AND TypeID = 'CRED'", {locId}).isNull())
        sales.sell("CRED", Settlement::Nothing, {{last, 12, {}}, {first, 6, {}}}, "Monthly supplies on account");
    if (!db::scalar(company, "SELECT 1 FROM PSCUS WHERE LocID = ? AND TypeID = 'HIRE'", {locId}).isNull())
        sales.sell("HIRE", Settlement::DownPayment, {{items.at(items.size() / 2), 4, {}}}, "Six months on hire",
                   {Decimal(2000), Decimal(1200), {kMonthly, Decimal(6), Decimal(10)}});
}

}  // namespace pos
