#pragma once

#include <QString>

namespace shell {

// The title of message boxes that name none of their own.
inline QString programTitle()
{
    return QStringLiteral("Kestrix");
}

}  // namespace shell
