/*
 * Builds zip archives byte by byte, so that a test can declare sizes that the data does not bear
 * out. A bit writer produces the deflate stream for long runs of zeros, and small helpers append
 * little-endian numbers. The archive is gathered in memory, local entries in one buffer and their
 * directory records in another, then joined and written to disk at once.
 */
#include "support/inflating_zip.h"

#include <QFile>

#include <stdexcept>

namespace sheetfiles {

namespace {

class BitWriter {
public:
    // Huffman codes go most significant bit first, everything else least.
    void code(quint32 bits, int length)
    {
        for (int bit = length - 1; bit >= 0; --bit)
            put((bits >> bit) & 1);
    }
    void value(quint32 bits, int length)
    {
        for (int bit = 0; bit < length; ++bit)
            put((bits >> bit) & 1);
    }
    QByteArray finish()
    {
        // The last byte may be part full; its unused high bits are zero because `current_`
        // restarts at 0 after each whole byte.
        if (used_ > 0)
            bytes_.append(static_cast<char>(current_));
        return bytes_;
    }

private:
    void put(quint32 bit)
    {
        // Bits fill a byte from its lowest position up, the order deflate reads them in.
        current_ |= bit << used_;
        if (++used_ == 8) {
            bytes_.append(static_cast<char>(current_));
            current_ = 0;
            used_ = 0;
        }
    }

    QByteArray bytes_;
    quint32 current_ = 0;
    int used_ = 0;
};

void put16(QByteArray& bytes, quint32 value)
{
    bytes.append(static_cast<char>(value & 0xFF)).append(static_cast<char>((value >> 8) & 0xFF));
}

void put32(QByteArray& bytes, quint64 value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, (value >> 16) & 0xFFFF);
}

void put64(QByteArray& bytes, quint64 value)
{
    put32(bytes, value & 0xFFFFFFFF);
    put32(bytes, value >> 32);
}

// CRC-32 worked out bit by bit without a table. `0u - (crc & 1)` is all ones when the low bit is
// set and 0 otherwise, so the polynomial is applied only in the first case.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

}  // namespace

QByteArray deflatedZeros(qint64 count)
{
    constexpr qint64 kLongestMatch = 258;
    if (count < 1 || (count - 1) % kLongestMatch != 0)
        throw std::invalid_argument("deflatedZeros takes 1 + 258 × k bytes");
    BitWriter bits;
    bits.value(1, 1);  // the last block
    bits.value(1, 2);  // fixed codes
    bits.code(0x30, 8);  // the literal 0
    // Each round adds a match of 258 bytes at distance 1, which repeats the byte before it; that
    // is why a literal zero must come first. For 259 bytes there is one round: 3 + 8 + 13 + 7 = 31
    // bits, so 4 bytes.
    for (qint64 done = 1; done < count; done += kLongestMatch) {
        bits.code(0xC5, 8);  // length 258
        bits.code(0, 5);  // distance 1
    }
    bits.code(0, 7);  // end of block
    return bits.finish();
}

QString writeRawZip(const QString& path, const std::vector<RawZipEntry>& entries)
{
    QByteArray zip;
    QByteArray directory;
    for (const RawZipEntry& entry : entries) {
        const QByteArray fileName = entry.name.toUtf8();
        const quint64 declared = entry.deflated ? entry.declaredSize : static_cast<quint64>(entry.data.size());
        // 0xFFFFFFFF in a 32-bit size field means "look in the zip64 extra", so a size of exactly
        // that value needs the extra too.
        const bool zip64 = declared >= 0xFFFFFFFFu;
        QByteArray extra;
        if (zip64) {
            put16(extra, 0x0001);
            put16(extra, 16);
            // The zip64 extra holds the unpacked size first, then the packed one.
            put64(extra, declared);
            put64(extra, static_cast<quint64>(entry.data.size()));
        }
        // The unpacked bytes of a deflated entry are never formed here, so it carries 0 as its
        // CRC.
        const quint32 crc = entry.deflated ? 0 : crc32(entry.data);
        // The run of fields that the local header and the directory record share, in the same
        // order; each caller adds what comes before and after.
        auto common = [&](QByteArray& bytes) {
            put16(bytes, zip64 ? 45 : 20);  // version needed
            put16(bytes, 0);  // flags
            put16(bytes, entry.deflated ? 8 : 0);
            put32(bytes, 0);  // time and date
            put32(bytes, crc);
            put32(bytes, zip64 ? 0xFFFFFFFFu : static_cast<quint64>(entry.data.size()));
            put32(bytes, zip64 ? 0xFFFFFFFFu : declared);
            put16(bytes, static_cast<quint32>(fileName.size()));
            put16(bytes, static_cast<quint32>(extra.size()));
        };
        // Taken before the entry is appended, since the directory record must point at the start
        // of its local header.
        const auto localAt = static_cast<quint64>(zip.size());
        put32(zip, 0x04034B50);
        common(zip);
        zip += fileName + extra + entry.data;
        put32(directory, 0x02014B50);
        put16(directory, 45);  // made by
        common(directory);
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, localAt);
        directory += fileName + extra;
    }
    const auto directoryAt = static_cast<quint64>(zip.size());
    zip += directory;
    put32(zip, 0x06054B50);
    put32(zip, 0);  // disks
    // The count appears twice, for this disk and for the whole archive, which are the same in a
    // single file.
    put16(zip, static_cast<quint32>(entries.size()));
    put16(zip, static_cast<quint32>(entries.size()));
    put32(zip, static_cast<quint64>(directory.size()));
    put32(zip, directoryAt);
    put16(zip, 0);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(zip) != zip.size())
        throw std::runtime_error("cannot write the test zip");
    return path;
}

}  // namespace sheetfiles
