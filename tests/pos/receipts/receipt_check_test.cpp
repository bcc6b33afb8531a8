/*
 * Checks the questions and refusals a cashier meets before a receipt is saved or completed.
 * Scripted prompts stand in for the message boxes, so each case compares both the result and the
 * exact messages shown. The amount checks use a receipt with a full header, and the header checks
 * then blank its fields one by one.
 */
#include "pos/receipts/receipt_check.h"
#include "pos/receipts/receipt_document.h"
#include "pos/receipts/receipt_totals.h"

#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;

// Every header field is filled, so only the amount, the totals and the flags passed to the check
// decide the result. The amount must be valid decimal text, since the parsed value is used without
// a test.
pos::ReceiptDocument receiptReceiving(const char* amount)
{
    pos::ReceiptDocument receipt;
    receipt.locId = 1;
    receipt.custLocId = 1;
    receipt.typeId = "HP";
    receipt.custId = 3;
    receipt.lines.append({"1", "Cash", {}, {}, *core::Decimal::parse(amount), 0});
    return receipt;
}

TEST(ReceiptCheck, RefusesInOrderAndAsksAboutPrepayments)
{
    // The cases treat 500 as the minimum and 1000 as the maximum: 499.99 is refused for a hire
    // type and 1000.01 brings up the prepayment question. The minimum does not bind other types,
    // so 100 passes there, while a hire type refuses -50 even with the refund right.
    const pos::ReceiptTotals totals{500, 1000, 500};
    const QString prepayment = "Received amount is greater than maximum amount to be received.\n\n"
                               "Are you sure you want to receive prepayment?";
    const struct {
        const char* what;
        const char* received;
        bool hire;
        bool refundRight;
        std::optional<MessageAnswer> answer;
        bool passed;
        QStringList messages;
    } cases[] = {
        {"within the range", "600", true, false, {}, true, {}},
        {"below the minimum of a hire type", "499.99", true, false, {}, false,
         {"Received amount is less than minimum amount to be received."}},
        {"below the minimum of another type", "100", false, false, {}, true, {}},
        {"a prepayment confirmed", "1000.01", false, false, MessageAnswer::Yes, true, {prepayment}},
        {"a prepayment declined", "1000.01", true, false, MessageAnswer::No, false, {prepayment}},
        {"a refund without the right", "-50", false, false, {}, false, {"You dont have rights to refund payment."}},
        {"a refund with the right", "-50", false, true, {}, true, {}},
        {"a refund of a hire type", "-50", true, true, {}, false,
         {"Received amount is less than minimum amount to be received."}},
        {"nothing received", "0", false, true, {}, false, {"Empty voucher can not be saved."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New prompts for each case, so the messages compared below belong to this case alone.
        platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
        // An answer is queued only where a message is expected, and it is Ok unless the case names
        // another.
        if (!c.messages.isEmpty())
            prompts->answer(c.answer.value_or(MessageAnswer::Ok));
        EXPECT_EQ(pos::checkReceipt(receiptReceiving(c.received), totals, c.hire, c.refundRight, "Payment Receipt")
                      .passed,
                  c.passed);
        EXPECT_EQ(prompts->messages(), c.messages);
        EXPECT_TRUE(prompts->unexpected().isEmpty()) << prompts->unexpected().join("\n").toStdString();
    }
}

TEST(ReceiptCheck, TheHeaderFieldsComeFirstAndNameTheirField)
{
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
    pos::ReceiptDocument receipt = receiptReceiving("10");
    // Fields are blanked from the last checked to the first and stay blank. The third call lacks
    // all three yet reports only the location, which proves the order location, type, customer.
    receipt.custId = 0;
    EXPECT_EQ(pos::checkReceipt(receipt, {}, false, false, "T").focus, pos::ReceiptField::Customer);
    receipt.typeId.clear();
    EXPECT_EQ(pos::checkReceipt(receipt, {}, false, false, "T").focus, pos::ReceiptField::TransactionType);
    receipt.custLocId = 0;
    EXPECT_EQ(pos::checkReceipt(receipt, {}, false, false, "T").focus, pos::ReceiptField::CustomerLocation);
    EXPECT_EQ(prompts->messages(), (QStringList{"Customer ID must be entered.", "No transaction type has selected.",
                                                "Customer Location must be selected."}));
}

TEST(ReceiptCheck, TheCashierCompletesOnlyWithTheCashReceivable)
{
    // The cash receivable is 500, so 500.00 is enough and 499.99 is not. An open document is
    // refused even with enough cash, and with its own message only.
    const struct {
        bool completed;
        const char* received;
        bool passed;
        QStringList messages;
    } cases[] = {
        {false, "500.00", false, {"Document can't be saved while [Status] is Open."}},
        {true, "499.99", false, {"You are receiving less cash than cash receivable."}},
        {true, "500.00", true, {}},
        {true, "600", true, {}},
    };
    for (const auto& c : cases) {
        platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
        EXPECT_EQ(pos::checkCompletion(c.completed, 500, *core::Decimal::parse(c.received), "Final Payment Receipt"),
                  c.passed)
            << c.received;
        EXPECT_EQ(prompts->messages(), c.messages);
    }
}

}  // namespace
