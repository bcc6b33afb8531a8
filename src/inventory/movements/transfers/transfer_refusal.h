#pragma once

#include "database/refusal.h"

namespace inventory::transfers {

// The box a refused transfer sends the focus to.
enum class TransferField { None, FromLocation, ToLocation, Lines };

// Why a transfer may not be loaded, saved or deleted, as the user is told.
using TransferRefusal = database::Refusal<TransferField>;

}  // namespace inventory::transfers
