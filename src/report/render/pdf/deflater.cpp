/*
 * Wraps one libdeflate compressor, allocated on construction and freed on destruction, and turns
 * each block of data into a complete zlib stream.
 */
#include "report/render/pdf/deflater.h"

#include <libdeflate.h>

#include <new>

namespace report::pdf {

Deflater::Deflater(int level) : compressor_(libdeflate_alloc_compressor(level))
{
    if (!compressor_)
        throw std::bad_alloc();
}

Deflater::~Deflater()
{
    libdeflate_free_compressor(compressor_);
}

QByteArray Deflater::compress(QByteArrayView data)
{
    // The bound covers the worst case, incompressible data included, so the output cannot run out
    // of room; the unused tail is cut off below.
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor_, std::size_t(data.size()))), Qt::Uninitialized);
    const std::size_t size = libdeflate_zlib_compress(compressor_, data.data(), std::size_t(data.size()), out.data(),
                                                      std::size_t(out.size()));
    out.truncate(qsizetype(size));
    return out;
}

}  // namespace report::pdf
