/*
 * Checks RegistryValue, which keeps registry-style values in INI files: LocalMachine goes to the
 * machine file and CurrentUser to the user file. A root, a key path and a value name address a
 * value; setValue only holds text in the object, save puts it in the file and value() reads the
 * file. The helpers valueAt, read and save use a new object for each call, so a check can't pass
 * on state left in an object. Several tests also open the file with plain QSettings or as bytes to
 * see the stored form, and the last one breaks the user file in different ways.
 */
#include "settings_temp_config.h"

#include "core/error.h"
#include "platform/settings/registry_value.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using platform::RegistryValue;

const QString configurationKey = QStringLiteral("SOFTWARE\\Kestrix\\Configuration");

// Sets the address but assigns no text, so a caller that wants to store something calls setValue
// before save.
RegistryValue valueAt(int root, const QString& keyPath, const QString& valueName)
{
    RegistryValue value;
    value.setRoot(root);
    value.setKeyPath(keyPath);
    value.setValueName(valueName);
    return value;
}

QString read(int root, const QString& keyPath, const QString& valueName)
{
    return valueAt(root, keyPath, valueName).value();
}

void save(int root, const QString& keyPath, const QString& valueName, const QString& text)
{
    RegistryValue value = valueAt(root, keyPath, valueName);
    value.setValue(text);
    value.save();
}

// The folder is made first because TempConfig puts its files in subfolders that a fresh temporary
// folder lacks. WriteOnly truncates, so a second call replaces the content, and the bytes are
// flushed when the QFile goes out of scope. A failed ASSERT_TRUE leaves only this helper; the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

using RegistryValueTest = TempConfig;

TEST_F(RegistryValueTest, MissingValueOrKeyReadsEmpty)
{
    EXPECT_EQ(read(RegistryValue::LocalMachine, configurationKey, QStringLiteral("SharedData")), QString())
        << "no file yet";
    save(RegistryValue::LocalMachine, configurationKey, QStringLiteral("Reports"), QStringLiteral("/srv/Reports/"));
    EXPECT_EQ(read(RegistryValue::LocalMachine, configurationKey, QStringLiteral("SharedData")), QString())
        << "key present, value missing";
    // Reports does exist, but under the other key, so a value name must not be found without its
    // key path.
    EXPECT_EQ(read(RegistryValue::LocalMachine, QStringLiteral("SOFTWARE\\Other"), QStringLiteral("Reports")),
              QString())
        << "key missing";
}

TEST_F(RegistryValueTest, SaveCreatesTheKeyAndReadsBack)
{
    RegistryValue value = valueAt(RegistryValue::LocalMachine, configurationKey, QStringLiteral("SharedData"));
    value.setValue(QStringLiteral("/srv/kestrix/Database/"));
    value.save();
    EXPECT_EQ(value.value(), QStringLiteral("/srv/kestrix/Database/"));

    // The same object reaches the next value under the key.
    value.setValueName(QStringLiteral("Reports"));
    value.setValue(QStringLiteral("/srv/kestrix/Reports/"));
    value.save();

    EXPECT_EQ(read(RegistryValue::LocalMachine, configurationKey, QStringLiteral("SharedData")),
              QStringLiteral("/srv/kestrix/Database/"));
    EXPECT_EQ(read(RegistryValue::LocalMachine, configurationKey, QStringLiteral("Reports")),
              QStringLiteral("/srv/kestrix/Reports/"));

    // The key path is the INI group, in its backslash form.
    QSettings file(machineFile(), QSettings::IniFormat);
    // A single name with its backslashes comes back, so the path is one top-level group and not a
    // chain of nested ones.
    EXPECT_EQ(file.childGroups(), QStringList{configurationKey});
}

TEST_F(RegistryValueTest, ValueReadsTheStoreNotTheTextAssigned)
{
    save(RegistryValue::CurrentUser, configurationKey, QStringLiteral("User"), QStringLiteral("ADMIN"));
    RegistryValue value = valueAt(RegistryValue::CurrentUser, configurationKey, QStringLiteral("User"));
    // No save follows, so OTHER stays in the object and value() still gives the stored ADMIN.
    value.setValue(QStringLiteral("OTHER"));
    EXPECT_EQ(value.value(), QStringLiteral("ADMIN"));
}

TEST_F(RegistryValueTest, NamesMatchIgnoringCaseAndKeepTheirFirstSpelling)
{
    save(RegistryValue::LocalMachine, configurationKey, QStringLiteral("SharedData"), QStringLiteral("/a/"));
    EXPECT_EQ(read(RegistryValue::LocalMachine, QStringLiteral("software\\kestrix\\configuration"),
                   QStringLiteral("shareddata")),
              QStringLiteral("/a/"));

    // The differently spelled names must overwrite the first entry and not add a second one beside
    // it.
    save(RegistryValue::LocalMachine, QStringLiteral("Software\\KESTRIX\\configuration"),
         QStringLiteral("SHAREDDATA"), QStringLiteral("/b/"));
    EXPECT_EQ(read(RegistryValue::LocalMachine, configurationKey, QStringLiteral("SharedData")),
              QStringLiteral("/b/"));

    // QSettings lists the names as stored. One group and one key, both in the first spelling, rule
    // out a duplicate that a lookup ignoring case could hide.
    QSettings file(machineFile(), QSettings::IniFormat);
    EXPECT_EQ(file.childGroups(), QStringList{configurationKey});
    file.beginGroup(configurationKey);
    EXPECT_EQ(file.childKeys(), QStringList{QStringLiteral("SharedData")});
}

