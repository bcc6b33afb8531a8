#include "gl/accountposting/rules/hire_sale_charges.h"

namespace gl::accountposting {

QString hireSaleChargesColumn()
{
    // A second return of the same sale must not take the charges off again.
    return QStringLiteral(
        "CASE WHEN h.RetDocNo IS NULL"
        " THEN (SELECT p.HireAmt FROM PSINSTLH p WHERE p.LocID = h.LocID AND p.DocNo = h.DocNo)"
        " ELSE -(SELECT p.HireAmt FROM PSINSTLH p WHERE p.LocID = h.LocID AND p.DocNo = h.RetDocNo AND NOT EXISTS"
        " (SELECT 1 FROM PSSALEH r WHERE r.LocID = p.LocID AND r.RetDocNo = p.DocNo AND r.DocNo < h.DocNo)) END");
}

}  // namespace gl::accountposting
