/*
 * Prints the temporary slip of a sale or of a payment receipt. Both entry points go through
 * printWithFailureShown, which asks for the printer first and runs the slip's own function only
 * when there is one. That function reads the stored receipt, stops with a message if it does not
 * fit, and otherwise fills a TemporarySlip whose lines go to the printer. A core::Error raised on
 * the way is shown under the host's caption and does not reach the caller.
 */
#include "pos/slips/slip_writer.h"

#include "common/report_wrapper/read_config_value.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "database/payment_receipt_row.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"
#include "platform/slip_printer/slip_printer.h"
#include "pos/slips/temporary_slip.h"

#include <optional>

namespace pos {

namespace {

using platform::MessageIcon;
using platform::Prompts;

// The printer to write to, or nothing when slips are off or no printer is named.
std::optional<QString> slipPrinterInUse()
{
    // The setting is text and is judged by its leading number. Slips that are switched off end
    // silently, while slips switched on without a printer name are reported, because the user
    // expects paper then.
    if (core::leadingNumber(common::readConfigValue(QStringLiteral("SlipPrinter"))) != 1)
        return std::nullopt;
    const QString printer = common::readConfigValue(QStringLiteral("SalePrinter")).trimmed();
    if (printer.isEmpty()) {
        Prompts::message(QStringLiteral("No printer is installed, select/install printer from options."),
                         QStringLiteral("Print"), MessageIcon::Critical);
        return std::nullopt;
    }
    return printer;
}

// The stored customer of the sale's open receipt, nothing when it is missing.
std::optional<std::int64_t> storedReceiptCustomer(db::Connection& connection, std::int64_t location,
                                                  std::int64_t receiptId)
{
    // Number and location are sought together, so a receipt with the same number at another
    // location does not count.
    db::Query query(connection, QStringLiteral("SELECT CustID FROM PSPYRECH WHERE RecID = ? AND LocID = ?"));
    query.exec({receiptId, location});
    if (!query.next())
        return std::nullopt;
    return query.integer(QStringLiteral("CustID"));
}

void printSaleSlipTo(const QString& printer, db::Connection& connection, const SaleSlipRequest& request)
{
    const std::int64_t location = core::leadingNumber(request.locationText);
    const auto customer = storedReceiptCustomer(connection, location, request.receiptId);
    // The typed customer is compared as a number, not as text. A missing receipt and one of
    // another customer lead to the same message.
    if (!customer || *customer != core::leadingNumber(request.customerIdText)) {
        Prompts::message(QStringLiteral("Document can't be saved. Please retry."), QStringLiteral("Error"),
                         MessageIcon::Critical);
        return;
    }
    // The stored row only confirms the customer. Name, date and amount are printed from the
    // request, unlike the receipt slip, which takes its values from the row.
    TemporarySlip slip;
    slip.locationId = location;
    slip.receiptId = request.receiptId;
    slip.date = request.saleDate;
    slip.customerId = request.customerIdText;
    slip.customerName = request.customerName;
    slip.amount = request.amountReceived;
    platform::printSlip(printer, temporarySlipLines(slip));
}

void printReceiptSlipTo(const QString& printer, db::Connection& connection, std::int64_t location,
                        std::int64_t receiptId, const QString& typeId)
{
    const auto row = database::spPaymentReceipt(connection, location, receiptId, typeId);
    if (!row) {
        Prompts::message(QStringLiteral("Error found while saving payment receipt."), QStringLiteral("Save"),
                         MessageIcon::Critical);
        return;
    }
    // locationId stays unset here, so the slip gets neither the location line nor the blank line
    // at its top.
    TemporarySlip slip;
    slip.receiptId = row->recId;
    slip.date = row->docDate;
    slip.customerId = QString::number(row->custId);
    slip.customerName = row->subAccName.value_or(QString());
    // A name that is not set was turned into empty text above, so both cases print as RETAIL.
    if (slip.customerName.isEmpty())
        slip.customerName = QStringLiteral("RETAIL");
    slip.amount = row->totalAmt;
    platform::printSlip(printer, temporarySlipLines(slip));
}

template <class Print>
void printWithFailureShown(const QString& hostCaption, Print print)
{
    // Finding the printer lies inside the try as well, so a core::Error from reading the settings
    // is also shown. Exceptions of other types pass through to the caller.
    try {
        if (const auto printer = slipPrinterInUse())
            print(*printer);
    } catch (const core::Error& error) {
        Prompts::message(error.description(), hostCaption, MessageIcon::Critical);
    }
}

}  // namespace

void printSaleSlip(db::Connection& connection, const SaleSlipRequest& request, const QString& hostCaption)
{
    // The lambda is called before this function returns, so capturing the arguments by reference
    // is enough.
    printWithFailureShown(hostCaption,
                          [&](const QString& printer) { printSaleSlipTo(printer, connection, request); });
}

void printReceiptSlip(db::Connection& connection, std::int64_t location, std::int64_t receiptId,
                      const QString& typeId, const QString& hostCaption)
{
    printWithFailureShown(hostCaption, [&](const QString& printer) {
        printReceiptSlipTo(printer, connection, location, receiptId, typeId);
    });
}

}  // namespace pos
