#pragma once

#include <QString>

#include <cstdint>

namespace widgets {

// What the key guard of a setup screen makes of the key box's text.
// Empty: nothing to look up or save, the screen changes nothing.
// Refused: a key the table cannot hold ("1.5"), which the screen refuses.
struct SetupKey {
    enum class State { Empty, Ready, Refused };

    State state = State::Empty;
    QString text;             // as written back into the box and bound for a text key
    std::int64_t number = 0;  // a numeric key

    bool ready() const { return state == State::Ready; }
};

// A numeric key: the number the text begins with, blanks skipped anywhere
// ("007" 7, "1 2" 12, "12ab" 12). No digit or 0 is Empty; a fraction or a
// number past the 32-bit range is Refused.
SetupKey numericKey(const QString& text);
// A text key: Empty when the box is.
SetupKey textKey(const QString& text);
// A masked item code: Empty while the box shows the empty mask; a code of
// which only some digits are typed is a key as it stands.
SetupKey itemCodeKey(const QString& maskedText);

}  // namespace widgets
