/*
 * Drives ProtectedSettings against the temporary files of TempConfig and checks what it stores,
 * what it refuses and how its errors read. An object made without a path reaches protectedFile(),
 * since the fixture's SetUp points the settings there before a test body runs. Calls expected to
 * fail mostly go through errorOf, which turns a core::Error into text that can be compared or
 * searched.
 */
#include "settings_temp_config.h"

#include "core/error.h"
#include "platform/protected_settings/protected_settings.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::ProtectedSettings;

const QString storePassword = QStringLiteral("SecurityStorePassword");
// Quotes, the equals sign and the percent sign have a meaning in INI text, so the round trip also
// checks that the value is escaped.
const QString secret = QStringLiteral("s3cr3t=\"pw\"/%");

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Keeps the nine owner, group and other bits. Qt may also report bits for the current user, and
// those would make an exact comparison with ownerOnly fail.
QFileDevice::Permissions modeOf(const QString& path)
{
    return QFile::permissions(path)
           & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
              | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
              | QFileDevice::ExeOther);
}

// Only core::Error is caught; another exception type leaves the helper and fails the test.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const core::Error& error) {
        return error.description();
    }
    return QStringLiteral("(no error)");
}

using ProtectedSettingsTest = TempConfig;

TEST_F(ProtectedSettingsTest, MissingOrEmptyValueIsAnErrorNamingTheSetting)
{
    const QString expected = QStringLiteral("The protected setting \"SecurityStorePassword\" is not set.");
    const ProtectedSettings settings;
    EXPECT_FALSE(settings.contains(storePassword));
    EXPECT_EQ(errorOf([&] { settings.read(storePassword); }), expected) << "no file";

    settings.write(QStringLiteral("TemplatePassword"), secret);
    EXPECT_EQ(errorOf([&] { settings.read(storePassword); }), expected) << "file without the setting";

    // An empty stored value counts as not set: contains gives false and read throws the same
    // message as for a missing one.
    settings.write(storePassword, QString());
    EXPECT_FALSE(settings.contains(storePassword));
    EXPECT_EQ(errorOf([&] { settings.read(storePassword); }), expected) << "empty value";
}

TEST_F(ProtectedSettingsTest, WrittenValueReadsBackFromAFileOnlyItsOwnerMayRead)
{
    ProtectedSettings().write(storePassword, secret);
    ProtectedSettings().write(QStringLiteral("ZipPswd"), QStringLiteral("zip"));

    const ProtectedSettings settings;
    EXPECT_TRUE(settings.contains(storePassword));
    EXPECT_EQ(settings.read(storePassword), secret);
    EXPECT_EQ(settings.read(QStringLiteral("ZipPswd")), QStringLiteral("zip"));
    EXPECT_EQ(modeOf(protectedFile()), ownerOnly);
}

TEST_F(ProtectedSettingsTest, WritingTightensAnOpenFile)
{
    ProtectedSettings().write(storePassword, secret);
    ASSERT_TRUE(QFile::setPermissions(protectedFile(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther
                                                           | QFileDevice::WriteGroup));
    // Writing a different setting has to bring the mode back to owner only and still keep the
    // first secret.
    ProtectedSettings().write(QStringLiteral("ZipPswd"), QStringLiteral("zip"));

    EXPECT_EQ(modeOf(protectedFile()), ownerOnly);
    EXPECT_EQ(ProtectedSettings().read(storePassword), secret);
}

TEST_F(ProtectedSettingsTest, RefusesAFileOthersMayRead)
{
    ProtectedSettings().write(storePassword, secret);
    ASSERT_TRUE(QFile::setPermissions(protectedFile(), ownerOnly | QFileDevice::ReadOther));

    const ProtectedSettings settings;
    const QString error = errorOf([&] { settings.read(storePassword); });
    EXPECT_TRUE(error.contains(protectedFile())) << error.toStdString();
    EXPECT_FALSE(error.contains(secret)) << error.toStdString();
    // contains throws here instead of giving false, so a refused file can't be mistaken for a
    // setting that is not set.
    EXPECT_THROW(settings.contains(storePassword), core::Error);
}

TEST_F(ProtectedSettingsTest, UnwritableFileIsAnErrorNamingTheFile)
{
    // A plain file stands where a folder is needed, so nothing can be created below it.
    QFile plain(path(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString file = path(QStringLiteral("plain/protected.ini"));

    const QString error = errorOf([&] { ProtectedSettings(file).write(storePassword, secret); });
    EXPECT_TRUE(error.contains(file)) << error.toStdString();
    EXPECT_FALSE(error.contains(secret)) << error.toStdString();
}

}  // namespace
