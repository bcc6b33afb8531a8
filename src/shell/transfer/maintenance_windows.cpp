// The data transfer and maintenance windows the dispatcher opens by name.
#include "shell/program_windows.h"
#include "shell/transfer/branchwindow/branch_import_window.h"
#include "shell/transfer/changelog/change_log_setup_window.h"
#include "shell/transfer/changelog/log_viewer_window.h"
#include "shell/transfer/columns/column_utility_window.h"
#include "shell/transfer/dump/dump_window.h"
#include "shell/transfer/instalment_repair/fix_installments_window.h"
#include "shell/transfer/poswindow/pos_export_window.h"
#include "shell/transfer/transferwindows/export_window.h"
#include "shell/transfer/transferwindows/import_window.h"
#include "shell/transfer/yearend/year_end_window.h"

namespace shell::transfer {

namespace {

// Window must be constructible from a CompanySession& alone. The window is created only when the
// registered function is called, and has no parent, so its lifetime is up to whoever opened it or
// to its own close attribute.
template <class Window>
void addWindow(const char* name)
{
    ProgramWindows::instance().add(QLatin1String(name), [](CompanySession& session) { return new Window(session); });
}

// The initialiser runs during static initialisation for its side effect, and the bool only gives
// it something to initialise. Nothing outside refers to this constant, so the object file must be
// linked in explicitly if it is ever moved into a static library.
const bool maintenanceWindowsRegistered = [] {
    addWindow<ChangeLogSetupWindow>("frmCT");
    addWindow<LogViewerWindow>("frmLog");
    addWindow<ColumnUtilityWindow>("frmSQLUtl");
    addWindow<YearEndWindow>("frmYearEnd");
    addWindow<FixInstallmentsWindow>("frmFixInstl");
    addWindow<DumpWindow>("frmdump");
    addWindow<ExportWindow>("frmExport");
    addWindow<ImportWindow>("frmImport");
    addWindow<PosExportWindow>("frmExportPOS");
    addWindow<BranchImportWindow>("frmImportPOS");
    return true;
}();

}  // namespace

}  // namespace shell::transfer
