#pragma once

#include <QString>

namespace gl {

// The upper account of a range from a partly typed lower code: the typed
// digits followed by nines, "12-___-____" 12-999-9999, "" 99-999-9999. A
// stripped text longer than nine characters comes back as it is.
QString padAccountRange(const QString& code);

}  // namespace gl
