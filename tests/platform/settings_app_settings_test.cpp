/*
 * Checks that AppSettings keeps text under three names, the last being a key within a section, and
 * gives it back whatever characters those names hold. Objects made without a path work on the user
 * file that TempConfig sets up. RegistryValue uses the same file for CurrentUser, so the last test
 * can look for clashes between the two.
 */
#include "settings_temp_config.h"

#include "platform/settings/app_settings.h"
#include "platform/settings/registry_value.h"

#include <gtest/gtest.h>

namespace {

using platform::AppSettings;
using platform::RegistryValue;

const QString finder = QStringLiteral("Finder");
// A lookup names its section by its whole data source.
const QString lookupSection = QStringLiteral(
    "SELECT A.AccCode, A.[Desc] AS \"Account / Title\", 'C:\\Data\\x=1,2' AS Path\n"
    "FROM GLAMF A\r\n\tWHERE A.Desc LIKE '%2F%' AND A.Kind = 'a/b' -- 50% ünï 名");

using AppSettingsTest = TempConfig;

TEST_F(AppSettingsTest, AnySectionAndKeyTextRoundTrips)
{
    // QSettings takes a slash as a group separator, and quotes, commas and equals signs have a
    // meaning in INI text, so this key comes back whole only if such characters are encoded.
    const QString key = QStringLiteral("Col/1\\Width = \"x\", y");
    AppSettings().save(finder, lookupSection, key, QStringLiteral("1440"));
    AppSettings().save(finder, lookupSection, QStringLiteral("Top"), QStringLiteral("120"));

    const AppSettings settings;
    EXPECT_EQ(settings.get(finder, lookupSection, key), QStringLiteral("1440"));
    EXPECT_EQ(settings.get(finder, lookupSection, QStringLiteral("Top")), QStringLiteral("120"));
    // Near relatives of the names are other sections and keys.
    EXPECT_EQ(settings.get(finder, QString(lookupSection).replace(u'/', u'\\'), key), QString());
    // %2F is the percent-encoded slash. The lookup has to miss, or a name with a literal %2F would
    // share an entry with the name that has a real slash.
    EXPECT_EQ(settings.get(finder, lookupSection, QStringLiteral("Col%2F1\\Width = \"x\", y")), QString());
}

TEST_F(AppSettingsTest, MissingKeyGivesTheDefaultAndAStoredEmptyTextDoesNot)
{
    const AppSettings settings;
    EXPECT_EQ(settings.get(QStringLiteral("QvCOM"), QStringLiteral("Setting"), QStringLiteral("Zoom"),
                           QStringLiteral("100")),
              QStringLiteral("100"));
    // An empty text is now stored under the key, so get returns it and no longer falls back to
    // 100. The default stands in for a missing key only.
    settings.save(QStringLiteral("QvCOM"), QStringLiteral("Setting"), QStringLiteral("Zoom"), QString());
    EXPECT_EQ(settings.get(QStringLiteral("QvCOM"), QStringLiteral("Setting"), QStringLiteral("Zoom"),
                           QStringLiteral("100")),
              QString());
}

TEST_F(AppSettingsTest, NamesMatchIgnoringCase)
{
    const AppSettings settings;
    settings.save(QStringLiteral("QvCOM"), QStringLiteral("Setting"), QStringLiteral("Zoom"), QStringLiteral("75"));
    EXPECT_EQ(settings.get(QStringLiteral("qvcom"), QStringLiteral("SETTING"), QStringLiteral("zoom")),
              QStringLiteral("75"));
}

TEST_F(AppSettingsTest, DeleteSectionRemovesOnlyThatSection)
{
    const AppSettings settings;
    const QString otherSection = QStringLiteral("SELECT * FROM ICITEM");
    settings.save(finder, lookupSection, QStringLiteral("Top"), QStringLiteral("1"));
    settings.save(finder, lookupSection, QStringLiteral("Left"), QStringLiteral("2"));
    settings.save(finder, otherSection, QStringLiteral("Top"), QStringLiteral("3"));
    // The same section name under another first name; the deletion below must leave it at 4.
    settings.save(QStringLiteral("QvCOM"), lookupSection, QStringLiteral("Top"), QStringLiteral("4"));

    settings.deleteSection(finder, lookupSection);
    // Deleting a section that was never saved must pass quietly, as an exception would fail the
    // test.
    settings.deleteSection(finder, QStringLiteral("never saved"));

    // The default tells a removed key from one that was merely emptied, which would read back as
    // empty text.
    EXPECT_EQ(settings.get(finder, lookupSection, QStringLiteral("Top"), QStringLiteral("gone")),
              QStringLiteral("gone"));
    EXPECT_EQ(settings.get(finder, lookupSection, QStringLiteral("Left"), QStringLiteral("gone")),
              QStringLiteral("gone"));
    EXPECT_EQ(settings.get(finder, otherSection, QStringLiteral("Top")), QStringLiteral("3"));
    EXPECT_EQ(settings.get(QStringLiteral("QvCOM"), lookupSection, QStringLiteral("Top")), QStringLiteral("4"));
}

TEST_F(AppSettingsTest, SharesTheUserFileWithoutMeetingRegistryKeys)
{
    const AppSettings settings;
    settings.save(finder, QStringLiteral("Setting"), QStringLiteral("Zoom"), QStringLiteral("store"));
    // The first path repeats the first name used by the save above, and the value name repeats its
    // section, so a shared naming scheme would collide. Each path must read empty first, then take
    // its own text.
    for (const QString& keyPath : {finder, QStringLiteral("Applications"), QStringLiteral("%Applications")}) {
        RegistryValue value;
        value.setRoot(RegistryValue::CurrentUser);
        value.setKeyPath(keyPath);
        value.setValueName(QStringLiteral("Setting"));
        EXPECT_EQ(value.value(), QString()) << keyPath.toStdString();
        value.setValue(keyPath);
        value.save();
        EXPECT_EQ(value.value(), keyPath);
    }
    EXPECT_EQ(settings.get(finder, QStringLiteral("Setting"), QStringLiteral("Zoom")), QStringLiteral("store"));
    // Naming userFile() outright finds the same entry, which shows that the default object writes
    // to that file.
    EXPECT_EQ(AppSettings(userFile()).get(finder, QStringLiteral("Setting"), QStringLiteral("Zoom")),
              QStringLiteral("store"));
}

}  // namespace
