/*
 * Sorts key text into Empty, Ready or Refused. Callers must go by the state, since number is 0 for
 * text keys too.
 */
#include "widgets/setup_key.h"

#include "core/code_mask.h"
#include "core/leading_number.h"

#include <limits>

namespace widgets {

SetupKey numericKey(const QString& text)
{
    const std::optional<core::Decimal> number = core::Decimal::leadingInRange(text);
    const std::int64_t whole = number ? number->truncated() : 0;
    // A remainder by kScale means a fraction, so "1.5" is refused. The refused text is kept as
    // typed.
    if (!number || number->units() % core::Decimal::kScale != 0 || whole > std::numeric_limits<std::int32_t>::max()
        || whole < std::numeric_limits<std::int32_t>::min())
        return {SetupKey::State::Refused, text, 0};
    // "0" comes back with empty text, while "007" goes on to give the text "7".
    if (whole == 0)
        return {};
    return {SetupKey::State::Ready, QString::number(whole), whole};
}

SetupKey textKey(const QString& text)
{
    if (text.isEmpty())
        return {};
    return {SetupKey::State::Ready, text, 0};
}

SetupKey itemCodeKey(const QString& maskedText)
{
    if (core::itemCodeMask().isEmpty(maskedText))
        return {};
    return {SetupKey::State::Ready, maskedText, 0};
}

}  // namespace widgets
