#pragma once

#include <QString>

#include <compare>

namespace shell::transfer {

// A component's version, compared part by part: 1.10 is older than 2.0.
struct VersionNumber {
    int major = 0;
    int minor = 0;
    int revision = 0;

    auto operator<=>(const VersionNumber&) const = default;
    // "major.minor.revision"
    QString text() const;
    // The leading numbers of "1.2.3" (missing parts 0).
    static VersionNumber parse(const QString& text);
};

}  // namespace shell::transfer
