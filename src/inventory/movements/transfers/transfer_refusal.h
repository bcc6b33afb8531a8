#pragma once

#include <QString>

namespace inventory::transfers {

// Why a transfer may not be loaded, saved or deleted, as the user is told,
// and the field that keeps the focus.
struct TransferRefusal {
    enum class Icon { Information, Exclamation, Critical };
    enum class Field { None, FromLocation, ToLocation, Lines };
    QString message;
    Icon icon = Icon::Exclamation;
    Field field = Field::None;
    QString title{};  // empty: the host window's caption

    bool operator==(const TransferRefusal&) const = default;
};

}  // namespace inventory::transfers
