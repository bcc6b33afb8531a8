/*
 * Holds the fixed table of printable document kinds and the check of a typed report name.
 */
#include "inventory/reports/document_kinds.h"

namespace inventory {

const std::vector<DocumentKind>& documentKinds()
{
    // The printing dialog uses the position in this table as its list index and stores that index
    // between runs, so a kind put in the middle would turn a stored choice into another document.
    // Built once, the table lets callers hold references to its entries.
    static const std::vector<DocumentKind> kinds{
        {"Purchase Orders", "ICPO.rpt", "Purchase Order",
         "SELECT LocID, DocNo, DocDate, AccountID, Narration FROM POH", std::nullopt},
        {"Receipts", "ICRCP.rpt", "Receiving Slip",
         "SELECT LocID, DocNo, DocDate, AccountID, Narration FROM ICRECH", std::nullopt},
        {"Returns", "ICRET.rpt", "Retrun Slip", "SELECT LocID, DocNo, DocDate, AccountID, Narration FROM ICRETH",
         std::nullopt},
        {"Requisitions", "ICREQ.RPT", "Requisitions", "SELECT LocID, DocNo, DocDate, Narration FROM REQH",
         std::nullopt},
        {"Non-Stock Outward", "ICNSGP.rpt", "Inward/Outward Gate Passes",
         "SELECT TypeID, DocNo, docdate, Narration FROM ICNSGPH", 1},
        {"Non-Stock Inward", "ICNSGP.rpt", "Inward/Outward Gate Passes",
         "SELECT TypeID, DocNo, docdate, Narration FROM ICNSGPH", 0},
    };
    return kinds;
}

bool isPlainReportName(const QString& name)
{
    // "ICPO.rpt" passes; "sub/ICPO.rpt" and "..\ICPO.rpt" do not, and neither does "a..b.rpt".
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String(".."));
}

}  // namespace inventory
