/*
 * Turns a branch's text files into lines, fields and dates, and reads which staging tables may be
 * filled. readBranchDay builds on the other readers and keeps the location and dates as the file
 * writes them, so checking them is left to its caller.
 */
#include "shell/transfer/branchsales/branch_file.h"

#include "core/error.h"
#include "platform/settings/registry_value.h"
#include "shell/transfer/posexport/pos_text_file.h"

#include <QFile>

namespace shell::transfer {

QString stagingTableOf(const QString& fileName)
{
    // "fbMSale.txt" has 11 characters; 2 go in front and 4 at the end, which leaves "MSale". Only
    // the length is checked, not the "fb" or the ending.
    return fileName.size() > 6 ? fileName.mid(2, fileName.size() - 6) : QString();
}

QStringList branchFields(const QString& line)
{
    QStringList fields = line.split(u',');
    // Without the test, resize would lengthen a shorter line with empty fields.
    if (fields.size() > kBranchFieldLimit)
        fields.resize(kBranchFieldLimit);
    return fields;
}

QDate branchDay(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

QStringList stagingTables()
{
    platform::RegistryValue setting;
    setting.setRoot(platform::RegistryValue::LocalMachine);
    setting.setKeyPath(QStringLiteral("SOFTWARE\\Kestrix\\BranchExchange"));
    setting.setValueName(QStringLiteral("StagingTables"));
    QStringList tables;
    for (const QString& name : setting.value().split(u',', Qt::SkipEmptyParts))
        tables << name.trimmed();
    // An empty value, or one of commas alone, gives no names and so the default.
    return tables.isEmpty() ? QStringList{QStringLiteral("MSale")} : tables;
}

QStringList branchFileLines(const QString& path, const QString& codePage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    const QString text = PosEncoding(codePage).decode(file.readAll());
    QStringList lines = text.split(u'\n');
    // Only the empty piece after the last line end goes; blank lines inside stay, so that
    // positions still match line numbers.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

BranchDay readBranchDay(const QString& path, const QString& codePage)
{
    const QStringList lines = branchFileLines(path, codePage);
    BranchDay day;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = branchFields(lines[i]);
        day.location = fields.value(1);
        // A line without a date leaves this empty, and the next line may fill it.
        if (day.firstDate.isEmpty()) {
            day.firstDate = fields.value(2);
            day.firstLine = int(i + 1);
        }
        day.lastDate = fields.value(2);
        day.lastLine = int(i + 1);
    }
    return day;
}

}  // namespace shell::transfer
