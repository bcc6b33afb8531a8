/*
 * Reads and writes single text values under one registry key of the current user, and takes
 * numbers from such texts. A core::Error ends here in a message box, so callers continue without
 * learning of a failure.
 */
#include "shell/shell_config.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "platform/settings/registry_value.h"

#include <QRegularExpression>

namespace shell {

namespace {

platform::RegistryValue configValue(const QString& valueName)
{
    platform::RegistryValue value;
    value.setRoot(platform::RegistryValue::CurrentUser);
    value.setKeyPath(QStringLiteral("SOFTWARE\\Kestrix\\Configuration"));
    value.setValueName(valueName);
    return value;
}

void showFailure(const core::Error& error)
{
    platform::Prompts::message(error.description(), QStringLiteral("Error"), platform::MessageIcon::Critical);
}

}  // namespace

QString readConfig(const QString& valueName)
{
    try {
        return configValue(valueName).value();
    } catch (const core::Error& error) {
        showFailure(error);
        // leadingNumber() turns this empty text into 0.
        return {};
    }
}

void writeConfig(const QString& valueName, const QString& value)
{
    try {
        platform::RegistryValue registry = configValue(valueName);
        registry.setValue(value);
        registry.save();
    } catch (const core::Error& error) {
        showFailure(error);
    }
}

double leadingNumber(const QString& text, bool* ok)
{
    // Takes an optional sign, digits and a decimal point, but no exponent: " -3.5x" gives -3.5,
    // ".5" gives 0.5 and "1e3" gives 1.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (ok)
        *ok = match.hasMatch();
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

}  // namespace shell
