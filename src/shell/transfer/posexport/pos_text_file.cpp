/*
 * Turns query rows into the comma separated text files of the branch set. writePosFile builds each
 * line from posValue, or from the caller's own text for a column, and PosEncoding turns the line
 * into bytes. Since values are not quoted, commas inside them are replaced before the fields are
 * joined.
 */
#include "shell/transfer/posexport/pos_text_file.h"

#include "core/error.h"
#include "core/exchange_text.h"
#include "platform/db/query.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace shell::transfer {

namespace {

// Strips only the blank character, unlike QString::trimmed, so a leading or trailing tab is kept.
QString trimmedBlanks(QString text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    qsizetype end = text.size();
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

// Expects a value that is not null; posValue deals with null first. Text and the remaining kinds
// leave the switch and are read as plain text.
QString plainText(const db::Query& row, const PosColumn& column)
{
    switch (column.kind) {
    case database::ColumnClass::SmallInt:
    case database::ColumnClass::Int:
        return QString::number(row.integer(column.name));
    case database::ColumnClass::Numeric:
        return core::exchangeNumber(row.decimal(column.name));
    case database::ColumnClass::Float:
        return core::exchangeNumber(row.value(column.name).toDouble());
    case database::ColumnClass::Date:
        return row.date(column.name).toString(QStringLiteral("dd/MM/yyyy"));
    case database::ColumnClass::Timestamp: {
        const QDateTime moment = row.dateTime(column.name);
        // A time of exactly midnight counts as a date without time: 5 January 2026 00:00 gives
        // "05/01/2026", and one second later gives "05/01/2026 00:00:01".
        return moment.time() == QTime(0, 0) ? moment.date().toString(QStringLiteral("dd/MM/yyyy"))
                                            : moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case database::ColumnClass::Text:
    case database::ColumnClass::Other:
        break;
    }
    return row.text(column.name);
}

}  // namespace

QString posValue(const db::Query& row, const PosColumn& column)
{
    if (row.isNull(column.name))
        return {};
    QString text = plainText(row, column);
    // Replacing comes before trimming, so blanks made from commas at the ends go as well: ",A,B,"
    // becomes "A B".
    text.replace(u',', u' ').replace(u'\r', u' ');
    return trimmedBlanks(text);
}

// "1252" is folded into the empty setting, so both take the core conversion. Another page is tried
// once here, for example "1256" as "windows-1256", so that a bad setting fails before a file is
// written.
PosEncoding::PosEncoding(const QString& codePage) : codePage_(codePage.trimmed())
{
    if (codePage_ == u"1252")
        codePage_.clear();
    if (!codePage_.isEmpty() && !QStringEncoder(QStringLiteral("windows-%1").arg(codePage_).toLatin1().constData()).isValid())
        throw core::Error(QStringLiteral("The code page %1 cannot be written.").arg(codePage_));
}

QByteArray PosEncoding::encode(const QString& text) const
{
    if (codePage_.isEmpty())
        return core::toWindows1252(text);
    // A converter carries state between calls, so a fresh one is made for each text and the method
    // can stay const.
    QStringEncoder encoder(QStringLiteral("windows-%1").arg(codePage_).toLatin1().constData());
    return encoder.encode(text);
}

QString PosEncoding::decode(const QByteArray& bytes) const
{
    if (codePage_.isEmpty())
        return core::fromWindows1252(bytes);
    QStringDecoder decoder(QStringLiteral("windows-%1").arg(codePage_).toLatin1().constData());
    return decoder.decode(bytes);
}

qint64 writePosFile(const QString& path, db::Query& rows, const std::vector<PosColumn>& columns,
                    const PosEncoding& encoding, const PosCell& cell)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw core::Error(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
    QStringList names;
    for (const PosColumn& column : columns)
        names << u'[' + column.name + u']';
    QByteArray out = encoding.encode(names.join(u',')) + "\r\n";
    qint64 count = 0;
    QStringList values;
    while (rows.next()) {
        values.clear();
        for (int i = 0; i < int(columns.size()); ++i) {
            // Text from the callback goes in as it stands, without the cleaning of posValue, so it
            // must itself be free of commas and line ends.
            const std::optional<QString> own = cell ? cell(rows, i) : std::nullopt;
            values << (own ? *own : posValue(rows, columns[std::size_t(i)]));
        }
        out += encoding.encode(values.join(u',')) + "\r\n";
        ++count;
        // Output is gathered and written each time it passes 1 MiB, which keeps memory bounded for
        // streamed rows.
        if (out.size() > (1 << 20)) {
            if (file.write(out) != out.size())
                throw core::Error(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
            out.clear();
        }
    }
    // Writes what is left, which for a query without rows is just the header. The flush brings out
    // a write error while it can still be reported.
    if (file.write(out) != out.size() || !file.flush())
        throw core::Error(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
    return count;
}

}  // namespace shell::transfer
