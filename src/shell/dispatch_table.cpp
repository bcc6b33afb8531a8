/*
 * Holds the fixed table that turns a menu key into the screen to open and the way to open it.
 * Small builder functions fill one DispatchEntry per row, and buildTable lists the rows.
 * dispatchTable builds that list once and keeps it, and the lookups by key and by ProgID hand out
 * pointers into it. Keys and ProgIDs are compared without regard to case, since the rows
 * themselves mix spellings such as QvIcSetup and QVICSETUP.
 */
#include "shell/dispatch_table.h"

#include <QHash>

namespace shell {

namespace {

using Action = DispatchEntry::Action;

// Starting point of the other builders. What a builder does not set keeps the default of
// DispatchEntry: empty texts, document type 0 and false for the switches.
DispatchEntry make(const char* key, Action action)
{
    DispatchEntry entry;
    entry.key = QLatin1String(key);
    entry.action = action;
    return entry;
}

// The caption is more than a title: the dispatcher looks for an open window by it before making a
// new one. GLCOA and CS00 share "ACCOUNT LISTINGS", so the second key brings forward the window
// the first one opened. A flag other than "T" leaves the entry a plain, non-editing one.
DispatchEntry control(const char* key, const char* progId, const char* caption, const char* flag = "")
{
    DispatchEntry entry = make(key, Action::LoadControl);
    entry.progId = QLatin1String(progId);
    entry.caption = QLatin1String(caption);
    entry.flag = QLatin1String(flag);
    return entry;
}

// A window of the program; progId names the control sited on it, if any.
DispatchEntry window(const char* key, const char* name, const char* progId = "")
{
    // The dispatcher keeps one window per window name, not per key, so ICItems and MM01 both lead
    // to the same frmItems. It also creates the window by that name; progId is there for
    // entriesOpening, which cannot find a row that has none.
    DispatchEntry entry = make(key, Action::SharedWindow);
    entry.window = QLatin1String(name);
    entry.progId = QLatin1String(progId);
    return entry;
}

// Takes the entry by value so that builders can be nested in one row. setsAllowEdit tells an
// explicit false from a value that was never given: ICCons and ICConsE share frmCons, so the key
// for plain entry has to state false, or the window could stay in the mode the editing key left.
DispatchEntry withEdit(DispatchEntry entry, bool allowEdit)
{
    entry.setsAllowEdit = true;
    entry.allowEdit = allowEdit;
    return entry;
}

// Passed on to the dispatcher's show, which gives the window the focus after activating it.
DispatchEntry focused(DispatchEntry entry)
{
    entry.focusAfterShow = true;
    return entry;
}

// Same fields as a shared window with only the action replaced, so the dispatcher makes another
// instance without looking for an open one.
DispatchEntry newWindow(const char* key, const char* name, const char* progId = "")
{
    DispatchEntry entry = window(key, name, progId);
    entry.action = Action::NewWindow;
    return entry;
}

// For window rows, whose builder takes no caption. PSSalesE gets "Sales Entry Editing" as its
// title this way, while PSSales keeps the title its window brings along.
DispatchEntry captioned(DispatchEntry entry, const char* caption)
{
    entry.caption = QLatin1String(caption);
    return entry;
}

// One control serves several kinds of document, told apart by the number that becomes its
// DocumentType: ICRec passes 0, ICRet 1 and ICOpening 9. The caption stays empty, which makes the
// dispatcher leave the window title alone.
DispatchEntry receipt(const char* key, int documentType, bool allowEdit)
{
    DispatchEntry entry = withEdit(make(key, Action::Receipt), allowEdit);
    entry.progId = QStringLiteral("QvICREC.ctlICREC");
    entry.documentType = documentType;
    return entry;
}

// Leaves the caption empty as receipt does, so the title is not overwritten.
DispatchEntry purchaseOrder(const char* key, bool allowEdit)
{
    DispatchEntry entry = withEdit(make(key, Action::PurchaseOrder), allowEdit);
    entry.progId = QStringLiteral("QvPO.ctlPO");
    return entry;
}

// The caption follows the mode: PSAdjE passes true and gets "POS Adjustments Editing", PSAdj
// passes false and gets the plain one.
DispatchEntry saleAdjustment(const char* key, bool allowEdit)
{
    DispatchEntry entry = withEdit(make(key, Action::SaleAdjustment), allowEdit);
    entry.progId = QStringLiteral("QvPSADJ.ctlPSAdj");
    entry.caption = allowEdit ? QStringLiteral("POS Adjustments Editing") : QStringLiteral("POS Adjustments");
    return entry;
}

// The two switches are independent: PSPYRecE1 passes true and false, PSPYRecE false and true. Only
// allowEdit counts as editing for opensForEditing, so entriesOpening lists PSPYRecE among the
// non-editing keys.
DispatchEntry paymentReceipt(const char* key, bool allowEdit, bool onlyStatusUpdate)
{
    DispatchEntry entry = withEdit(make(key, Action::PaymentReceipt), allowEdit);
    entry.window = QStringLiteral("frmPyRec");
    entry.progId = QStringLiteral("QvPYREC.ctlPYRec");
    entry.onlyStatusUpdate = onlyStatusUpdate;
    return entry;
}

// allowEdit is set directly, not through withEdit, because the journal has its own route: the
// dispatcher passes the value to openJournal, which writes it to the control's IsEdit. The entry
// still counts as editing for entriesOpening.
DispatchEntry journal(const char* key, bool editing)
{
    DispatchEntry entry = make(key, Action::Journal);
    entry.window = QStringLiteral("frmJV");
    entry.progId = QStringLiteral("QvGLTRNS.ctlGLJV");
    entry.bookId = QStringLiteral("JV");
    entry.allowEdit = editing;
    return entry;
}

// The caption must differ between the two kinds, as an open gate pass window is found again by it.
// NIGP passes 0 and NOGP 1, and the number becomes the control's DocumentType.
DispatchEntry gatePass(const char* key, const char* caption, int documentType)
{
    DispatchEntry entry = make(key, Action::GatePass);
    entry.progId = QStringLiteral("QvNSOGP.ctlNSOGP");
    entry.caption = QLatin1String(caption);
    entry.documentType = documentType;
    return entry;
}

// The same control edits more than one code table; the table name picks which, and the caption
// keeps the windows of ICOPT4 and ICOPT5 apart.
DispatchEntry optionColumns(const char* key, const char* table, const char* caption)
{
    DispatchEntry entry = make(key, Action::OptionColumns);
    entry.progId = QStringLiteral("QVICSETUP.CTLOPTCOLS");
    entry.tableName = QLatin1String(table);
    entry.caption = QLatin1String(caption);
    return entry;
}

// An alias is simply a second row with the same contents, such as FB01 beside GLTrans. A new key
// must differ from the others by more than its case, because the index by key would keep only the
// later of two such rows. The order of the rows is also the order in which entriesOpening returns
// them.
std::vector<DispatchEntry> buildTable()
{
    return {
        make("AdminUsers", Action::SetupUsers),
        make("SU01", Action::SetupUsers),
        make("AdminUserAuth", Action::SetupUserRights),
        make("UserLocs", Action::SetupUserLocs),

        window("GLOptions", "frmGLOptions", "QvGLOPT.ctlOptions"),
        window("GLSeg1", "frmGLSeg1", "QvGLAMF.ctlGLSeg1"),
        window("GLSeg2", "frmGLSeg2", "QvGLAMF.ctlGLSeg2"),
        window("GLAMF", "frmGLAMF", "QvGLAMF.ctlGLAMF"),
        window("ICSetup", "frmICSetup", "QvIcSetup.ctlIcSetup"),
        window("ICSeg1", "frmSeg1", "QvIcSetup.ctlIcSeg1"),
        window("ICSeg2", "frmSeg2", "QvIcSetup.ctlIcSeg2"),
        window("ICSeg3", "frmSeg3", "QvIcSetup.ctlIcSeg3"),
        window("ICItems", "frmItems", "QvIcSetup.ctlIcitem"),
        window("MM01", "frmItems", "QvIcSetup.ctlIcitem"),
        window("ICACC", "frmICACC", "QvICACC.ctlICACCTS"),
        window("PSOpt", "frmPSOptions", "QvPSSTUP.ctlPSOPT"),
        withEdit(window("ICCons", "frmCons", "QvCONS.ctlCons"), false),
        withEdit(window("ICConsE", "frmCons", "QvCONS.ctlCons"), true),
        withEdit(window("ICTransfer", "frmTransfer", "QvTRNSFR.ctlTransfer"), false),
        withEdit(window("MIGO", "frmTransfer", "QvTRNSFR.ctlTransfer"), false),
        withEdit(window("ICTransferE", "frmTransfer", "QvTRNSFR.ctlTransfer"), true),
        window("AdminShortcuts", "frmAddIcon"),
        window("ADMINSQLUTL", "frmSQLUtl"),
        window("DUMPDATA", "frmdump"),
        window("ADMINTRIGGERS", "frmCT"),
        window("ADMINVIEWLOG", "frmLog"),
        window("ExportDB", "frmExport"),
        window("ImportDB", "frmImport"),
        window("ExportPOS", "frmExportPOS"),
        window("ImportPOS", "frmImportPOS"),
        window("GLYearEnd", "frmYearEnd"),
        window("FIXINSTALLMENTS", "frmFixInstl"),
        window("GLAMFN", "frmCOA"),
        window("FRDesign", "frmFR"),
        focused(window("Vouchin", "frmVouchin")),
        window("ICPRICN", "frmPricing"),
        window("ICOrds", "frmOrders"),
        window("ItemChange", "frmItemChange"),
        focused(window("StockAdj", "frmStockAdj")),
        window("NIGPP", "frmNSGP"),
        window("RECHIST", "frmRecHist"),
        window("ESTK", "frmEStock"),
        window("PSPaymentP", "frmCustPR"),

        withEdit(newWindow("PSSales", "frmPSEntry", "QvPSENT.ctlPSENTRY"), false),
        captioned(withEdit(newWindow("PSSalesE", "frmPSEntry", "QvPSENT.ctlPSENTRY"), true), "Sales Entry Editing"),
        paymentReceipt("PSPYRec", false, false),
        paymentReceipt("PSPYRecE1", true, false),
        paymentReceipt("PSPYRecE", false, true),
        focused(newWindow("PSCmpl", "frmClaims")),
        withEdit(newWindow("PSProm", "frmCustP"), false),
        withEdit(newWindow("PSPromE", "frmCustP"), true),
        purchaseOrder("PO", false),
        purchaseOrder("POE", true),
        receipt("ICRec", 0, false),
        receipt("ICRecE", 0, true),
        receipt("ICRet", 1, false),
        receipt("ICRetE", 1, true),
        receipt("ICOpening", 9, false),
        receipt("IC01", 9, false),
        receipt("ICOpeningE", 9, true),
        receipt("IC02", 9, true),
        saleAdjustment("PSAdj", false),
        saleAdjustment("PSAdjE", true),
        journal("GLTrans", false),
        journal("FB01", false),
        journal("GLTransE", true),
        journal("FB02", true),
        gatePass("NIGP", "Inward Gate Pass", 0),
        gatePass("NOGP", "Outward Gate Pass", 1),
        optionColumns("ICOpt4", "ICOPT4", "OPTION FIELD 4"),
        optionColumns("ICOpt5", "ICOPT5", "OPTION FIELD 5"),

        control("ADMINTXINC", "QVTAX.CTLINTAX", "INCOME TAXES"),
        control("AdminTXSL", "QVTAX.CTLSLTAX", "SALES TAXES"),
        control("GLOptSeg", "QVGLAMF.CTLGLOPT", "OPTIONAL SEGMENTS"),
        control("GLBooks", "QVBKCNFG.CTLBOOKS", "ACCOUNT BOOKS"),
        control("GLBooksConfig", "QVBKCNFG.CTLBOOKSCONFIG", "BOOKS CONFIGURATIONS"),
        control("GLSubLedgers", "QVGLAMFSL.CTLGLAMFSL", "SUB LEDGERS SETUP"),
        control("GLPost", "QVGLPOST.CTLGLPOST", "VOUCHER POSTING..."),
        control("GLAccEdit", "QVUTILS.CTLACCEDIT", "ACCOUNTS TRANSFER"),
        control("GLCOA", "QVGLRPTS.CTLCOARPT", "ACCOUNT LISTINGS"),
        control("CS00", "QVGLRPTS.CTLCOARPT", "ACCOUNT LISTINGS"),
        control("GLVch", "QVGLRPTS.CTLGLVCH", "VOUCHER PRINTING"),
        control("GLGenLed", "QVGLRPTS.CTLLEDGER", "GENERAL LEDGER"),
        control("GLSubLed", "QVGLRPTS.CTLSUBLED", "SUB LEDGERS PRINT"),
        control("GLTrial", "QVGLRPTS.CTLTRIAL", "TRIAL BALANCE"),
        control("GLAging", "QVGLRPTS.CTLGLAGRPT", "ACCOUNTS AGING"),
        control("GLTRANRPT", "QVGLRPTS.CTLTRANS", "DAILY TRANSACTIONS"),
        control("ICLoc", "QVICLOC.CTLICLOC", "INVENTORY LOCATIONS"),
        control("ICAreas", "QVICLOC.CTLAREAS", "AREA SETUP"),
        control("ICPRCL", "QVICSETUP.CTLPRCS", "PRICE LIST CODES"),
        control("ICPRIC", "QVICSETUP.CTLITEMPRICING", "ITEM PRICING"),
        control("ICTrTyp", "QVICACC.CTLICTRTYPE", "TRANSACTION TYPES"),
        control("PSTrTyp", "QVICACC.CTLICTRTYPE", "TRANSACTION TYPES"),
        control("ICIncentives", "QVICINCN.CTLICINCENTIVES", "INCENTIVES"),
        control("ICCCnt", "QVICACC.CTLCOSTCENTERS", "COST CENTERS"),
        control("ICReorder", "QVICRL.CTLREORDER", "REORDER LEVEL SETUP"),
        control("ICDayEnd", "QVACPOST.CTLACCPOST", "POSTING TO ACCOUNTS MODULE"),
        control("ICCostRepair", "QVUCOST.CTLUPDATECOST", "COST REPAIR"),
        control("REQ", "QVREQ.CTLREQ", "REQUISITIONS ENTRY"),
        control("REQE", "QVREQ.CTLREQ", "REQUISITIONS EDITING", "T"),
        control("ICBOM", "QVICASMB.CTLBOM", "BILL OF MATERIALS"),
        control("ICBOME", "QVICASMB.CTLBOM", "BILL OF MATERIALS", "T"),
        control("ICAsmb", "QVICASMB.CTLASSEMBLY", "ASSEMBLIES"),
        control("ICAsmbE", "QVICASMB.CTLASSEMBLY", "ASSEMBLIES EDITING", "T"),
        control("OGP99", "QvAPRV.ctlApproval", "OGP Approvals"),
        control("PSColl", "QVPSSTUP.CTLCOLL", "ACCOUNTS"),
        control("PSCust", "QVPSSTUP.CTLCUST", "CUSTOMERS"),
        control("PSRecTyp", "QVPSSTUP.CTLRECTYP", "RECEIPT TYPES"),
        control("PSSO", "QVPSORD.CTLORDH", "SALES ORDERS", "F"),
        control("PSSOE", "QVPSORD.CTLORDH", "SALES ORDERS EDITING", "T"),
        control("ICItemsRpt", "QVICRPTS.CTLITEMS", "ITEMS LISTING"),
        control("ICItmLedgRpt", "QVICRPTS.CTLITEMLEDGER", "ITEMS LEDGER"),
        control("ICConsolStock", "QVICRPTS.CTLCONSSTOCK", "CONSOLIDATED STOCK"),
        control("ICRecRpt", "QVICRPTS.CTLICREC", "PURCHASE REGISTER"),
        control("ICRetRpt", "QVICRPTS.CTLICREC", "PURCHASE RETURN REGISTER"),
        control("ICTranRpt", "QVICRPTS.CTLICTRANRPT", "TRANSFER REGISTER"),
        control("ICStkSht", "QVICRPTS.CTLSTKSHEET", "STOCK TAKING SHEET"),
        control("ICDailyActivity", "QVICRPTS.CTLDAILYACTIVITY", "ACTIVITIES REPORT"),
        control("ICTransSum", "QVICRPTS.CTLTRANSSUM", "TRANSACTION SUMMARY"),
        control("ICStkAg", "QVICRPTS.CTLSTKAG", "STOCK AGING"),
        control("ICDocs", "QVICRPTS.CTLPOS", "DOCUMENTS PRINTING"),
        control("ICConsRpt", "QVICRPTS.CTLCONSRPT", "CONSUMPTIONS"),
        control("ICACTIVITIYSETUP", "QVICRPTS.CTLACTIVITYSETUP", "ACTIVITIES SETUP"),
        control("PSPyRecRpt", "QVPSRPTS.CTLPYRECRPT", "PAYMENT RECEIPTS SUMMARY"),
        control("PSPyRecDtRpt", "QVPSRPTS.CTLPYRECDET", "PAYMENT RECEIPTS DETAIL"),
        control("PSSaleRegRpt", "QVPSRPTS.CTLSALEREGISTER", "SALES"),
        control("PSSaleInv", "QVPSRPTS.CTLPSSLINV", "SALES INVOICE"),
        control("PSPySlip", "QVPSRPTS.CTLPYSLIP", "PAYMENT RECEIPT SLIP"),
        control("INSTLOD", "QVPSRPTS.CTLOVERDUE", "OVERDUE INSTALLMENTS"),
        control("INSTLCD", "QVPSRPTS.CTLCDUE", "INSTALLMENTS COMING DUE"),
        control("PSCustLedg", "QVPSRPTS.CTLCUSTLEDG", "CUSTOMER LEDGER"),
        control("PSSalesAnalysis", "QVPSRPTS.CTLSALESANALYSIS", "SALES ANALYSIS"),
    };
}

}  // namespace

const std::vector<DispatchEntry>& dispatchTable()
{
    // Built at the first call and never changed afterwards. The vector therefore never moves its
    // elements, which is what lets the lookups below return plain pointers that stay valid while
    // the program runs.
    static const std::vector<DispatchEntry> table = buildTable();
    return table;
}

const DispatchEntry* findDispatchEntry(const QString& key)
{
    // Also built once, at the first lookup. It stores the keys in capitals and points at the rows
    // of the table, so "gltrans" and "GLTrans" both reach the row under "GLTRANS".
    static const QHash<QString, const DispatchEntry*> byKey = [] {
        QHash<QString, const DispatchEntry*> index;
        for (const DispatchEntry& entry : dispatchTable())
            index.insert(entry.key.toUpper(), &entry);
        return index;
    }();
    return byKey.value(key.toUpper(), nullptr);
}

// Used to check rights by screen when only the ProgID is known. For "qvicrec.ctlicrec" and editing
// it returns ICRecE, ICRetE, ICOpeningE and IC02; without editing, ICRec, ICRet, ICOpening and
// IC01. An unknown ProgID gives an empty list.
std::vector<const DispatchEntry*> entriesOpening(const QString& progId, bool forEditing)
{
    std::vector<const DispatchEntry*> entries;
    for (const DispatchEntry& entry : dispatchTable()) {
        // Rows such as AdminUsers or ExportDB have no ProgID; without the first test an empty
        // progId would match them.
        if (!entry.progId.isEmpty() && entry.progId.compare(progId, Qt::CaseInsensitive) == 0
            && entry.opensForEditing() == forEditing)
            entries.push_back(&entry);
    }
    return entries;
}

// The dot is part of the prefix, so a library whose name merely begins with the same letters does
// not match. The table has a row for such a control too (OGP99), so isSuiteProgId is true for that
// one as well.
bool isOutsideProgId(const QString& progId)
{
    return progId.startsWith(QLatin1String("QvAPRV."), Qt::CaseInsensitive);
}

// The two modes together cover the whole table, so the answer is true exactly when some row names
// the ProgID.
bool isSuiteProgId(const QString& progId)
{
    return !entriesOpening(progId, false).empty() || !entriesOpening(progId, true).empty();
}

}  // namespace shell
