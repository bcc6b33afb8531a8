/*
 * Checks how Security::init() turns the machine settings into the connection string of the
 * security store. SharedData names the folder of Orgs.Dat; when it is empty, init() writes
 * defaults for it and for Reports. The failure tests point KESTRIX_MACHINE_CONFIG at a path that
 * cannot serve as a settings file and look at the message box and at the state left in the object.
 * SecurityTestEnvironment supplies the settings, so it is created before init() runs.
 */
#include "security_test_environment.h"

#include "platform/db/connection_string.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "security/security.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using platform::ScopedPrompts;
using platform::ScriptedPrompts;
using security_test::SecurityTestEnvironment;

namespace {

// The library lies in lib/ beside bin/, so its parent is the build folder.
QString expectedParentFolder()
{
    // For a program in /b/bin this gives "/b/", with the closing slash the callers append to.
    QDir parent(QCoreApplication::applicationDirPath());
    parent.cdUp();
    return parent.absolutePath() + u'/';
}

}  // namespace

TEST(SecurityInit, SharedDataPresentLeavesReportsAlone)
{
    SecurityTestEnvironment environment;
    ScopedPrompts<ScriptedPrompts> prompts;
    security::Security security;
    security.init();
    EXPECT_TRUE(security.initSucceeded());
    EXPECT_EQ(security.securityConnectionString(),
              db::ConnectionString::sqlite(environment.sharedData() + QStringLiteral("/Orgs.Dat")));
    // Defaults are written together or not at all: with SharedData present, a missing Reports
    // stays missing.
    EXPECT_EQ(environment.machineValue(QStringLiteral("Reports")), QString());
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST(SecurityInit, SharedDataAbsentWritesBothDefaults)
{
    SecurityTestEnvironment environment;
    environment.setMachineValue(QStringLiteral("SharedData"), QString());
    // Reports has a value here to show that it is overwritten when SharedData is absent.
    environment.setMachineValue(QStringLiteral("Reports"), QStringLiteral("/old/reports/"));
    ScopedPrompts<ScriptedPrompts> prompts;
    security::Security security;
    security.init();
    const QString parent = expectedParentFolder();
    EXPECT_TRUE(security.initSucceeded());
    EXPECT_EQ(environment.machineValue(QStringLiteral("SharedData")), parent + QStringLiteral("Database/"));
    EXPECT_EQ(environment.machineValue(QStringLiteral("Reports")),
              QCoreApplication::applicationDirPath() + QStringLiteral("/reports/"));
    EXPECT_EQ(security.securityConnectionString(),
              db::ConnectionString::sqlite(parent + QStringLiteral("Database//Orgs.Dat")));
    // The double slash above is expected: the default ends in a slash and "/Orgs.Dat" is appended
    // as it is.
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST(SecurityInit, SharedDataThatCannotBeWrittenFails)
{
    SecurityTestEnvironment environment;
    // A machine file below a plain file can be read (as empty) but never written.
    const QString blocker = QDir(environment.folder()).filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray saved = qgetenv("KESTRIX_MACHINE_CONFIG");
    qputenv("KESTRIX_MACHINE_CONFIG", (blocker + QStringLiteral("/machine.ini")).toLocal8Bit());
    ScopedPrompts<ScriptedPrompts> prompts;
    security::Security security;
    security.init();
    // Restored before the checks, because a failed ASSERT returns from the test and would leave
    // the variable changed for later ones.
    qputenv("KESTRIX_MACHINE_CONFIG", saved);
    EXPECT_FALSE(security.initSucceeded());
    // This object had no earlier successful init(), so its connection string is still empty.
    EXPECT_EQ(security.securityConnectionString(), QString());
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].text, QStringLiteral("Invalid database configuration registry key."));
    EXPECT_EQ(prompts->calls()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(prompts->calls()[0].icon, platform::MessageIcon::Critical);
}

TEST(SecurityInit, UnreadableMachineSettingsKeepThePreviousState)
{
    SecurityTestEnvironment environment;
    security::Security security;
    // A good init() comes first, so there is a state to keep.
    environment.initialise(security);
    const QString before = security.securityConnectionString();
    const QByteArray saved = qgetenv("KESTRIX_MACHINE_CONFIG");
    qputenv("KESTRIX_MACHINE_CONFIG", environment.folder().toLocal8Bit());  // a folder, not a file
    ScopedPrompts<ScriptedPrompts> prompts;
    security.init();
    qputenv("KESTRIX_MACHINE_CONFIG", saved);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].title, QStringLiteral("Init Error"));
    EXPECT_EQ(prompts->calls()[0].icon, platform::MessageIcon::Critical);
    // A failed read differs from the failed write above: it is reported, but the earlier success
    // and connection string stand.
    EXPECT_TRUE(security.initSucceeded());
    EXPECT_EQ(security.securityConnectionString(), before);
}

TEST(SecurityInit, InitAgainReadsSharedDataAnew)
{
    SecurityTestEnvironment environment;
    security::Security security;
    environment.initialise(security);
    const QString first = security.securityConnectionString();
    // The folder has no closing slash, so this time the joined path has a single one.
    environment.setMachineValue(QStringLiteral("SharedData"), QStringLiteral("/srv/shared"));
    security.init();
    EXPECT_NE(security.securityConnectionString(), first);
    EXPECT_EQ(security.securityConnectionString(),
              db::ConnectionString::sqlite(QStringLiteral("/srv/shared/Orgs.Dat")));
}
