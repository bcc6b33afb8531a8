/*
 * Checks the payment lines behind the sale dialog and the receipt grid without opening a window:
 * their totals, deletion, key filter and the check of a single line. One list class serves both
 * screens, and an options value picks the behaviour, so many tests run the same input with both.
 * The database tests at the end cover finding a payment mode by its typed number and reading back
 * the lines stored for a sale.
 */
#include "pos/payment/payment_line_check.h"
#include "pos/payment/payment_lines.h"
#include "pos/payment/stored_payment_lines.h"
#include "pos/pos_database_test.h"
#include "support/builders/payment_mode.h"

namespace {

using core::Decimal;
using pos::PaymentLine;
using pos::PaymentLines;
using pos::PaymentLinesOptions;

// The struct is filled by position, and its order differs from these parameters: amount and mode
// type come last, after number and cheque date.
PaymentLine paymentLine(const char* modeId, const char* description, int modeType, Decimal amount,
                        const char* number = "", const char* chequeDate = "")
{
    return {modeId, description, number, chequeDate, amount, modeType};
}

TEST(PaymentLines, TotalsCountCashLinesApart)
{
    PaymentLines lines;
    lines.append(paymentLine("1", "Cash", 0, Decimal(1000)));
    // Units are ten-thousandths, so 2505000 is 250.50. The total is 1000 + 250.50 - 50 = 1200.50,
    // and cash alone is 1000 - 50 = 950.
    lines.append(paymentLine("2", "Visa", 1, Decimal::fromUnits(2505000), "A77"));
    lines.append(paymentLine("1", "Cash", 0, Decimal(-50)));
    EXPECT_EQ(lines.totals().total, Decimal::fromUnits(12005000));
    EXPECT_EQ(lines.totals().cashReceivable, Decimal(950));
    EXPECT_EQ(pos::cashBalance(Decimal(1000), "1200"), Decimal(-200));
    // Text that is no number counts as nothing received, so the whole 1000 stays open.
    EXPECT_EQ(pos::cashBalance(Decimal(1000), "abc"), Decimal(1000));
}

TEST(PaymentLines, TheDialogDeletesEveryLineTheReceiptOne)
{
    for (const bool dialog : {true, false}) {
        PaymentLines lines(dialog ? PaymentLinesOptions::saleDialog() : PaymentLinesOptions::receiptGrid());
        for (int i = 0; i < 3; ++i)
            lines.append(paymentLine("1", "Cash", 0, Decimal(i + 1)));
        // The lines hold 1, 2 and 3. The receipt grid loses only the middle one and keeps 1 + 3 =
        // 4, while the dialog is emptied.
        lines.remove(1);
        EXPECT_EQ(lines.size(), dialog ? 0 : 2);
        EXPECT_EQ(lines.totals().total, Decimal(dialog ? 0 : 4));
    }
}

TEST(PaymentLines, ModeTypesShowAsNamesInTheDialogOnly)
{
    const PaymentLines dialog(PaymentLinesOptions::saleDialog());
    const PaymentLines receipt(PaymentLinesOptions::receiptGrid());
    EXPECT_EQ(dialog.modeTypeText(0), "Cash");
    EXPECT_EQ(dialog.modeTypeText(1), "Credit Card");
    EXPECT_EQ(dialog.modeTypeText(2), "Cheque");
    // A type without a name falls back to its number, as with the -1 of a mode that wasn't found.
    EXPECT_EQ(dialog.modeTypeText(-1), "-1");
    EXPECT_EQ(receipt.modeTypeText(2), "2");
}

TEST(PaymentLines, ModeAndAmountColumnsTakeOnlyNumberKeys)
{
    // Column 0 is the mode and column 4 the amount. Character 8 is the backspace, which has to
    // pass or typing errors couldn't be corrected.
    for (const int column : {0, 4}) {
        for (const QChar key : {QChar('7'), QChar('-'), QChar('.'), QChar(8)})
            EXPECT_TRUE(PaymentLines::acceptsKey(column, key)) << column;
        for (const QChar key : {QChar('a'), QChar(','), QChar(' ')})
            EXPECT_FALSE(PaymentLines::acceptsKey(column, key)) << column;
    }
    EXPECT_TRUE(PaymentLines::acceptsKey(2, QChar('a')));
    EXPECT_TRUE(PaymentLines::acceptsKey(3, QChar('/')));
}

TEST(PaymentLineCheck, TheFirstFailingCheckIsTold)
{
    const QDate receiptDate(2026, 3, 10);
    // Row order follows no rule, but the pairs matter. Post-dated cash and a card without a number
    // pass in the dialog and are refused in the receipt grid. A cheque dated on the document's own
    // day passes, one dated a day earlier doesn't. Negative amounts are allowed, only zero is not.
    // 31/02/2026 has the right form but is no date, and a mask holding just slashes counts as no
    // date.
    const struct {
        PaymentLine line;
        bool postDated;
        bool receipt;
        const char* message;
        const char* title;
    } cases[] = {
        {paymentLine("9", "", -1, Decimal(5)), false, false, "Payment Mode can't be blank.", "Payment Receipt"},
        {paymentLine("3", "Cheque", 2, Decimal(5), "C1", ""), true, false,
         "Date must be entered when Post dated cheque selected.", "Payment Receipt"},
        {paymentLine("3", "Cheque", 2, Decimal(5), "C1", "31/02/2026"), true, true,
         "Date must be entered when Post dated cheque selected.", "Payment Receipt"},
        {paymentLine("1", "Cash", 0, Decimal(0)), false, false, "Invalid amount entered.", "Payment Receipt"},
        {paymentLine("1", "Cash", 0, Decimal(-5)), false, false, "", ""},
        {paymentLine("1", "Cash", 0, Decimal(5), "", "10/03/2026"), true, false, "", ""},
        {paymentLine("1", "Cash", 0, Decimal(5), "", "10/03/2026"), true, true,
         "Invalid MOP. Only cheques can be accepted.", "Payment Receipt"},
        {paymentLine("3", "Cheque", 2, Decimal(5), "C1", "09/03/2026"), true, true,
         "Cheque date must be greater than or equal to document date.", "Payment Receipt"},
        {paymentLine("3", "Cheque", 2, Decimal(5), "C1", "10/03/2026"), true, true, "", ""},
        {paymentLine("2", "Visa", 1, Decimal(5)), false, true, "Cheque/approval number must be entered.",
         "Payment Receipt"},
        {paymentLine("2", "Visa", 1, Decimal(5)), false, false, "", ""},
        {paymentLine("1", "Cash", 0, Decimal(5), "", "31/02/2026"), false, true, "Invalid post dated cheque date.",
         "Receipts"},
        {paymentLine("1", "Cash", 0, Decimal(0), "", "  /  /    "), false, true, "Invalid amount entered.",
         "Payment Receipt"},
    };
    for (const auto& c : cases) {
        const auto options = c.receipt ? PaymentLinesOptions::receiptGrid() : PaymentLinesOptions::saleDialog();
        // The last value is the caller's own title. It is expected only with the invalid cheque
        // date message; the other refusals use "Payment Receipt".
        const auto refusal = pos::paymentLineRefusal(c.line, {c.postDated, receiptDate, "Receipts"}, options);
        const std::string label = (c.line.modeDescription + "/" + c.line.chequeDate).toStdString();
        EXPECT_EQ(refusal ? refusal->message : QString(), c.message) << label;
        EXPECT_EQ(refusal ? refusal->title : QString(), c.title) << label;
        // Only an unreadable date on a line that isn't post-dated asks the caller to clear the
        // date field.
        EXPECT_EQ(refusal && refusal->clearChequeDate, QString(c.message) == "Invalid post dated cheque date.");
    }
}

// Gives location 2 one mode of each type, so the lookups and the stored lines have cash, card and
// cheque to find.
class StoredPaymentLinesTest : public PosDatabaseTest {
protected:
    void SetUp() override
    {
        PosDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto& [id, descp, type] : {std::tuple{1, "Cash", 0}, {2, "Visa", 1}, {3, "Cheque", 2}})
            testsupport::addPaymentMode(connection(), 2, id, descp, type);
    }
    // An empty number or an invalid date is stored as NULL, so the tests can see that both load as
    // empty text.
    void insertReceiptLine(int recId, int payModeId, const QString& number, const QDate& chequeDate, Decimal amount)
    {
        run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Descp, PDCDate, Amount) VALUES (2, ?, ?, ?, ?, ?)",
            {recId, payModeId, number.isEmpty() ? db::Value() : db::Value(number),
             chequeDate.isValid() ? db::Value(chequeDate) : db::Value(), amount});
    }
};

