// Build step: writes the empty transfer database from the company schema.
#include "core/error.h"
#include "shell/transfer/transferdb/export_template.h"

#include <QCoreApplication>

#include <cstdio>

// The exit code tells the build what happened: 2 for wrong arguments, 1 when making the template
// throws core::Error, 0 on success.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // The program name counts too, so 3 means two paths.
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: export_template <sql_db.sql> <ExportTemplate.db>\n");
        return 2;
    }
    try {
        shell::transfer::makeExportTemplate(arguments[1], arguments[2]);
    } catch (const core::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
