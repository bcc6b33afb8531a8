/*
 * Builds the company that the sale store tests run against, and gives them documents, payments, a
 * save call and a row reader. A test takes one of the static sales, alters it if need be and
 * passes it to save(), which adds the remarks and the current user and calls the store. Saves go
 * through one kept SavingConnection while checks read through the plain connection, so rows() sees
 * what a save really left. SetUp must finish before any save, because it connects the costing
 * engine.
 */
#pragma once

#include "pos/pos_database_test.h"
#include "sale_line_builder.h"

#include "costing/item_cost.h"
#include "platform/db/saving_connection.h"
#include "pos/sales/sale_save.h"
#include "support/builders/inventory_options.h"
#include "support/builders/item.h"
#include "support/builders/location.h"
#include "support/builders/payment_mode.h"

#include <QStringList>

#include <optional>

// Sales as the screen hands them to the store, on a company with a set-up
// row, inventory options that allow negative stock, location 1 that the
// clerk may sell from, a cash, a credit and a hire type there with
// customers 42 and 43 under their control accounts, the items A and B,
// and a cash payment mode.
class SaleStoreTest : public PosDatabaseTest {
protected:
    void SetUp() override
    {
        PosDatabaseTest::SetUp();
        // A skip or a fatal failure in the base set-up does not stop this override by itself.
        // Without the return, the inserts below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The 5 comes back as DbID on the saved sales.
        insertSetup(5);
        testsupport::Location(1, "Main").singleUserReceipts(false).insert(connection());
        testsupport::addPaymentMode(connection(), 1, 1, "Cash", 0);
        testsupport::InventoryOptions::blank().negativeStock(true).errSrNo(0).insert(connection());
        for (const char* user : {"ayesha", "ADMIN"})
            testsupport::grantLocation(connection(), user, 1);
        for (const char* type : {"CASH", "CREDIT", "HIRE"})
            insertTransactionType(type, type, 0);
        insertCollectionType(collectionType(1, "CASH", "01-001-0001"));
        insertCollectionType(collectionType(1, "CREDIT", "01-001-0002"));
        insertCollectionType(collectionType(1, "HIRE", "01-001-0003", "01-001-0004"));
        // The same two customers exist under the credit and the hire control account, so one
        // customer number works for either type. The cash account gets none.
        for (const char* account : {"01-001-0002", "01-001-0003"}) {
            insertAccount(account, true);
            insertParty(account, 42, "Bilal");
            insertParty(account, 43, "Karim");
        }
        testsupport::Item("A").description("Fan").stockUnit("PCS").insert(connection());
        testsupport::Item("B").description("Lamp").stockUnit("PCS").insert(connection());
        itemCost_.setConnection(connection());
        saving_.emplace(connection());
    }
    void TearDown() override
    {
        // The saving connection is built on the company connection, so it has to go before the
        // base class takes that down.
        saving_.reset();
        // Closes the engine's own connection before the database goes.
        if (!IsSkipped() && !HasFatalFailure())
            itemCost_.setConnection(connection());
        PosDatabaseTest::TearDown();
    }

    static pos::SaleDocument cashSale(const char* bill)
    {
        pos::SaleDocument document;
        document.choices.locId = 1;
        document.choices.docDate = QDate(2026, 3, 2);
        document.choices.typeId = "CASH";
        // The second line has quantity 0 on purpose, to show that the store leaves such lines out.
        document.lines = {saleLine("A", "2", "500"), saleLine("B", "0", "10")};
        document.totals.quantity = dec("2");
        document.totals.amount = dec(bill);
        document.totals.billAmount = dec(bill);
        return document;
    }
    static pos::SaleDocument creditSale(const char* bill, int customer)
    {
        pos::SaleDocument document = cashSale(bill);
        document.choices.typeId = "CREDIT";
        document.choices.customerId = customer;
        document.kind.customerEnabled = true;
        return document;
    }
    // Bill 10,000, down payment 1,000, hire charges 900: three instalments of 3,300.
    static pos::SaleDocument hireSale(int customer)
    {
        pos::SaleDocument document = creditSale("10000", customer);
        document.choices.typeId = "HIRE";
        document.kind.hireSale = true;
        // The figures must agree with each other: 10,000 less the 1,000 down is 9,000, and 900 of
        // hire charges makes 9,900, which is three times 3,300.
        document.installment = {dec("10000"), dec("1000"), dec("9000"), dec("900"), dec("9900")};
        document.plan = {3, dec("3"), dec("0")};
        // Due on the 2nd of April, May and June, each with 3,000 of principal and 300 of hire
        // charges.
        for (int i = 1; i <= 3; ++i)
            document.schedule.push_back({i, QDate(2026, 3 + i, 2), dec("3000"), dec("300"), dec("3300")});
        return document;
    }
    static pos::SalePayment cash(const char* amount)
    {
        pos::SalePayment payment;
        payment.amountReceived = dec(amount);
        // A zero amount leaves the list of payment lines empty, and the store then writes no
        // receipt.
        if (!payment.amountReceived.isZero())
            payment.lines.append({"1", "Cash", "", "", payment.amountReceived, 0});
        return payment;
    }
    pos::SaleSaveResult save(pos::SaleDocument document, pos::SalePayment payment, bool editing = false,
                             const pos::SaleRemarks& remarks = {})
    {
        // Overwrites any remarks the document brought along, so a test has to pass them as the
        // argument.
        document.remarks = remarks;
        pos::SaleSaveRequest request;
        // Points at this function's own copy of the document, which lives until saveSale has
        // returned. The request must not be kept beyond the call.
        request.document = &document;
        request.payment = std::move(payment);
        request.editing = editing;
        request.singleUserReceipt = singleUserReceipt_;
        request.user = user_;
        request.saleReturnRight = true;
        return pos::saveSale(*saving_, itemCost_, request);
    }
    // Each row's cells joined by "|", numbers in their plain form on both back ends.
    QStringList rows(const QString& sql, const std::vector<db::Value>& values = {})
    {
        db::Query query(connection(), sql);
        query.exec(values);
        QStringList rows;
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.columnCount(); ++i) {
                const QVariant cell = query.value(i);
                // NULL becomes an empty cell, so expected rows show it as nothing between two
                // bars.
                const QString text = cell.isNull() ? QString() : cell.toString();
                // Text that does not parse as a number, such as a type code, is kept as it is.
                const auto number = core::Decimal::parse(text);
                cells << (number ? number->toPlainString() : text);
            }
            rows << cells.join("|");
        }
        return rows;
    }

    costing::ItemCost itemCost_;
    // Kept between saves, as the screen keeps it.
    std::optional<db::SavingConnection> saving_;
    // Read at every save, like user_ below, so a test can change either one between two saves.
    bool singleUserReceipt_ = false;
    QString user_ = "ayesha";
};