TEST_F(RegistryValueTest, HivesAreSeparateFiles)
{
    // Key path and value name are the same in both saves, so only the root keeps them apart.
    save(RegistryValue::LocalMachine, configurationKey, QStringLiteral("Options"), QStringLiteral("machine"));
    save(RegistryValue::CurrentUser, configurationKey, QStringLiteral("Options"), QStringLiteral("user"));

    EXPECT_EQ(read(RegistryValue::LocalMachine, configurationKey, QStringLiteral("Options")),
              QStringLiteral("machine"));
    EXPECT_EQ(read(RegistryValue::CurrentUser, configurationKey, QStringLiteral("Options")),
              QStringLiteral("user"));
    // allKeys joins group and key with a slash. One entry in each file shows that neither save
    // reached the other file.
    EXPECT_EQ(QSettings(machineFile(), QSettings::IniFormat).allKeys(),
              QStringList{configurationKey + QStringLiteral("/Options")});
    EXPECT_EQ(QSettings(userFile(), QSettings::IniFormat).allKeys(),
              QStringList{configurationKey + QStringLiteral("/Options")});
}

TEST_F(RegistryValueTest, ReadsAHandWrittenMachineFile)
{
    // In a QSettings INI file %5C stands for a backslash, so the header names the same group as
    // configurationKey. The unquoted comma in Reports splits the value, and the space after it is
    // lost: "Reports, old/" comes back as "Reports,old/".
    writeFile(machineFile(), "[SOFTWARE%5CKestrix%5CConfiguration]\n"
                             "SharedData=/srv/kestrix/Database/\n"
                             "Reports=/srv/kestrix/Reports, old/\n");
    EXPECT_EQ(read(RegistryValue::LocalMachine, configurationKey, QStringLiteral("SharedData")),
              QStringLiteral("/srv/kestrix/Database/"));
    // A bare comma makes QSettings read a list; both parts are kept.
    EXPECT_EQ(read(RegistryValue::LocalMachine, configurationKey, QStringLiteral("Reports")),
              QStringLiteral("/srv/kestrix/Reports,old/"));
}

TEST_F(RegistryValueTest, AnyNameAndTextSurviveARoundTrip)
{
    struct Entry {
        QString keyPath;
        QString valueName;
        QString text;
    };
    // These names and texts are ones that an INI file or QSettings could misread. A slash
    // separates groups, and the %2F entry would fall together with the slash entry if percent
    // signs were not escaped too. General is the section QSettings uses for keys without a group,
    // a leading @ marks its specially encoded values, and outer spaces are lost unless the text is
    // quoted.
    const QList<Entry> entries{
        {QStringLiteral("SOFTWARE\\Kestrix\\Settings\\frmVoucher grdDetail"), QStringLiteral("Col 1 Width"),
         QStringLiteral("1440")},
        {QStringLiteral("SOFTWARE/Kestrix"), QStringLiteral("a/b"), QStringLiteral("slash")},
        {QStringLiteral("SOFTWARE%2FKestrix"), QStringLiteral("a%2Fb"), QStringLiteral("escape lookalike")},
        {QStringLiteral("SOFTWARE%Kestrix"), QStringLiteral("100%"), QStringLiteral("percent")},
        {QStringLiteral("Key=Path"), QStringLiteral("x=y"), QStringLiteral("a=b")},
        {QStringLiteral("General"), QStringLiteral("General"), QStringLiteral("@at the start")},
        {QStringLiteral("Ünïcødé\\名前"), QStringLiteral("Wert 🙂"), QStringLiteral("Grüße, 世界")},
        {QStringLiteral(" spaced key "), QStringLiteral(" spaced "), QStringLiteral("  two\nlines \"quoted\"  ")},
        {QStringLiteral("Empty"), QStringLiteral("Text"), QString()},
    };
    // Everything is saved before anything is read, so an entry that overwrote another shows up as
    // a wrong text.
    for (const Entry& entry : entries)
        save(RegistryValue::CurrentUser, entry.keyPath, entry.valueName, entry.text);
    for (const Entry& entry : entries) {
        EXPECT_EQ(read(RegistryValue::CurrentUser, entry.keyPath, entry.valueName), entry.text)
            << entry.keyPath.toStdString() << " / " << entry.valueName.toStdString();
    }
}

TEST_F(RegistryValueTest, ObjectsSharingAFileKeepEachOthersValues)
{
    // Both objects exist before either one saves. If save wrote back a copy of the file taken
    // earlier, second.save() would drop User, and the later first.save() would drop CompanyID.
    RegistryValue first = valueAt(RegistryValue::CurrentUser, configurationKey, QStringLiteral("User"));
    RegistryValue second = valueAt(RegistryValue::CurrentUser, configurationKey, QStringLiteral("CompanyID"));
    first.setValue(QStringLiteral("ADMIN"));
    second.setValue(QStringLiteral("7"));
    first.save();
    second.save();
    first.setValue(QStringLiteral("CLERK"));
    first.save();

    EXPECT_EQ(first.value(), QStringLiteral("CLERK"));
    EXPECT_EQ(second.value(), QStringLiteral("7"));
}

