/*
 * Returns the macro KESTRIX_VERSION, which the build must define as a string literal.
 */
#include "shell/suite_version.h"

namespace shell {

QString suiteVersion()
{
    return QStringLiteral(KESTRIX_VERSION);
}

}  // namespace shell
