#pragma once

#include <QString>

namespace pos {

// What a setup save did: nothing (its key is not given), refused with a
// warning for the user, or written.
struct SaveOutcome {
    enum class Kind { Ignored, Refused, Saved };
    Kind kind = Kind::Ignored;
    QString message;

    static SaveOutcome ignored() { return {}; }
    static SaveOutcome refused(const QString& message) { return {Kind::Refused, message}; }
    static SaveOutcome saved() { return {Kind::Saved, {}}; }
    bool isSaved() const { return kind == Kind::Saved; }
};

}  // namespace pos
