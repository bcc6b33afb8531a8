/*
 * Prints slips to a path in a temporary folder and checks the exact bytes written, and the error
 * when the path can't be opened.
 */
#include "core/error.h"
#include "platform/slip_printer/slip_printer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray slipFileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(SlipPrinter, WritesCrLfLinesAndReplacesTheEarlierSlip)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("slip.txt"));
    // The longer first slip would leave a tail if the second write did not truncate.
    platform::printSlip(path, {QStringLiteral("an older and longer slip"), QString()});
    platform::printSlip(path, {QString(), QStringLiteral("Temporary Slip"), QString()});
    // Each of the three lines ends in CR LF, the empty ones and the last included.
    EXPECT_EQ(slipFileContent(path), QByteArray("\r\nTemporary Slip\r\n\r\n"));
}

TEST(SlipPrinter, ADeviceThatCannotBeOpenedIsAnErrorNamingIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no-such-folder/slip.txt"));
    try {
        platform::printSlip(path, {QStringLiteral("line")});
        FAIL() << "no error";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
    }
}

}  // namespace
