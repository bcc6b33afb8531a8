#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Writes a slip as plain text lines, each ended by CR LF, to the slip
// printer named by the user's "SalePrinter" setting: a name holding a "/"
// is a device or file, opened anew and replaced; any other name is a printer
// queue, which takes the text raw. The printer is released whatever fails.
// Throws core::Error naming the printer when it cannot be opened or written.
void printSlip(const QString& printerName, const QStringList& lines);

// The text printSlip sends: every line followed by CR LF.
QByteArray slipText(const QStringList& lines);

}  // namespace platform
