/*
 * Converts a version between its text and its three numbers.
 */
#include "shell/transfer/components/version_number.h"

#include "core/leading_number.h"

#include <QStringList>

namespace shell::transfer {

QString VersionNumber::text() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

// "2.5" gives 2, 5 and 0, which text() writes as "2.5.0"; parts after the third are ignored.
VersionNumber VersionNumber::parse(const QString& text)
{
    const QStringList parts = text.split(u'.');
    const auto part = [&](int index) { return index < parts.size() ? int(core::leadingNumber(parts[index])) : 0; };
    return {part(0), part(1), part(2)};
}

}  // namespace shell::transfer
