#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace inventory::receipts {

// Why a document may not be saved, as the user is told.
struct ReceiptRefusal {
    enum class Icon { Information, Exclamation, Critical };
    QString message;
    Icon icon = Icon::Exclamation;
    QString title{};  // empty: the host window's caption
    // The vendor box takes the focus (an empty supplier).
    bool focusVendor = false;
    // The line refused (a return's stock), where the grid goes.
    std::optional<std::size_t> line{};

    bool operator==(const ReceiptRefusal&) const = default;
};

}  // namespace inventory::receipts
