#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

#include <vector>

namespace report::pdf {

// The objects of one PDF file, written as they come, with the offsets the
// cross-reference table needs. Throws core::Error when the file cannot be
// written.
class PdfFile {
public:
    explicit PdfFile(const QString& path);

    // A number for an object written now or later.
    int reserve();
    void writeObject(int number, QByteArrayView body);
    // A stream of `data`, compressed here; `extra` goes into its dictionary.
    void writeStream(int number, QByteArrayView extra, QByteArrayView data);
    // A stream whose data is deflated already.
    void writeDeflated(int number, QByteArrayView extra, QByteArrayView deflated);
    // The cross-reference table and trailer; every reserved object must be
    // written by then.
    void finish(int catalog, int info);

private:
    void begin(int number);
    void write(QByteArrayView bytes);

    QString path_;
    QFile file_;
    qint64 offset_ = 0;
    std::vector<qint64> offsets_{0};
};

}  // namespace report::pdf