TEST_P(StoredPaymentLinesTest, TheTypedModeNumberFindsTheLocationsMode)
{
    // Only the leading digits count, so 3x finds mode 3. An unknown number clears the description
    // and sets type -1, while a blank one clears the description but leaves the type as it was.
    PaymentLine line = paymentLine("3x", "", 0, Decimal(5));
    pos::lookUpPaymentMode(connection(), 2, line);
    EXPECT_EQ(line.modeDescription, "Cheque");
    EXPECT_EQ(line.modeType, 2);
    line.modeId = "9";
    pos::lookUpPaymentMode(connection(), 2, line);
    EXPECT_EQ(line.modeDescription, "");
    EXPECT_EQ(line.modeType, -1);
    line = paymentLine("", "Visa", 1, Decimal(5));
    pos::lookUpPaymentMode(connection(), 2, line);
    EXPECT_EQ(line.modeDescription, "");
    EXPECT_EQ(line.modeType, 1);
}

TEST_P(StoredPaymentLinesTest, ASalesLinesComeFromItsFirstReceiptOnly)
{
    // Sale 30 has two receipts, and only the lines of the lower number, 7, may load. Receipt 6 is
    // lower still but belongs to sale 31.
    for (const int recId : {7, 8})
        run("INSERT INTO PSPYRECH (RecID, LocID, DocNo) VALUES (?, 2, 30)", {recId});
    run("INSERT INTO PSPYRECH (RecID, LocID, DocNo) VALUES (6, 2, 31)");
    insertReceiptLine(7, 1, "", {}, Decimal(100));
    insertReceiptLine(7, 3, "C-55", QDate(2026, 4, 1), Decimal::fromUnits(2505000));
    insertReceiptLine(7, 4, "", {}, Decimal(1));  // a mode the location no longer has
    insertReceiptLine(7, 2, "A1", {}, Decimal(-3));
    insertReceiptLine(8, 1, "", {}, Decimal(9));
    insertReceiptLine(6, 1, "", {}, Decimal(9));
    const PaymentLines lines = pos::salePaymentLines(connection(), 2, 30);
    // Four lines were stored, but mode 4 doesn't exist in location 2, so its line is left out of
    // both the list and the total: 100 + 250.50 - 3 = 347.50.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0).modeId, "1");
    EXPECT_EQ(lines.at(0).modeDescription, "Cash");
    EXPECT_EQ(lines.at(0).number, "");
    EXPECT_EQ(lines.at(0).chequeDate, "");
    EXPECT_EQ(lines.at(1).number, "C-55");
    // Dates come back as day/month/year text, the form that the line check reads.
    EXPECT_EQ(lines.at(1).chequeDate, "01/04/2026");
    EXPECT_EQ(lines.at(1).modeType, 2);
    // The card line comes after the cheque line, as inserted, so the lines aren't sorted by mode
    // number.
    EXPECT_EQ(lines.at(2).amount, Decimal(-3));
    EXPECT_EQ(lines.totals().total, Decimal::fromUnits(3475000));
    EXPECT_TRUE(pos::salePaymentLines(connection(), 2, 99).empty());
}

// Runs the TEST_P cases of this fixture; the plain TEST cases above need no database and run
// without it.
KESTRIX_BOTH_BACKENDS(StoredPaymentLinesTest);

}  // namespace
