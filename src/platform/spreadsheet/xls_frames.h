#pragma once

// What the .xls reader program (tools/xlsread) hands back over its output,
// and what the program that started it reads (xls_workbook.cpp). Plain C++:
// the reader links nothing of the suite's.
//
// The output is a run of frames, each a tag byte, the payload's length
// (4 bytes, least significant first) and the payload:
//   'N' a sheet's name, UTF-8, one frame per sheet in workbook order
//   'C' a cell of the sheet asked for, rows in order and the cells of a row
//       in order: row (4 bytes), column (2 bytes), the library's cell type
//       (1 byte), then the value: 4 bytes for a whole number, 8 for a
//       double (IEEE), UTF-8 text for the others; dates as "yyyy-mm-dd"
//       text in the workbook's own date system
//   'Z' the end; nothing follows, and the reader exits 0.
// Empty cells are left out. Numbers are little-endian.

#include <cstdint>

namespace platform::xlsframes {

constexpr char kSheetName = 'N';
constexpr char kCell = 'C';
constexpr char kEnd = 'Z';

constexpr std::uint32_t kHeaderBytes = 5;
constexpr std::uint32_t kCellHeadBytes = 7;

// The format's own grid: 65,536 rows of 256 columns.
constexpr std::uint32_t kMostRows = 65536;
constexpr std::uint32_t kMostColumns = 256;
constexpr std::uint32_t kMostSheets = 65535;
// A cell's text or a sheet's name; the format's own cells hold 32,767
// characters.
constexpr std::uint32_t kMostTextBytes = 1 << 20;

// The library's cell types (freexl.h), so that the reading side needs no
// header of the library.
enum CellType : std::uint8_t {
    kWhole = 102,
    kDouble = 103,
    kText = 104,
    kSharedText = 105,
    kDate = 106,
    kDateTime = 107,
    kTime = 108,
};

}  // namespace platform::xlsframes
