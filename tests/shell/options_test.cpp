/*
 * Checks how the options dialog reads the user's settings and writes them back. Each test makes
 * its own settings files, stores values where it needs them, and only then builds the dialog,
 * which takes its state from them. After apply() the raw texts are read back in the order of one
 * name table.
 */
#include "shell_test_environment.h"

#include "shell/options_dialog.h"
#include "shell/shell_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

using shell_test::ShellTestEnvironment;

namespace {

// The order is a contract: the before and after lists below are matched to these names by
// position, and index 4 must stay IconPicAlignment for the signal check.
const char* const values[] = {"SlipPrinter",      "SalePrinter", "ReportsGroupTree", "ReportsShowCopies",
                              "IconPicAlignment", "MenuStyle",   "PrintOnSave",      "PrintDestination",
                              "ShowTCode"};

QStringList stored()
{
    QStringList texts;
    for (const char* name : values)
        texts << ShellTestEnvironment::userValue(QLatin1String(name));
    return texts;
}

TEST(OptionsDialog, FirstUseShowsTheDefaultsAndApplyWritesEveryValue)
{
    ShellTestEnvironment environment;
    shell::OptionsDialog dialog;
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("optStyle0"))->isChecked());
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cboPic"))->currentIndex(), 0);
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("cboPrinters"))->isEnabled());
    dialog.apply();
    // The second text is the printer's name, which stays empty; the other eight are written as
    // "0".
    EXPECT_EQ(stored(), (QStringList{"0", "", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST(OptionsDialog, StoredValuesRoundTripWithTheirOwnRules)
{
    // In the second case "1.0" stands at three places: ReportsGroupTree and ShowTCode write "0",
    // while PrintOnSave reads it as a number and writes "1". In the third, an alignment that is no
    // number becomes 0, not -1.
    const struct {
        QStringList before;
        QStringList after;
    } cases[] = {
        {{"1", "/dev/usb/lp0", "1", "1", "3", "1", "1", "1", "1"},
         {"1", "/dev/usb/lp0", "1", "1", "3", "1", "1", "1", "1"}},
        // greyed slip box kept; an alignment beyond the list gives none; a
        // style that names no option writes the tree; "1.0" ticks only
        // what is read as a number.
        {{"2", "LPT", "1.0", "x", "9", "7", "1.0", "abc", "1.0"},
         {"2", "LPT", "0", "0", "-1", "1", "1", "0", "0"}},
        {{"", "", "", "", "abc", "x", "", "", ""}, {"0", "", "0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const auto& c : cases) {
        // New settings files for each case, so that no value of the case before shows through.
        ShellTestEnvironment environment;
        for (int i = 0; i < c.before.size(); ++i)
            ShellTestEnvironment::setUserValue(QLatin1String(values[i]), c.before[i]);
        shell::OptionsDialog dialog;
        // No case expects -2, so a signal that never came fails the check below.
        int applied = -2;
        QObject::connect(&dialog, &shell::OptionsDialog::alignmentApplied, [&](int alignment) { applied = alignment; });
        dialog.apply();
        EXPECT_EQ(stored(), c.after) << c.before.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(applied, c.after[4].toInt());
    }
}

TEST(OptionsDialog, SlipPrinterBoxEnablesThePrinterChoice)
{
    ShellTestEnvironment environment;
    ShellTestEnvironment::setUserValue(QStringLiteral("SlipPrinter"), QStringLiteral("1"));
    shell::OptionsDialog dialog;
    auto* slip = dialog.findChild<QCheckBox*>(QStringLiteral("chkSlipPrinter"));
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("cboPrinters"));
    EXPECT_TRUE(printers->isEnabled());
    // A click goes through the box's own signals, as the user's would.
    slip->click();
    EXPECT_FALSE(printers->isEnabled());
}

}  // namespace
