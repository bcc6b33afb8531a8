/*
 * Carries a failure's number and description in an exception and builds the message text from
 * them. The overload taking an Error only unpacks it, so both routes give the same wording.
 */
#include "core/error.h"

namespace core {

namespace {

QString kindText(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Form:
        return QStringLiteral("Form");
    case ObjectKind::ClassModule:
        return QStringLiteral("Class Module");
    case ObjectKind::UserControl:
        return QStringLiteral("User Control");
    case ObjectKind::Module:
        return QStringLiteral("Module");
    }
    // Reached only by a value outside the enumerators; the message then has an empty kind.
    return {};
}

}  // namespace

// The base class keeps a UTF-8 copy for what(), while the QString stays available unconverted.
Error::Error(const QString& description, int number)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

QString errorMessage(int number, const QString& description, const QString& procedure,
                     ObjectKind kind, const QString& objectName)
{
    // All five texts go into one arg() call, which substitutes them in a single pass: a "%1"
    // inside a description stays as it is. That overload takes only strings, hence the converted
    // number.
    return QStringLiteral("Error %1 (%2) in procedure %3 of %4 %5")
        .arg(QString::number(number), description, procedure, kindText(kind), objectName);
}

QString errorMessage(const Error& error, const QString& procedure, ObjectKind kind,
                     const QString& objectName)
{
    return errorMessage(error.number(), error.description(), procedure, kind, objectName);
}

}  // namespace core
