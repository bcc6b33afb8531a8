#include "gl/accountposting/rules/hire_sale_charges.h"

#include "platform/db/query.h"

namespace gl::accountposting {

core::Decimal hireSaleCharges(db::Connection& company, std::int64_t locId, std::int64_t docNo,
                              std::optional<std::int64_t> returnedDocNo)
{
    const long long location = locId;
    if (!returnedDocNo) {
        db::Query plan(company, "SELECT HireAmt FROM PSINSTLH WHERE LocID = ? AND DocNo = ?");
        plan.exec({location, static_cast<long long>(docNo)});
        return plan.next() ? plan.decimal("HireAmt") : core::Decimal();
    }
    // A second return of the same sale must not take the charges off again.
    db::Query returned(company, "SELECT p.HireAmt FROM PSINSTLH p WHERE p.LocID = ? AND p.DocNo = ? AND NOT EXISTS"
                                " (SELECT 1 FROM PSSALEH r WHERE r.LocID = p.LocID AND r.RetDocNo = p.DocNo"
                                " AND r.DocNo < ?)");
    returned.exec({location, static_cast<long long>(*returnedDocNo), static_cast<long long>(docNo)});
    return returned.next() ? -returned.decimal("HireAmt") : core::Decimal();
}

}  // namespace gl::accountposting
