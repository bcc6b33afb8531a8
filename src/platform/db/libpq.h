#pragma once

// libpq as Qt's PostgreSQL driver loads it. The libraries do not link
// libpq, so a start that opens no server loads neither it nor the twenty
// libraries it needs (TLS, Kerberos, LDAP); code that calls into it holds a
// connection of that driver, which has loaded it. Sources include this
// header in place of <libpq-fe.h> and call the functions by their names;
// each function they call is listed here once.
#include <libpq-fe.h>

#define KESTRIX_LIBPQ_FUNCTIONS(X)                  \
    X(transactionStatus, PQtransactionStatus)       \
    X(execParams, PQexecParams)                     \
    X(resultStatus, PQresultStatus)                 \
    X(resultErrorField, PQresultErrorField)         \
    X(resultErrorMessage, PQresultErrorMessage)     \
    X(clear, PQclear)

namespace db::libpq {

struct Functions {
#define KESTRIX_LIBPQ_MEMBER(member, name) decltype(&::name) member;
    KESTRIX_LIBPQ_FUNCTIONS(KESTRIX_LIBPQ_MEMBER)
#undef KESTRIX_LIBPQ_MEMBER
};

// Found in the loaded library at the first call; core::Error when libpq
// cannot be loaded or lacks one of them.
const Functions& functions();

}  // namespace db::libpq

#define PQtransactionStatus ::db::libpq::functions().transactionStatus
#define PQexecParams ::db::libpq::functions().execParams
#define PQresultStatus ::db::libpq::functions().resultStatus
#define PQresultErrorField ::db::libpq::functions().resultErrorField
#define PQresultErrorMessage ::db::libpq::functions().resultErrorMessage
#define PQclear ::db::libpq::functions().clear
