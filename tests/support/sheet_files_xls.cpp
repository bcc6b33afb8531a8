// A small BIFF8 writer: a compound file holding one "Workbook" stream with
// the globals (code page, two cell formats, the sheets, the shared strings)
// and one substream per sheet. Enough for the reader to meet the real
// thing: text cells through the shared strings, numbers, dates as numbers
// in a date format.
#include "support/sheet_files.h"

#include <QDate>
#include <QFile>
#include <QHash>

#include <cstring>
#include <stdexcept>

namespace sheetfiles {

namespace {

constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr int kSector = 512;
// Streams below this size would live in the mini stream; the workbook is
// padded up to it so that one FAT serves.
constexpr int kMiniStreamCutoff = 4096;
// These are the positions of the two format records in the order workbookStream writes them. If
// those records change places, dates and plain numbers swap formats.
constexpr quint16 kGeneralXf = 0;
constexpr quint16 kDateXf = 1;

// A growing buffer that takes numbers low byte first, whatever the machine's own order. The
// appending methods return the object, so a record can be written as one chain in the order of its
// fields.
class Bytes {
public:
    Bytes& u8(quint8 value)
    {
        data_.append(static_cast<char>(value));
        return *this;
    }
    // The low byte goes first: 0x0600 is stored as 00 06.
    Bytes& u16(quint16 value) { return u8(value & 0xFF).u8(value >> 8); }
    Bytes& u32(quint32 value) { return u16(value & 0xFFFF).u16(value >> 16); }
    Bytes& f64(double value)
    {
        quint64 bits = 0;
        // Copying the bits is the defined way to get at a double's representation; a cast would
        // convert the value.
        std::memcpy(&bits, &value, sizeof bits);
        return u32(static_cast<quint32>(bits)).u32(static_cast<quint32>(bits >> 32));
    }
    Bytes& utf16(const QString& text)
    {
        for (const QChar c : text)
            u16(c.unicode());
        return *this;
    }
    Bytes& zeros(qsizetype count)
    {
        data_.append(QByteArray(count, '\0'));
        return *this;
    }
    // Puts a header of four bytes, the type and the body's length, before the body. A longer body
    // would have to be split into continuation records, which this writer does not do, so the
    // whole shared string table has to fit into one record.
    Bytes& record(quint16 type, const Bytes& body)
    {
        if (body.data_.size() > 8224)
            throw std::runtime_error("test .xls record too long");
        u16(type).u16(static_cast<quint16>(body.data_.size()));
        data_.append(body.data_);
        return *this;
    }
    // Overwrites four bytes already written, low byte first, and leaves the size as it was, so
    // offsets taken earlier stay valid.
    void patchU32(qsizetype at, quint32 value)
    {
        for (int byte = 0; byte < 4; ++byte)
            data_[at + byte] = static_cast<char>((value >> (8 * byte)) & 0xFF);
    }
    qsizetype size() const { return data_.size(); }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

Bytes bof(quint16 substream)
{
    return Bytes().u16(0x0600).u16(substream).u16(0x0DBB).u16(0x07CC).u32(0).u32(6);
}

Bytes xf(quint16 format)
{
    return Bytes().u16(0).u16(format).u16(0x0001).u8(0x20).u8(0).u8(0).u8(0).zeros(10);
}

// Writes one sheet and adds its texts to the table shared by all sheets. `strings` finds a text's
// index in `table`, while `stringCells` counts every use: cells "a", "b", "a" give the indexes 0,
// 1, 0, a table of 2 and a count of 3.
Bytes sheetStream(const SheetSpec& spec, QDate epoch, QHash<QString, quint32>& strings, QStringList& table, quint32& stringCells)
{
    quint16 columns = 0;
    for (const Row& row : spec.rows)
        columns = std::max(columns, static_cast<quint16>(row.size()));
    Bytes stream;
    stream.record(0x0809, bof(0x0010));
    stream.record(0x0200, Bytes().u32(0).u32(static_cast<quint32>(spec.rows.size())).u16(0).u16(columns).u16(0));
    for (std::size_t r = 0; r < spec.rows.size(); ++r) {
        for (std::size_t c = 0; c < spec.rows[r].size(); ++c) {
            const QVariant& value = spec.rows[r][c];
            if (!value.isValid())
                continue;
            Bytes cell;
            cell.u16(static_cast<quint16>(r)).u16(static_cast<quint16>(c));
            if (value.typeId() == QMetaType::QDate) {
                // With the epoch 1899-12-30, 1 March 1900 gives 61, the number Excel's 1900 system
                // has for it, since that system counts a 29 February 1900 that never was.
                cell.u16(kDateXf).f64(static_cast<double>(epoch.daysTo(value.toDate())));
                stream.record(0x0203, cell);
            } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Double ||
                       value.typeId() == QMetaType::LongLong) {
                stream.record(0x0203, cell.u16(kGeneralXf).f64(value.toDouble()));
            } else {
                // Values of the remaining types are stored as their text.
                const QString text = value.toString();
                auto found = strings.constFind(text);
                if (found == strings.constEnd()) {
                    found = strings.insert(text, static_cast<quint32>(table.size()));
                    table << text;
                }
                ++stringCells;
                stream.record(0x00FD, cell.u16(kGeneralXf).u32(*found));
            }
        }
    }
    stream.record(0x000A, {});
    return stream;
}

QByteArray workbookStream(const std::vector<SheetSpec>& sheets, bool date1904)
{
    QHash<QString, quint32> strings;
    QStringList table;
    quint32 stringCells = 0;
    std::vector<Bytes> substreams;
    // The sheets are built before the globals, because the globals hold the strings and the counts
    // collected from them.
    for (const SheetSpec& spec : sheets)
        substreams.push_back(sheetStream(spec, date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), strings, table, stringCells));

