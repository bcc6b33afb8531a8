// The .xls reader: one workbook read through libfreexl in a process of its
// own, under limits of time and memory, so that a damaged file that crashes
// or stalls the library cannot reach the program that asked for it.
//
//   xlsread FILE           the sheet names
//   xlsread FILE INDEX     those, and the cells of the sheet at INDEX (0-based)
//
// It writes the frames of platform/spreadsheet/xls_frames.h to its output
// and exits 0 only when the file was read whole; any refusal exits 1.
#include "platform/spreadsheet/xls_frames.h"

#include <freexl.h>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

namespace frames = platform::xlsframes;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The whole grid of the format in the library's cells takes some 400 MB.
constexpr rlim_t kMostMemory = rlim_t(1) << 30;
constexpr rlim_t kMostCpuSeconds = 30;

void limit(int resource, rlim_t most)
{
    const rlimit limits{most, most};
    setrlimit(resource, &limits);
}

// The program that started it kills it after its own time limit; these
// hold even if that program is gone. The address sanitizer maps terabytes
// of shadow memory, so its builds go without the memory limit.
void limitItself()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!kAddressSanitizer)
        limit(RLIMIT_AS, kMostMemory);
    limit(RLIMIT_CPU, kMostCpuSeconds);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, 0);
}

void put(unsigned char* at, std::uint64_t value, int bytes)
{
    for (int byte = 0; byte < bytes; ++byte)
        at[byte] = static_cast<unsigned char>((value >> (8 * byte)) & 0xFF);
}

class FrameWriter {
public:
    void frame(char tag, const void* payload, std::uint32_t size)
    {
        unsigned char header[frames::kHeaderBytes] = {static_cast<unsigned char>(tag)};
        put(header + 1, size, 4);
        write(header, sizeof header);
        write(payload, size);
    }

    void cell(std::uint32_t row, std::uint16_t column, std::uint8_t type, const void* value, std::uint32_t size)
    {
        unsigned char head[frames::kHeaderBytes + frames::kCellHeadBytes] = {static_cast<unsigned char>(frames::kCell)};
        put(head + 1, frames::kCellHeadBytes + size, 4);
        put(head + 5, row, 4);
        put(head + 9, column, 2);
        head[11] = type;
        write(head, sizeof head);
        write(value, size);
    }

    bool finish()
    {
        frame(frames::kEnd, nullptr, 0);
        return std::fflush(stdout) == 0 && !failed_;
    }

private:
    void write(const void* data, std::size_t size)
    {
        if (size > 0 && std::fwrite(data, 1, size, stdout) != size)
            failed_ = true;
    }

    bool failed_ = false;
};

bool writeCell(FrameWriter& out, std::uint32_t row, std::uint16_t column, const FreeXL_CellValue& value)
{
    unsigned char number[8];
    switch (value.type) {
    case FREEXL_CELL_NULL:
        return true;
    case FREEXL_CELL_INT:
        put(number, static_cast<std::uint32_t>(value.value.int_value), 4);
        out.cell(row, column, value.type, number, 4);
        return true;
    case FREEXL_CELL_DOUBLE: {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value.value.double_value, sizeof bits);
        put(number, bits, 8);
        out.cell(row, column, value.type, number, 8);
        return true;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        if (!value.value.text_value)
            return false;
        const std::string_view text(value.value.text_value);
        if (text.size() > frames::kMostTextBytes)
            return false;
        out.cell(row, column, value.type, text.data(), static_cast<std::uint32_t>(text.size()));
        return true;
    }
    default:
        return false;
    }
}

bool sheetIndex(const char* text, unsigned count, unsigned short& index)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (!*text || *end || value >= count)
        return false;
    index = static_cast<unsigned short>(value);
    return true;
}

// The sheet's cells, row by row. The dimensions a file declares are bounded
// by the format's grid: a damaged record must not walk billions of rows.
bool writeSheet(FrameWriter& out, const void* handle, unsigned short index)
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return false;
    if (rows > frames::kMostRows || columns > frames::kMostColumns)
        return false;
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK || !writeCell(out, row, column, value))
                return false;
        }
    }
    return true;
}

bool read(const char* path, const char* sheet)
{
    FrameWriter out;
    const void* handle = nullptr;
    // Only the names asked: the cells are left unread.
    const int opened = sheet ? freexl_open(path, &handle) : freexl_open_info(path, &handle);
    if (opened != FREEXL_OK)
        return false;
    unsigned int count = 0;
    bool read = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK && count <= frames::kMostSheets;
    for (unsigned int at = 0; read && at < count; ++at) {
        const char* name = nullptr;
        read = freexl_get_worksheet_name(handle, static_cast<unsigned short>(at), &name) == FREEXL_OK && name
               && std::strlen(name) <= frames::kMostTextBytes;
        if (read)
            out.frame(frames::kSheetName, name, static_cast<std::uint32_t>(std::strlen(name)));
    }
    unsigned short index = 0;
    if (read && sheet)
        read = sheetIndex(sheet, count, index) && writeSheet(out, handle, index);
    freexl_close(handle);
    return read && out.finish();
}

}  // namespace

int main(int argc, char** argv)
{
    limitItself();
    if (argc != 2 && argc != 3)
        return 2;
    return read(argv[1], argc == 3 ? argv[2] : nullptr) ? EXIT_SUCCESS : EXIT_FAILURE;
}
