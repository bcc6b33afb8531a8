#pragma once

#include <QByteArray>
#include <QByteArrayView>

struct libdeflate_compressor;

namespace report::pdf {

// zlib streams for FlateDecode. One per thread: a compressor is not shared.
class Deflater {
public:
    explicit Deflater(int level);
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    QByteArray compress(QByteArrayView data);

private:
    libdeflate_compressor* compressor_;
};

}  // namespace report::pdf
