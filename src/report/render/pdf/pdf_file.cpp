/*
 * Writes PDF objects to disk in whatever order they come, noting where each begins. Callers
 * reserve a number, may refer to it before its object exists, write the object, and finish with
 * the table of offsets. Every byte goes through write(), whose running count is the source of
 * those offsets.
 */
#include "report/render/pdf/pdf_file.h"

#include "core/error.h"
#include "report/render/pdf/deflater.h"
#include "report/render/pdf/pdf_syntax.h"

namespace report::pdf {

PdfFile::PdfFile(const QString& path) : path_(path), file_(path)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw core::Error(QStringLiteral("The PDF file %1 cannot be written.").arg(path));
    write("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n");
}

int PdfFile::reserve()
{
    // Entry 0 is taken by the table's free-list head, so the first number handed out is 1; -1
    // stands until begin() records an offset.
    offsets_.push_back(-1);
    return int(offsets_.size() - 1);
}

void PdfFile::begin(int number)
{
    offsets_[std::size_t(number)] = offset_;
    QByteArray head;
    appendInteger(head, number);
    head.append(" 0 obj\n");
    write(head);
}

void PdfFile::write(QByteArrayView bytes)
{
    if (file_.write(bytes.data(), bytes.size()) != bytes.size())
        throw core::Error(QStringLiteral("The PDF file %1 cannot be written: %2").arg(path_, file_.errorString()));
    offset_ += bytes.size();
}

void PdfFile::writeObject(int number, QByteArrayView body)
{
    begin(number);
    write(body);
    write("\nendobj\n");
}

void PdfFile::writeStream(int number, QByteArrayView extra, QByteArrayView data)
{
    Deflater deflater(6);
    writeDeflated(number, extra, deflater.compress(data));
}

void PdfFile::writeDeflated(int number, QByteArrayView extra, QByteArrayView deflated)
{
    begin(number);
    QByteArray dict("<< /Filter /FlateDecode /Length ");
    // The length counts the compressed bytes alone, not the line break before endstream.
    appendInteger(dict, deflated.size());
    if (!extra.isEmpty())
        dict.append(' ').append(extra);
    dict.append(" >>\nstream\n");
    write(dict);
    write(deflated);
    write("\nendstream\nendobj\n");
}

void PdfFile::finish(int catalog, int info)
{
    const qint64 table = offset_;
    QByteArray xref("xref\n0 ");
    appendInteger(xref, qint64(offsets_.size()));
    xref.append("\n0000000000 65535 f \n");
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        if (offsets_[i] < 0)
            throw core::Error(QStringLiteral("The PDF file %1 lacks object %2.").arg(path_).arg(i));
        // Readers find an entry by its number, so each takes exactly 20 bytes: offset 1234 gives
        // 0000001234, then 00000 n, a space and a line feed.
        const QByteArray at = QByteArray::number(offsets_[i]);
        xref.append(QByteArray(10 - at.size(), '0')).append(at).append(" 00000 n \n");
    }
    xref.append("trailer\n<< /Size ");
    appendInteger(xref, qint64(offsets_.size()));
    xref.append(" /Root ");
    appendInteger(xref, catalog);
    xref.append(" 0 R /Info ");
    appendInteger(xref, info);
    xref.append(" 0 R >>\nstartxref\n");
    appendInteger(xref, table);
    xref.append("\n%%EOF\n");
    write(xref);
    // QFile buffers its writes, so a full disk may show only here.
    if (!file_.flush())
        throw core::Error(QStringLiteral("The PDF file %1 cannot be written: %2").arg(path_, file_.errorString()));
    file_.close();
}

}  // namespace report::pdf
