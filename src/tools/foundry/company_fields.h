#pragma once

#include "security/profile_connection.h"

#include <QDate>
#include <QString>

namespace foundry {

// Page 1 of the wizard: the profile of the new company.
struct CompanyProfileFields {
    QString databaseId;
    QString description;
    // Type, server, port, login, password and database (the file for the
    // file type), as the profile editor has them.
    security::ProfileConnectionFields connection;
};

// Pages 2 to 4: what the first set-up rows hold.
struct CompanySetup {
    QDate fiscalFrom = QDate::currentDate();
    QDate fiscalTo = QDate::currentDate();
    QString firstSegmentName = QStringLiteral("Main");
    QString secondSegmentName = QStringLiteral("Control");
    QString taxClassId = QStringLiteral("A");
    QString registrationNumber = QStringLiteral("DUMMY");
    QString taxPercentage = QStringLiteral("0");
    QString locationId = QStringLiteral("1");
    QString locationName = QStringLiteral("Head Office");
    bool singleUserReceipt = true;
    QString segment1 = QStringLiteral("Category");
    QString segment2 = QStringLiteral("Department");
    QString segment3 = QStringLiteral("Sub Category");
    bool allowNegative = false;
    bool errorOnEmptySerial = false;
    bool allowLocationEdit = true;
    bool currentDateOnly = false;
    bool salesAccountsFromInventory = true;
    int costingMethod = 2;  // 0 FIFO, 1 LIFO, 2 moving average
    bool taxIncludedInPrice = true;
    int invoiceCopies = 1;
    int paymentCopies = 1;
};

}  // namespace foundry