    Bytes globals;
    globals.record(0x0809, bof(0x0005));
    globals.record(0x0042, Bytes().u16(0x04B0));
    globals.record(0x0022, Bytes().u16(date1904 ? 1 : 0));
    globals.record(0x00E0, xf(0));
    globals.record(0x00E0, xf(14));
    std::vector<qsizetype> offsets;
    for (const SheetSpec& spec : sheets) {
        // The position of the sheet's offset field, just behind the record header of 4 bytes. The
        // records before the first sheet take 80 bytes, so its field is at 84. A zero stands there
        // until the offsets are known.
        offsets.push_back(globals.size() + 4);
        globals.record(0x0085, Bytes().u32(0).u8(0).u8(0).u8(static_cast<quint8>(spec.name.size())).u8(1).utf16(spec.name));
    }
    Bytes sst;
    sst.u32(stringCells).u32(static_cast<quint32>(table.size()));
    for (const QString& text : table)
        sst.u16(static_cast<quint16>(text.size())).u8(1).utf16(text);
    globals.record(0x00FC, sst);
    globals.record(0x000A, {});

    // Offsets count from the start of the stream, and the globals have their final size only now.
    // With globals of 500 bytes and a first sheet of 300, the sheets start at 500 and 800.
    quint32 at = static_cast<quint32>(globals.size());
    for (std::size_t index = 0; index < substreams.size(); ++index) {
        globals.patchU32(offsets[index], at);
        at += static_cast<quint32>(substreams[index].size());
    }
    QByteArray stream = globals.data();
    for (const Bytes& substream : substreams)
        stream += substream.data();
    if (stream.size() < kMiniStreamCutoff)
        stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
    return stream;
}

// Gives exactly 128 bytes, so four entries fill the directory sector. The name field is 64 bytes
// and the stored length counts the terminating zero: "Workbook" takes 16 bytes and 48 zeros, with
// a length of 18. An empty name has length 0.
Bytes directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    Bytes entry;
    entry.utf16(name).zeros(64 - 2 * name.size());
    entry.u16(name.isEmpty() ? 0 : static_cast<quint16>(2 * name.size() + 2)).u8(type).u8(1);
    entry.u32(kFreeSector).u32(kFreeSector).u32(child).zeros(16 + 4 + 16);
    return entry.u32(start).u32(size).u32(0);
}

}  // namespace

QString writeXls(const QString& path, const std::vector<SheetSpec>& sheets, bool date1904)
{
    const QByteArray stream = workbookStream(sheets, date1904);
    // Rounds up to whole sectors: 4096 bytes take 8, 4097 take 9.
    const auto streamSectors = static_cast<quint32>((stream.size() + kSector - 1) / kSector);
    // Sectors: the FAT, one directory sector, then the workbook.
    quint32 fatSectors = 1;
    // A FAT sector holds 128 entries and has to cover the FAT itself, the directory and the
    // stream. With 126 stream sectors one is enough (128 entries); with 127 a second is needed.
    while (fatSectors * (kSector / 4) < fatSectors + 1 + streamSectors)
        ++fatSectors;
    // The header has room for the numbers of 109 FAT sectors, and no further list is written.
    if (fatSectors > 109)
        throw std::runtime_error("test .xls too large");
    const quint32 directorySector = fatSectors;
    const quint32 firstStreamSector = fatSectors + 1;

    Bytes file;
    file.u32(0xE011CFD0).u32(0xE11AB1A1).zeros(16).u16(0x003E).u16(0x0003).u16(0xFFFE).u16(9).u16(6).zeros(6);
    file.u32(0).u32(fatSectors).u32(directorySector).u32(0).u32(kMiniStreamCutoff);
    file.u32(kEndOfChain).u32(0).u32(kEndOfChain).u32(0);
    // The 76 bytes before this list and its 109 numbers of 4 bytes make the header exactly one
    // sector of 512.
    for (quint32 index = 0; index < 109; ++index)
        file.u32(index < fatSectors ? index : kFreeSector);

    Bytes fat;
    for (quint32 index = 0; index < fatSectors; ++index)
        fat.u32(kFatSector);
    fat.u32(kEndOfChain);
    // Each entry names the sector that follows it in the chain. With one FAT sector and 8 stream
    // sectors, entry 2 holds 3, entry 8 holds 9, and entry 9 ends the chain.
    for (quint32 index = 0; index < streamSectors; ++index)
        fat.u32(index + 1 < streamSectors ? firstStreamSector + index + 1 : kEndOfChain);
    while (fat.size() < static_cast<qsizetype>(fatSectors) * kSector)
        fat.u32(kFreeSector);
    QByteArray bytes = file.data() + fat.data();

    // The root's child, 1, is the position of the Workbook entry in the directory, so the order in
    // which the entries are joined below matters.
    const Bytes root = directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    const Bytes workbook =
        directoryEntry(QStringLiteral("Workbook"), 2, kFreeSector, firstStreamSector, static_cast<quint32>(stream.size()));
    const Bytes empty = directoryEntry({}, 0, kFreeSector, 0, 0);
    bytes += root.data() + workbook.data() + empty.data() + empty.data();
    bytes += stream;
    // Fills up the last sector. The header comes before sector 0 and is not counted in the
    // numbering, hence the extra 1.
    bytes.append(QByteArray(static_cast<qsizetype>(firstStreamSector + streamSectors + 1) * kSector - bytes.size(), '\0'));

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test .xls");
    return path;
}

}  // namespace sheetfiles
