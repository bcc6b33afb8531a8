/*
 * Converts between the stored texts and ShellOptions. Reading brings numbers into their allowed
 * range, while writing stores the fields largely as they stand; each value is a separate registry
 * access with its own error box.
 */
#include "shell/shell_options.h"

#include "shell/shell_config.h"

#include <cmath>

namespace shell {

namespace {

// The leading number of the value as a whole number, or `outside` when it
// is not one of 0 .. highest.
int choice(const QString& name, int highest, int outside)
{
    // Rounds to the nearest whole number before the range check, so "1.6" counts as 2. Empty text
    // gives 0, which is in range and therefore not `outside`.
    const long number = std::lround(leadingNumber(readConfig(name)));
    return number >= 0 && number <= highest ? int(number) : outside;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

ShellOptions ShellOptions::read()
{
    ShellOptions options;
    options.salePrinter = readConfig(QStringLiteral("SalePrinter"));
    // A stored "7" or "-1" becomes -1, no alignment.
    options.pictureAlignment = choice(QStringLiteral("IconPicAlignment"), 5, -1);
    // The text must be exactly "1"; "1.0" counts as off.
    options.groupTree = readConfig(QStringLiteral("ReportsGroupTree")) == QLatin1String("1");
    options.showCopies = readConfig(QStringLiteral("ReportsShowCopies")) == QLatin1String("1");
    options.slipPrinter = choice(QStringLiteral("SlipPrinter"), 2, 0);
    // Compared as a number, so "1.0" counts as on here.
    options.printOnSave = leadingNumber(readConfig(QStringLiteral("PrintOnSave"))) == 1.0;
    options.printDestination = choice(QStringLiteral("PrintDestination"), 1, 0);
    options.menuStyle = choice(QStringLiteral("MenuStyle"), 1, -1);
    options.showCodes = readConfig(QStringLiteral("ShowTCode")) == QLatin1String("1");
    return options;
}

void ShellOptions::write() const
{
    writeConfig(QStringLiteral("SlipPrinter"), QString::number(slipPrinter));
    writeConfig(QStringLiteral("SalePrinter"), salePrinter);
    writeConfig(QStringLiteral("ReportsGroupTree"), flag(groupTree));
    writeConfig(QStringLiteral("ReportsShowCopies"), flag(showCopies));
    writeConfig(QStringLiteral("IconPicAlignment"), QString::number(pictureAlignment));
    // Any style but 0, -1 included, is stored as "1".
    writeConfig(QStringLiteral("MenuStyle"), menuStyle == 0 ? QStringLiteral("0") : QStringLiteral("1"));
    writeConfig(QStringLiteral("PrintOnSave"), flag(printOnSave));
    writeConfig(QStringLiteral("PrintDestination"), QString::number(printDestination));
    writeConfig(QStringLiteral("ShowTCode"), flag(showCodes));
}

}  // namespace shell
