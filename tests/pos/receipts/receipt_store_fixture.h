/*
 * Seeds the master data the receipt tests share and gives them short builders for payment lines
 * and receipts, with readers that fetch stored values back. A test builds a document, hands it to
 * a store on the fixture's connection, then checks the tables by SQL instead of asking the store.
 * SetUp has to come first, because the documents refer to the modes, type and customers it
 * inserts.
 */
#pragma once

#include "database/customer_ledger.h"
#include "pos/receipts/receipt_document.h"
#include "pos/receipts/receipt_store.h"
#include "support/builders/collection_type.h"
#include "support/builders/location.h"
#include "support/builders/payment_mode.h"
#include "support/builders/sub_account.h"

#include <QDate>
#include <QString>

#include <initializer_list>

// The receipts' tests: the ledger company with a cash type "CS" that is not
// a hire type at location 1, its payment modes 1 cash and 2 cheque, and
// customers 3 and 4 under the control account.
class ReceiptStoreTest : public testsupport::CustomerLedgerTest {
protected:
    void SetUp() override
    {
        CustomerLedgerTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skip or fatal failure there
        // must be caught before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::CollectionType(1, "CS", kControl).insert(connection());
        testsupport::addPaymentMode(connection(), 1, 1, "Cash", 0);
        testsupport::addPaymentMode(connection(), 1, 2, "Cheque", 2);
        testsupport::addLocation(connection(), 1, "Main");
        testsupport::addLocation(connection(), 2, "Branch");
        testsupport::addSubAccount(connection(), kControl, 3, "Bilal");
        testsupport::addSubAccount(connection(), kControl, 4, "Karim");
    }

    pos::ReceiptStore store(const QString& user = "ayesha") { return pos::ReceiptStore(connection(), user); }

    static pos::PaymentLine cash(const char* amount)
    {
        return {"1", "Cash", {}, {}, money(amount), 0};
    }
    // An invalid date formats as empty text, so `cheque("400", {})` gives a cheque without a date
    // of its own.
    static pos::PaymentLine cheque(const char* amount, QDate date, const char* number = "C-1")
    {
        return {"2", "Cheque", number, date.toString("dd/MM/yyyy"), money(amount), 2};
    }

    // A receipt at location 1 for customer 3 of `type` at location 1.
    static pos::ReceiptDocument receiptOf(const char* type, std::initializer_list<pos::PaymentLine> lines)
    {
        // recId keeps its default, which save takes as a new receipt; a test that edits one sets
        // it afterwards.
        pos::ReceiptDocument receipt;
        receipt.locId = 1;
        receipt.docDate = QDate(2026, 3, 1);
        receipt.custLocId = 1;
        receipt.typeId = type;
        receipt.custId = 3;
        for (const pos::PaymentLine& line : lines)
            receipt.lines.append(line);
        return receipt;
    }

    QVariant column(const char* column, int recId, int location = 1)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // location and number are bound.
        return value(QString("SELECT %1 FROM PSPYRECH WHERE LocID = ? AND RecID = ?").arg(column), {location, recId});
    }
    // Converts through text, not a double, so that amounts compare exactly. It reads location 1
    // only.
    core::Decimal amount(const char* name, int recId) { return money(column(name, recId).toString().toUtf8()); }
    int countOf(const QString& sql, const std::vector<db::Value>& values = {}) { return value(sql, values).toInt(); }
};
