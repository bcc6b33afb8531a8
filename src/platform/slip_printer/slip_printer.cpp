/*
 * Turns the lines of a slip into bytes in the local 8-bit encoding and sends them either straight
 * to a device file or through the lp command. Both ways block until the text is handed over or the
 * attempt has failed, and both report failure as an exception naming the printer.
 */
#include "platform/slip_printer/slip_printer.h"

#include "core/error.h"

#include <QFile>
#include <QProcess>

namespace platform {

namespace {

// Applies to the start and to the finish separately, so the two waits together can last 60
// seconds.
constexpr int kSlipQueueWaitMs = 30000;

void writeSlipToDevice(const QString& path, const QByteArray& text)
{
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw core::Error(QStringLiteral("The slip printer \"%1\" cannot be opened: %2")
                              .arg(path, device.errorString()));
    // write may merely fill the buffer; flush brings a device error out here, where it can still
    // be reported.
    if (device.write(text) != text.size() || !device.flush())
        throw core::Error(QStringLiteral("The slip printer \"%1\" cannot be written: %2")
                              .arg(path, device.errorString()));
}

// The queue gets the bytes untouched (-o raw); the name is one argument of
// the spooler, never read by a shell.
void writeSlipToQueue(const QString& queue, const QByteArray& text)
{
    QProcess spooler;
    spooler.start(QStringLiteral("lp"), {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("raw"),
                                         QStringLiteral("-d"), queue});
    // The reason is read before the call, so it describes the first failure and not the kill.
    // Waiting afterwards lets the process end before its QProcess is destroyed.
    const auto failed = [&](const QString& why) {
        spooler.kill();
        spooler.waitForFinished();
        return core::Error(QStringLiteral("The slip printer \"%1\" cannot be written: %2").arg(queue, why));
    };
    if (!spooler.waitForStarted(kSlipQueueWaitMs))
        throw failed(spooler.errorString());
    spooler.write(text);
    // Tells lp that the text is complete; without the end of input it would keep waiting and the
    // next wait would time out.
    spooler.closeWriteChannel();
    if (!spooler.waitForFinished(kSlipQueueWaitMs))
        throw failed(spooler.errorString());
    // lp ran but refused the job or crashed, so its own error output gives the reason.
    if (spooler.exitStatus() != QProcess::NormalExit || spooler.exitCode() != 0)
        throw failed(QString::fromLocal8Bit(spooler.readAllStandardError()).trimmed());
}

}  // namespace

QByteArray slipText(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines)
        text += line.toLocal8Bit() + "\r\n";
    return text;
}

void printSlip(const QString& printerName, const QStringList& lines)
{
    const QByteArray text = slipText(lines);
    if (printerName.contains(QLatin1Char('/')))
        writeSlipToDevice(printerName, text);
    else
        writeSlipToQueue(printerName, text);
}

}  // namespace platform
