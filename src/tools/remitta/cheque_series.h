#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <vector>

namespace remitta {

// One row of the series list, as the grid shows and edits it.
struct ChequeRow {
    QString serialNo;
    QString chequeNo;
    QString chequeDate;  // "dd-MMM-yyyy" in the workstation's language
    QString day;
    QString amount;
};

// What Create gives: the rows and the count label, or a refusal.
struct ChequeSeries {
    QString refusal;  // empty when the series was made
    std::vector<ChequeRow> rows;
    QString countLabel;
};

inline const QString emptyCountLabel = QStringLiteral("0 Cheques (0)");

// Monthly cheques from the first number to the last, counted from the start
// date (a missing day gives the month's last day); a cheque due on a Friday
// moves to the Saturday. Names of months and days follow `locale`.
ChequeSeries createSeries(const QString& fromChequeNo, const QString& toChequeNo, const QString& amount,
                          const QDate& startDate, const QLocale& locale = QLocale());

// The due date of a row's date cell, as createSeries writes it under `locale`.
QDate chequeDateOf(const QString& cell, const QLocale& locale = QLocale());

}  // namespace remitta
