#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace shell::transfer {

inline const QString kPosArchiveName = QStringLiteral("Send.Zip");

struct PosExportOptions {
    QString folder;
    QString priceList;
    std::optional<QDate> editedSince;  // items saved or priced since
    bool linkedCodes = false;          // one line per linked code, as the till's barcode
    bool locationStocks = false;
    int fromLocation = 0;
    int toLocation = 0;
    QString fromItem;
    QString toItem;
    bool pictures = false;
    bool discounts = false;
    bool paymentModes = false;
    QString zipPassword;  // empty: no password
    QString codePage;     // empty: Windows-1252
};

struct PosExportResult {
    QStringList written;   // file names, in the order written and packed
    QStringList warnings;  // linked codes that could not name a picture
};

// Writes the branch file set into the folder (tbICILOC.txt when asked,
// tbmf.txt, the pictures, tbDiscounts.txt, tbModes.txt, tbImpLog.txt) and
// packs it into "Send.Zip" (AES-256 with a password, bare names), then
// removes the loose files. `stopped` is asked between files. A failure
// throws core::Error, removes what the run wrote and leaves an earlier
// "Send.Zip" as it was, as does a stop (TransferStopped).
PosExportResult writePosExportSet(db::Connection& company, const PosExportOptions& options,
                                  const std::function<void(const QString& status)>& status = {},
                                  const std::function<bool()>& stopped = {});

// SQL Server's default text of a moment: "Jan  5 2026  9:05AM".
QString serverStyleMoment(const QDateTime& moment);

}  // namespace shell::transfer
