#pragma once

#include "platform/db/query.h"

namespace promise_test {

// Two locations, the collection types of the promise checks at location 2
// (set up, not set up, "__-___-____", an account without sub-ledgers) and
// one customer, 11, under the hire purchase account.
inline void addPromiseSetup(db::Connection& connection)
{
    for (const char* sql :
         {"INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Head office'), (2, 'Branch')",
          "INSERT INTO ICTRTYP (TypeID, Descp) VALUES ('HP', 'Hire purchase'), ('CS', 'Cash'), ('NA', 'No account'), "
          "('EM', 'Empty account')",
          "INSERT INTO PSCOLL (LocID, TypeID, AccountID) VALUES (2, 'HP', '03-001-0001'), (2, 'NA', '__-___-____'), "
          "(2, 'EM', '03-009-0001')",
          "INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName, OldSL) VALUES ('03-001-0001', 11, 'Nadia Karim', ' K-11 ')"})
        db::execute(connection, QLatin1String(sql));
}

}  // namespace promise_test
