#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace sheetfiles {

// A raw deflate stream of `count` zero bytes (count = 1 + 258 × k), some
// 160 times smaller: how a small archive unpacks to gigabytes.
QByteArray deflatedZeros(qint64 count);

// An entry written as given: stored (with its CRC) or an already deflated
// stream that declares `declaredSize` bytes unpacked, whatever it really
// unpacks to (zip64 sizes from 4 GiB).
struct RawZipEntry {
    QString name;
    QByteArray data;
    bool deflated = false;
    quint64 declaredSize = 0;
};

QString writeRawZip(const QString& path, const std::vector<RawZipEntry>& entries);

}  // namespace sheetfiles
