#pragma once

#include "platform/prompts/message_options.h"

#include <QString>

namespace database {

// A refusal that sends the focus nowhere in particular.
enum class NoField { None };

// Why a store or a screen's check refuses what it was given, as the user is
// told: the message with its icon (`kIcon` when the refusal names none) and
// title, and the field of the refused input that takes the focus (`Field`,
// the screen's own list of its boxes).
template <class Field = NoField, platform::MessageIcon kIcon = platform::MessageIcon::Exclamation>
struct Refusal {
    QString message;
    platform::MessageIcon icon = kIcon;
    QString title{};  // empty: the host window's caption
    Field field{};

    bool operator==(const Refusal&) const = default;
};

}  // namespace database
