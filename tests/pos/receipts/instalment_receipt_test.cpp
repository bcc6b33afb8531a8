#include "receipt_store_fixture.h"

#include "pos/receipts/instalment_reader.h"
#include "pos/receipts/instalment_summary.h"
#include "pos/sales/sale_document.h"

#include <gtest/gtest.h>

namespace {

// A hire sale of 4,000 with 400 hire charges in 6 instalments rounded to
// 10, its schedule stored as the sale's save stores it.
class InstalmentReceiptTest : public ReceiptStoreTest {
protected:
    void SetUp() override
    {
        ReceiptStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        pos::SaleDocument sale;
        sale.choices.docDate = QDate(2026, 1, 5);
        sale.totals.billAmount = money("4000");
        sale.installment.hireCharges = money("400");
        sale.calcInstTotals();
        sale.plan = {3, money("6"), money("10")};
        ASSERT_EQ(sale.createInstallments(""), QString());
        schedule_ = sale.schedule;
        this->sale(1, 20, "HP", 3, "4000");
        plan(1, 20, "HP", 3, {.bill = "4000", .advance = "0", .hire = "400"});
        for (const pos::Installment& row : schedule_)
            run("INSERT INTO PSINSTLD (LocID, DocID, InsNo, dueDate, prAmt, hcAmt, InsAmt, RecAmt)"
                " VALUES (1, 20, ?, ?, ?, ?, ?, 0)",
                {row.number, row.dueDate, row.principal, row.hireCharges, row.amount});
    }

    // A receipt of `amount` as the screen saves it, its share taken from
    // the customer's instalments as they are read now.
    std::int64_t pay(const char* amount)
    {
        pos::ReceiptDocument receipt = receiptOf("HP", {cash(amount)});
        receipt.share = pos::summarizeInstalments(pos::readInstalments(connection(), 1, "HP", 3), {}, receipt.docDate)
                            .share;
        const auto [outcome, recId] = store().save(receipt);
        EXPECT_EQ(outcome, pos::ReceiptOutcome::Done);
        return recId;
    }

    std::vector<pos::Installment> schedule_;
};

TEST_P(InstalmentReceiptTest, EachInstalmentPaidTakesTheScheduleRowsSplit)
{
    for (const pos::Installment& row : schedule_) {
        SCOPED_TRACE(row.number);
        const std::int64_t recId = pay(row.amount.toPlainString().toUtf8());
        EXPECT_EQ(amount("PrAmt", int(recId)), row.principal);
        EXPECT_EQ(amount("RtAmt", int(recId)), row.hireCharges);
    }
    EXPECT_EQ(money(value("SELECT SUM(PrAmt) FROM PSPYRECH").toString().toUtf8()).round(2), money("4000"));
    EXPECT_EQ(money(value("SELECT SUM(RtAmt) FROM PSPYRECH").toString().toUtf8()).round(2), money("400"));
}

// An edited receipt splits as when it was first saved, not as if it came
// after its own money.
TEST_P(InstalmentReceiptTest, AnEditedReceiptKeepsItsPlaceInThePlan)
{
    const std::int64_t first = pay("730");
    pos::ReceiptDocument edited = receiptOf("HP", {cash("730")});
    edited.recId = first;
    edited.share = pos::summarizeInstalments(pos::readInstalments(connection(), 1, "HP", 3), {}, edited.docDate).share;
    ASSERT_EQ(store().save(edited).first, pos::ReceiptOutcome::Done);
    EXPECT_EQ(amount("PrAmt", int(first)), money("663.64"));
    EXPECT_EQ(amount("RtAmt", int(first)), money("66.36"));
}

KESTRIX_BOTH_BACKENDS(InstalmentReceiptTest);

}  // namespace
