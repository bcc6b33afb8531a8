#pragma once

#include <QString>

#include <cstdint>

namespace core {

// A box that must hold a whole 32-bit number when the user prints: the
// whole text is a number (blanks around it allowed), rounded half to even
// ("2.5" 2, "3.5" 4). Empty or non-numeric text throws core::Error "Type
// mismatch"; a number past the 32-bit range throws "Overflow".
std::int32_t strictWholeNumber(const QString& text);

}  // namespace core
