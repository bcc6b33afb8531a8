#pragma once

#include "core/decimal.h"
#include "database/subledger_account.h"

#include <QString>

#include <cstdint>

namespace pos {

// The customer's sub-ledger account (GLAMFSL) as the customer screen keeps it.
struct CustomerAccount : database::SubLedgerDetails {
    CustomerAccount() { classId = QStringLiteral("Z"); }

    core::Decimal credit;
    int ledgerType = -1;  // 0 "Both", 1 "Receivables", 2 "Payables", -1 none
};

// The buyer or a guarantor of a hire customer; the buyer has no name column.
struct Person {
    QString name;
    QString fatherName;
    QString residentialAddress;
    QString permanentAddress;
    QString officeAddress;
    QString phone;
    QString nic;
    QString occupation;
    QString designation;
    core::Decimal monthlyIncome;
};

// The personal record of a hire customer (PSCUS).
struct PersonalRecord {
    Person buyer;
    Person guarantor1;
    Person guarantor2;
    std::int64_t areaId = 0;
};

// A customer of one location and transaction type.
struct Customer {
    std::int64_t locId = 0;
    QString typeId;
    std::int64_t id = 0;
    CustomerAccount account;
    PersonalRecord personal;
};

}  // namespace pos