TEST_F(RegistryValueTest, UnknownRootIsAnError)
{
    RegistryValue value;
    try {
        // The number is too large for a 32-bit int and turns negative in the cast, so the message
        // has to print it as unsigned to show 0x80000003. The error comes from setRoot itself,
        // before any file is needed.
        value.setRoot(static_cast<int>(0x80000003u));
        FAIL() << "no error";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Unknown registry root 0x80000003."));
    }
}

TEST_F(RegistryValueTest, EmptyValueNameIsAnError)
{
    // The helper sets the name and reads the value within one expression, so the test leaves open
    // which of the two steps throws.
    EXPECT_THROW(read(RegistryValue::CurrentUser, configurationKey, QString()), core::Error);
}

TEST_F(RegistryValueTest, MalformedFileStaysAnErrorAndUntouchedUntilRepaired)
{
    const QByteArray malformed = "[SOFTWARE\n\x01\x02=\"open\n[]\n";
    writeFile(machineFile(), malformed);
    RegistryValue value = valueAt(RegistryValue::LocalMachine, configurationKey, QStringLiteral("SharedData"));
    value.setValue(QStringLiteral("/srv/"));
    // The second round shows that a failed read does not leave an empty store behind, which a
    // later value() or save() would then accept.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(value.value(), core::Error) << attempt;
        EXPECT_THROW(value.save(), core::Error) << attempt;
    }
    QFile file(machineFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), malformed);

    // The same object is used again after the repair, so it must not hold on to the earlier error.
    // The result is the file's text, not the unsaved /srv/ assigned above.
    writeFile(machineFile(), "[SOFTWARE%5CKestrix%5CConfiguration]\nSharedData=/srv/kestrix/\n");
    EXPECT_EQ(value.value(), QStringLiteral("/srv/kestrix/"));
}

// One way to spoil the user file, with the outcome expected from reading it. Saving must fail in
// each case.
struct BrokenFile {
    const char* name;
    // Spoils a user file in the folder and gives its path.
    QString (*prepare)(const QDir& folder);
    // True when something at the path can't be read as settings. False when no file is there at
    // all, which reads as an empty value even though a save fails.
    bool readFails;

    // GoogleTest finds this function by argument lookup and prints the case's name in place of the
    // raw bytes of the struct.
    friend void PrintTo(const BrokenFile& broken, std::ostream* out) { *out << broken.name; }
};

// TempConfig already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RegistryValueBrokenFile : public TempConfig, public testing::WithParamInterface<BrokenFile> {};

TEST_P(RegistryValueBrokenFile, TheCallerSeesAnErrorNamingTheFile)
{
    const QString file = GetParam().prepare(QDir(path(QString())));
    // CurrentUser takes its file from this variable, so setting it after SetUp aims the object
    // below at the spoilt path instead of userFile().
    qputenv("KESTRIX_USER_CONFIG", file.toLocal8Bit());

    RegistryValue value = valueAt(RegistryValue::CurrentUser, configurationKey, QStringLiteral("User"));
    value.setValue(QStringLiteral("ADMIN"));
    try {
        value.save();
        FAIL() << "save gave no error";
    } catch (const core::Error& error) {
        // The message must hold the full path, so a caller can tell which file to repair.
        EXPECT_TRUE(error.description().contains(file)) << error.what();
    }
    if (GetParam().readFails)
        EXPECT_THROW(value.value(), core::Error);
    else
        EXPECT_EQ(value.value(), QString());
}

// Root ignores permission bits, so each case breaks the file in a way that
// stops root too.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryValueBrokenFile,
    testing::Values(BrokenFile{"ParentIsAFile",
                               [](const QDir& folder) {
                                   // A plain file takes the place of the parent folder, so
                                   // user.ini can neither exist nor be created.
                                   writeFile(folder.filePath(QStringLiteral("plain")), "x");
                                   return folder.filePath(QStringLiteral("plain/user.ini"));
                               },
                               false},
                    BrokenFile{"FolderInItsPlace",
                               [](const QDir& folder) {
                                   // A folder already has the file's name, so opening it as a file
                                   // fails for reading and writing alike.
                                   folder.mkpath(QStringLiteral("user.ini"));
                                   return folder.filePath(QStringLiteral("user.ini"));
                               },
                               true},
                    BrokenFile{"NotASettingsFile",
                               [](const QDir& folder) {
                                   // This file opens normally but can't be parsed, so the error
                                   // has to come from its content.
                                   writeFile(folder.filePath(QStringLiteral("user.ini")),
                                             "[SOFTWARE\n\x01\x02=\"open\n[]\n");
                                   return folder.filePath(QStringLiteral("user.ini"));
                               },
                               true}),
    [](const testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

}  // namespace
