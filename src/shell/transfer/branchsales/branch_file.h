#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace shell::transfer {

// A branch file "fb<table>.txt": the staging table it fills ("fbMSale.txt"
// fills MSale).
QString stagingTableOf(const QString& fileName);

// A line's values split at every ",", at most the first 51.
QStringList branchFields(const QString& line);
inline constexpr int kBranchFieldLimit = 51;

// A sale date of a branch file, "dd/MM/yyyy"; an invalid date for any other text.
QDate branchDay(const QString& text);

// The staging tables a branch zip may fill: the machine setting
// "StagingTables" (names joined by ","), MSale when it is not set.
QStringList stagingTables();

// What the sales file tells of itself: the location of its last data line,
// the dates of its first and last, as the file writes them.
struct BranchDay {
    QString location;
    QString firstDate;
    QString lastDate;
    int firstLine = 0;  // the lines they stand on, from 1
    int lastLine = 0;
    bool isEmpty() const { return location.isEmpty() || firstDate.isEmpty() || lastDate.isEmpty(); }
};

inline const QString kSalesFileName = QStringLiteral("fbMSale.txt");

// Reads the day of the sales file; nothing for a file with no data line.
// Throws core::Error naming the file when it cannot be read.
BranchDay readBranchDay(const QString& path, const QString& codePage = {});

// The lines of a branch file as text: CR LF or LF ends a line; an end at the
// very end gives no further line. Throws core::Error naming the file.
QStringList branchFileLines(const QString& path, const QString& codePage = {});

}  // namespace shell::transfer
