/*
 * Checks the batch write of SettingsFile, which stores several keys of one group in a single call,
 * alongside its single-key write and read. Lookups go through text(), which makes a new
 * SettingsFile for each call, so they see what is in the file and not what the writing object
 * holds. Where spelling or untouched content matters, the tests read the raw bytes.
 */
#include "settings_temp_config.h"

#include "core/error.h"
#include "platform/settings/settings_file.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using platform::SettingsFile;

const QStringList lookupGroups = {QStringLiteral("Finder"), QStringLiteral("SELECT * FROM ICITEM")};

class SettingsFileBatchTest : public TempConfig {
protected:
    QString text(const QStringList& groups, const QString& key) const
    {
        // read gives no value for an absent key, and the fallback text keeps that apart from a key
        // stored with empty text, such as Left below.
        return SettingsFile(userFile()).read(groups, key).value_or(QStringLiteral("missing"));
    }
};

TEST_F(SettingsFileBatchTest, StoresEveryKeyAndKeepsTheOnesItDidNotName)
{
    const SettingsFile file(userFile());
    file.write(lookupGroups, QStringLiteral("Kept"), QStringLiteral("1"));
    // The same key in a neighbouring group: the batch sets Top to 120 in lookupGroups, and this
    // one must stay 7.
    file.write({QStringLiteral("Finder"), QStringLiteral("Other")}, QStringLiteral("Top"), QStringLiteral("7"));
    // Written by another object after this one was made: the batch reads the
    // file afresh and keeps it.
    SettingsFile(userFile()).write(lookupGroups, QStringLiteral("Between"), QStringLiteral("2"));

    file.write(lookupGroups, {{QStringLiteral("Top"), QStringLiteral("120")},
                              {QStringLiteral("Left"), QStringLiteral("")},
                              {QStringLiteral("Col0"), QStringLiteral("1440")}});

    // The first three rows come from the batch; the others were in the file before it.
    const struct {
        QStringList groups;
        const char* key;
        const char* expected;
    } cases[] = {
        {lookupGroups, "Top", "120"},
        {lookupGroups, "Left", ""},
        {lookupGroups, "Col0", "1440"},
        {lookupGroups, "Kept", "1"},
        {lookupGroups, "Between", "2"},
        {{QStringLiteral("Finder"), QStringLiteral("Other")}, "Top", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(c.groups, QString::fromLatin1(c.key)), QString::fromLatin1(c.expected)) << c.key;
}

TEST_F(SettingsFileBatchTest, MatchesGroupAndKeyNamesIgnoringCaseAndKeepsTheirFirstSpelling)
{
    const SettingsFile file(userFile());
    file.write(lookupGroups, QStringLiteral("WindowState"), QStringLiteral("0"));
    file.write({QStringLiteral("FINDER"), QStringLiteral("select * from icitem")},
               {{QStringLiteral("windowstate"), QStringLiteral("2")}, {QStringLiteral("Col1"), QStringLiteral("900")}});

    EXPECT_EQ(text(lookupGroups, QStringLiteral("WINDOWSTATE")), QStringLiteral("2"));
    EXPECT_EQ(text(lookupGroups, QStringLiteral("col1")), QStringLiteral("900"));
    QFile stored(userFile());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Lookups ignore case and so can't tell which spelling was kept; only the bytes can.
    const QByteArray content = stored.readAll();
    EXPECT_TRUE(content.contains("WindowState=2")) << content.constData();
    EXPECT_FALSE(content.contains("windowstate")) << content.constData();
    EXPECT_FALSE(content.contains("FINDER")) << content.constData();
}

TEST_F(SettingsFileBatchTest, RefusesAnUnnamedKeyAndAnUnreadableFileWritingNothing)
{
    const SettingsFile file(userFile());
    file.write(lookupGroups, QStringLiteral("Top"), QStringLiteral("1"));
    // The valid pair comes before the unnamed one, so a write that stored pairs as it went would
    // leave Top at 2. Reading 1 afterwards shows that the batch is refused as a whole.
    EXPECT_THROW(file.write(lookupGroups, {{QStringLiteral("Top"), QStringLiteral("2")}, {QString(), QStringLiteral("3")}}),
                 core::Error);
    EXPECT_EQ(text(lookupGroups, QStringLiteral("Top")), QStringLiteral("1"));

    const QByteArray malformed = "[Finder\n\x01\x02=\"open\n[]\n";
    {
        // The inner block closes the file, so the buffered bytes are on disk before the next write
        // looks at it.
        QFile spoilt(userFile());
        ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoilt.write(malformed);
    }
    EXPECT_THROW(file.write(lookupGroups, {{QStringLiteral("Top"), QStringLiteral("2")}}), core::Error);
    QFile stored(userFile());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), malformed);
}

}  // namespace
