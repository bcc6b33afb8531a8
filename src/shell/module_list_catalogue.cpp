/*
 * Holds the item lists of the navigation nodes as a table from node key to a function that builds
 * the list. Functions are stored instead of finished lists because some captions come from the
 * open company's settings and are passed in on each call. Most entries are fixed items, and a few
 * are placeholders that the list builder replaces with rows read from the company's data. One
 * public function looks a list up by node, the other searches all lists for the caption of a key.
 */
#include "shell/module_list_catalogue.h"

#include <QHash>

#include <functional>

namespace shell {

namespace {

using Kind = ListEntry::Kind;

// Takes the caption as a QString for items named by the company's settings. Key and icon remain
// Latin-1 literals, so they can't hold characters beyond that set.
ListEntry entry(const char* key, const QString& text, const char* icon)
{
    return {Kind::Item, QLatin1String(key), text, QLatin1String(icon)};
}

// Overload for fixed captions, which lets the lists below be written with plain literals.
ListEntry entry(const char* key, const char* text, const char* icon)
{
    return entry(key, QLatin1String(text), icon);
}

// A placeholder carries its kind and nothing else. Its key is empty, so code that searches by key
// has to check the kind first.
ListEntry rows(Kind kind)
{
    return {kind, {}, {}, {}};
}

using Builder = std::function<std::vector<ListEntry>(const SettingsCaptions&)>;

// The table is built on the first call and shared afterwards. It is a hash, so the order in which
// the lists are written here has no effect on iteration; the order inside a list is the order of
// its rows.
const QHash<QString, Builder>& builders()
{
    static const QHash<QString, Builder> lists = {
        {QStringLiteral("Admin"), [](const SettingsCaptions&) {
             // UserLocs lacks the "Admin" prefix of its neighbours, so the list builder asks its
             // right with registration 1 where the others get 0. Renaming a key can change that.
             return std::vector<ListEntry>{
                 entry("AdminUsers", "Users", "User"),
                 entry("AdminUserAuth", "User Authorities", "Users"),
                 entry("UserLocs", "User Locations", "Users"),
                 entry("AdminShortcuts", "My Shortcuts", "NewMSN"),
             };
         }},
        {QStringLiteral("Tax"), [](const SettingsCaptions&) {
             // Although it belongs to the tax node, this key begins with "Admin" and is therefore
             // asked with registration 0.
             return std::vector<ListEntry>{entry("AdminTXSL", "Sales Tax Setup", "Setup")};
         }},
        {QStringLiteral("DataTransfer"), [](const SettingsCaptions&) {
             return std::vector<ListEntry>{
                 entry("ExportDB", "Export Data", "JV"),
                 entry("ImportDB", "Import Data", "Entry"),
                 entry("ExportPOS", "Export for POS", "Export"),
                 entry("ImportPOS", "Import POS Data", "Import"),
             };
         }},
        {QStringLiteral("AccountsSetup"), [](const SettingsCaptions& c) {
             // The two segment rows take their names from the settings: a first segment called
             // Region reads "Region Values". An empty name would leave just " Values".
             return std::vector<ListEntry>{
                 entry("GLOptions", "Options", "Setup"),
                 entry("GLSeg1", c.glSegment1 + QStringLiteral(" Values"), "Setup"),
                 entry("GLSeg2", c.glSegment2 + QStringLiteral(" Values"), "Setup"),
                 entry("GLAMF", "Chart of Account", "Setup"),
                 entry("GLAMFN", "Chart of Account (New)", "Setup"),
                 entry("GLOptSeg", "Optional Segment", "Setup"),
                 entry("GLBooks", "Books", "Setup"),
                 entry("GLBooksConfig", "Books Configuration", "Setup"),
                 entry("GLSubLedgers", "Sub Ledger Setup", "Setup"),
             };
         }},
        {QStringLiteral("AccountsD"), [](const SettingsCaptions&) {
             // The journal row comes first and the book rows follow it. They are separate entries,
             // so a failing book query still leaves the journal row in the list.
             return std::vector<ListEntry>{entry("GLTrans", "Journal Entry", "JV"), rows(Kind::Books)};
         }},
        {QStringLiteral("AccountsDE"), [](const SettingsCaptions&) {
             // Uses the editing kind for the same books, which gives them their own keys and
             // therefore their own rights.
             return std::vector<ListEntry>{entry("GLTransE", "Journal Voucher Editing", "MSN"),
                                           rows(Kind::BooksEditing)};
         }},
        {QStringLiteral("AccountsPE"), [](const SettingsCaptions&) {
             return std::vector<ListEntry>{
                 entry("GLPost", "Voucher Posting", "Posting"),
                 entry("GLAccEdit", "Accounts Transfer", "Posting"),
                 entry("GLYearEnd", "Year End", "Posting"),
                 entry("Vouchin", "Import from Excel", "Posting"),
             };
         }},
        {QStringLiteral("AccountsRpt"), [](const SettingsCaptions&) {
             // "Chart of Account" is also a caption in the setup list. The keys GLCOA and GLAMF
             // tell the two apart, so a caption can't serve to identify an item.
             return std::vector<ListEntry>{
                 entry("FRDesign", "Financial Reports Designer", "Setup"),
                 entry("GLCOA", "Chart of Account", "Print"),
                 entry("GLVch", "Voucher Printing", "Print"),
                 entry("GLGenLed", "General Ledger", "Print"),
                 entry("GLSubLed", "Sub Ledgers", "Print"),
                 entry("GLTrial", "Trial Balance", "Print"),
                 entry("GLAging", "Accounts Aging", "Print"),
                 entry("GLTRANRPT", "Daily Transactions", "Print"),
             };
         }},
        {QStringLiteral("InventorySetup"), [](const SettingsCaptions& c) {
             // Segment and optional names are shown as they stand, without the " Values" that the
             // accounts list appends: a first segment called Category reads "Category". An empty
             // setting gives a row with an empty caption.
             return std::vector<ListEntry>{
                 entry("ICSetup", "Options", "Setup"),
                 entry("ICSeg1", c.icSegment1, "Setup"),
                 entry("ICSeg2", c.icSegment2, "Setup"),
                 entry("ICSeg3", c.icSegment3, "Setup"),
                 entry("ICItems", "Items", "Setup"),
                 entry("ICLoc", "Locations", "Setup"),
                 entry("ICAreas", "Areas", "Setup"),
                 entry("ICPRCL", "Price Lists", "Setup"),
                 entry("ICPRIC", "Item Pricing", "Setup"),
                 entry("ICPRICN", "Item Pricing (New)", "Setup"),
                 entry("ICACC", "Accounts", "Setup"),
                 entry("ICTrTyp", "Transaction Types", "Setup"),
                 entry("ICIncentives", "Incentives", "Setup"),
                 entry("ICCCnt", "Cost Centers", "Setup"),
                 entry("ICReorder", "Reorder Levels", "Setup"),
                 entry("ICOpt4", c.optional4, "Setup"),
                 entry("ICOpt5", c.optional5, "Setup"),
                 entry("ICBOM", "Bill of Materials", "Setup"),
                 entry("ICBOME", "Bill of Materials Editing", "Setup"),
             };
         }},
        {QStringLiteral("InventoryD"), [](const SettingsCaptions&) {
             // The first eight keys return in the editing list with an E appended, such as REQ and
             // REQE. The two gate passes have no row there.
             return std::vector<ListEntry>{
                 entry("REQ", "Requisitions Entry", "Entry"),
                 entry("PO", "Purchase Order Entry", "Entry"),
                 entry("ICRec", "Receipts Entry", "Entry"),
                 entry("ICRet", "Returns Entry", "Entry"),
                 entry("ICCons", "Consumptions Entry", "Entry"),
                 entry("ICTransfer", "Transfer Entry", "Entry"),
                 entry("ICOpening", "Openings Entry", "Entry"),
                 entry("ICAsmb", "Assemblies", "Entry"),
                 entry("NIGP", "Inward Gate Pass", "Entry"),
                 entry("NOGP", "Outward Gate Pass", "Entry"),
             };
         }},
        {QStringLiteral("InventoryDE"), [](const SettingsCaptions&) {
             // The icons are empty on purpose: the list builder puts MSN in their place. Entry and
             // editing have separate keys, so a user can hold the right to one without the other.
             return std::vector<ListEntry>{
                 entry("REQE", "Requisitions Editing", ""),
                 entry("POE", "Purchase Order Editing", ""),
                 entry("ICRecE", "Receipts Editing", ""),
                 entry("ICRetE", "Returns Editing", ""),
                 entry("ICConsE", "Consumptions Editing", ""),
                 entry("ICTransferE", "Transfer Editing", ""),
                 entry("ICOpeningE", "Openings Editing", ""),
                 entry("ICAsmbE", "Assemblies Editing", ""),
             };
         }},
        {QStringLiteral("InventoryDayEnd"), [](const SettingsCaptions&) {
             return std::vector<ListEntry>{
                 entry("ICDayEnd", "Posting", "Posting"),
                 entry("ICCostRepair", "Cost Repair", "Posting"),
                 entry("ItemChange", "Item Code Change", "Posting"),
                 entry("StockAdj", "Stock Taking Adjustments", "Posting"),
                 entry("OGP99", "OGP Approvals", "Entry1"),
             };
         }},
        {QStringLiteral("InventoryRpt"), [](const SettingsCaptions&) {
             // Report keys resemble those of the entry lists, as ICRec and ICRecRpt or NIGP and
             // NIGPP do. Lookups compare whole keys, so a shared beginning causes no clash.
             return std::vector<ListEntry>{
                 entry("ICItemsRpt", "Item Listing", "Print"),
                 entry("ICItmLedgRpt", "Item Ledger", "Print"),
                 entry("ICConsolStock", "Consolidated Stock", "Print"),
                 entry("ICRecRpt", "Purchase Register", "Print"),
                 entry("ICRetRpt", "Purchase Return Register", "Print"),
                 entry("ICTranRpt", "Transfer Register", "Print"),
                 entry("ICStkSht", "Stock Taking Sheet", "Print"),
                 entry("ICDailyActivity", "Activities", "Print"),
                 entry("ICTransSum", "Transaction Summary", "Print"),
                 entry("ICStkAg", "Stock Aging", "Print"),
                 entry("ICOrds", "Orders Status", "Print"),
                 entry("ICDocs", "Documents", "Print"),
                 entry("ICConsRpt", "Consumptions", "Print"),
                 entry("RECHIST", "Receipt History", "Print"),
                 entry("NIGPP", "Gate Pass Detail", "Print"),
                 entry("ESTK", "Empty Stock", "Print"),
             };
         }},
        {QStringLiteral("POSSetup"), [](const SettingsCaptions&) {
             // "Options" and "Accounts" are captions in other lists as well; the keys PSOpt and
             // PSColl keep these rows distinct.
             return std::vector<ListEntry>{
                 entry("PSColl", "Accounts", "Setup1"),
                 entry("PSCust", "Customers", "Setup1"),
                 entry("PSRecTyp", "Receipt Types", "Setup1"),
                 entry("PSOpt", "Options", "Setup1"),
                 entry("PSTrTyp", "Transaction Types", "Setup1"),
             };
         }},
        {QStringLiteral("POSDE"), [](const SettingsCaptions&) {
             return std::vector<ListEntry>{
                 entry("PSSO", "Sales Order Entry", "Entry1"),
                 entry("PSSales", "Sales Entry", "Entry1"),
                 entry("PSPYRec", "Payment Receipt", "Entry2"),
                 entry("PSAdj", "Adjustments", "Entry2"),
                 entry("PSProm", "Payment Promises", "Entry2"),
             };
         }},
        {QStringLiteral("POSEDT"), [](const SettingsCaptions&) {
             // The appended E is no dependable rule here: PSPYRecE1 carries "Payment Receipt
             // Editing" and PSPYRecE "Final Payment Receipt". Look captions up by key and don't
             // derive one key from another.
             return std::vector<ListEntry>{
                 entry("PSSOE", "Sales Order Editing", ""),
                 entry("PSSalesE", "Sales Editing", ""),
                 entry("PSPYRecE1", "Payment Receipt Editing", ""),
                 entry("PSPYRecE", "Final Payment Receipt", ""),
                 entry("PSAdjE", "Adjustments Editing", ""),
                 entry("PSPromE", "Payment Promises Editing", ""),
                 entry("PSCmpl", "Customer Complaints", ""),
             };
         }},
        {QStringLiteral("POSRpt"), [](const SettingsCaptions&) {
             return std::vector<ListEntry>{
                 entry("PSPyRecRpt", "Payment Receipts", "Print"),
                 entry("PSPyRecDtRpt", "Payment Receipts Detail", "Print"),
                 entry("PSSaleRegRpt", "Sales", "Print"),
                 entry("PSSaleInv", "Sales Invoice", "Print"),
                 entry("PSPySlip", "Payment Slip", "Print"),
                 entry("INSTLOD", "Overdue Installments", "Print"),
                 entry("INSTLCD", "Installments Coming Due", "Print"),
                 entry("PSCustLedg", "Customer Ledger", "Print"),
                 entry("PSSalesAnalysis", "Sales Analysis", "Print"),
                 entry("PSPaymentP", "Payment Promises", "Print"),
             };
         }},
        {QStringLiteral("Insight"), [](const SettingsCaptions&) {
             // The whole list comes from stored shortcuts. Each row still goes through the rights
             // check, so users may see different selections.
             return std::vector<ListEntry>{rows(Kind::Shortcuts)};
         }},
        {QStringLiteral("Favourites"), [](const SettingsCaptions&) {
             // A favourite is asked for its right again when listed, so one whose right is refused
             // stays out. Keys are collected afresh per fill, so a favourite may repeat an item of
             // another node.
             return std::vector<ListEntry>{rows(Kind::Favourites)};
         }},
    };
    return lists;
}

}  // namespace

// Runs the node's function with the given captions, so changed settings show at the next call. The
// key is matched exactly, case included, and an unknown one is an ordinary case that yields no
// entries.
std::vector<ListEntry> moduleListEntries(const QString& nodeKey, const SettingsCaptions& captions)
{
    const auto found = builders().constFind(nodeKey);
    return found == builders().constEnd() ? std::vector<ListEntry>{} : (*found)(captions);
}

QString menuCaption(const QString& key, const SettingsCaptions& captions)
{
    // Lists are rebuilt one after another until a key matches, in the hash's unspecified order.
    // The answer is therefore definite as long as a key, ignoring case, occurs in a single list;
    // keep that true when adding items.
    for (const Builder& list : builders()) {
        for (const ListEntry& entry : list(captions)) {
            // Skipping placeholders keeps an empty search key from matching their empty keys.
            // "gltrans" finds "Journal Entry", whereas a book key such as GLBOOK-7 finds nothing,
            // since book rows aren't in the table.
            if (entry.kind == Kind::Item && entry.key.compare(key, Qt::CaseInsensitive) == 0)
                return entry.text;
        }
    }
    return {};
}

}  // namespace shell
