#pragma once

#include "database/refusal.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace pos {

class OrderDocument;
struct SaleLine;

// The box a refused order sends the user to.
enum class OrderField { None, Type, Customer };

// Why an order may not be saved, and where the user is sent.
using OrderRefusal = database::Refusal<OrderField>;

// The checks before a save, in order; the first that fails.
std::optional<OrderRefusal> checkOrder(db::Connection& connection, const OrderDocument& order, const QString& user);

// Whether the customer already has a hire sale at the location.
bool isAlreadyCustomer(db::Connection& connection, int locId, int customerId);

// The location's name; nothing when there is no such location.
std::optional<QString> locationName(db::Connection& connection, int locId);

// The message refusing a line, if any.
std::optional<QString> checkLine(const SaleLine& line, bool serialRequired);

}  // namespace pos
