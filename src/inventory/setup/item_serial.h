#pragma once

#include <QString>

#include <optional>

namespace inventory {

// The serial after the highest of a family: "0001" when there is none,
// then "0002" ... "9999", "0000"; nullopt when the highest is no number.
std::optional<QString> serialAfter(const std::optional<QString>& highest);

// The serial one up or down from the one in the box (empty counts as 0;
// after "9999" comes "0000"); nullopt when going down from 1 or less.
std::optional<QString> steppedSerial(const QString& serial, int step);

// The code the "Generate" button offers: the item code without dashes and
// optional code 4 as three digits ("0101010001" and 5 give "0101010001005").
QString generatedCode(const QString& itemId, const QString& optionFour);

}  // namespace inventory
