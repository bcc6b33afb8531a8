/*
 * Decides whether an order or one of its lines may be kept, and answers with a refusal to show
 * instead of throwing. The screen calls checkOrder before it saves, and refuseBadOrder calls it
 * again and turns the refusal into an exception. Failed reads are not caught here, so callers must
 * expect them.
 */
#include "pos/orders/order_checks.h"

#include "platform/db/query.h"
#include "pos/orders/order_document.h"

namespace pos {

std::optional<OrderRefusal> checkOrder(db::Connection& connection, const OrderDocument& order, const QString& user)
{
    const OrderHeader& header = order.header;
    if (header.typeId.isEmpty())
        return OrderRefusal{"Invalid Input. No transaction type has selected.", platform::MessageIcon::Exclamation, {},
                            OrderField::Type};
    if (header.customerEnabled && header.customerId == 0)
        return OrderRefusal{"Invalid Input. No customer has selected.", platform::MessageIcon::Exclamation, {},
                            OrderField::Customer};
    // The query stands last in the condition, so the database is read just for a hire order with a
    // positive quantity from a user other than ADMIN. The type matches in any case and with blanks
    // around it.
    if (header.typeId.trimmed().toUpper() == "HIRE" && user != "ADMIN" && order.totals.quantity > core::Decimal() &&
        isAlreadyCustomer(connection, header.locId, header.customerId))
        return OrderRefusal{"Customer is already exist and availed installments.", platform::MessageIcon::Critical,
                            "Save"};
    // A quantity of 0.5 counts as empty when the amount is 0, but passes with an amount of 20.
    if (order.totals.quantity.truncated() == 0 && order.totals.amount.isZero())
        return OrderRefusal{"Invalid Operation. Empty document can not be saved."};
    return std::nullopt;
}

bool isAlreadyCustomer(db::Connection& connection, int locId, int customerId)
{
    db::Query query(connection, "SELECT 1 FROM PSSALEH WHERE TypeID = ? AND LocID = ? AND CustID = ?");
    query.exec({QStringLiteral("HIRE"), locId, customerId});
    const bool found = query.next();
    query.readToEnd();
    return found;
}

std::optional<QString> locationName(db::Connection& connection, int locId)
{
    db::Query query(connection, "SELECT LocName FROM ICLOC WHERE LocID = ?");
    query.exec({locId});
    // Stays empty without a row, which lets callers tell an unknown location from one with a blank
    // name.
    std::optional<QString> name;
    if (query.next())
        name = query.text("LocName");
    query.readToEnd();
    return name;
}

std::optional<QString> checkLine(const SaleLine& line, bool serialRequired)
{
    if (line.description.isEmpty())
        return QStringLiteral("Invalid Input. Item Code code can not be blank.");
    if (line.unit.isEmpty())
        return QStringLiteral("Invalid Input. Unit can not be blank.");
    if (line.rate.isNegative())
        return QStringLiteral("Invalid Input. Rate can not be less than zero.");
    if (line.serialNo.isEmpty() && serialRequired)
        return QStringLiteral("Invalid Input. Serial No. does not exist.");
    return std::nullopt;
}

}  // namespace pos
