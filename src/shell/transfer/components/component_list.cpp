/*
 * Lists the program's components with their versions and registration, and writes the same
 * components to a text file. fillList goes through them once; for each it asks checkVersion, by
 * way of recorded, for the version stored in AppVer, and builds the row and the file line from the
 * answer. checkVersion also raises the stored version, so listing changes the database and a
 * second listing can give another status than the first. A failed version check is added to the
 * errors and the listing goes on, whereas a file that cannot be opened ends it.
 */
#include "shell/transfer/components/component_list.h"

#include "core/error.h"
#include "core/exchange_text.h"
#include "database/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace shell::transfer {

namespace {

constexpr int kLibNameWidth = 100;

const QString kYes = QStringLiteral("Yes");

QString trapped(const core::Error& error, const char* procedure)
{
    return core::errorMessage(error, QLatin1String(procedure), core::ObjectKind::Form, QStringLiteral("frmTypeLib"));
}

QByteArray infoLine(const QStringList& fields)
{
    // The file is opened without the Text flag, so this CR LF is written as it stands on each
    // platform.
    return core::toWindows1252(fields.join(u'\t')) + "\r\n";
}

// The recorded version, or nothing without a company or after a failure
// (then noted in `errors`).
std::optional<VersionNumber> recorded(db::Connection* company, const QString& name, const VersionNumber& version,
                                      QStringList& errors)
{
    if (!company)
        return std::nullopt;
    try {
        return checkVersion(*company, name, version);
    } catch (const core::Error& error) {
        errors << trapped(error, "CheckVersion");
        return std::nullopt;
    }
}

}  // namespace

// Returns what was stored before the raise: with 1.2.0 stored and 1.3.0 given, the row becomes
// 1.3.0 and the result is 1.2.0. A stored version that is newer is never lowered.
VersionNumber checkVersion(db::Connection& company, const QString& name, const VersionNumber& version)
{
    if (!database::catalogue::hasUserTable(company, QStringLiteral("AppVer")))
        throw core::Error(QStringLiteral("The table AppVer does not exist."));
    // The cut name serves the lookup, the insert and the update alike, so names that agree in
    // their first 100 characters share one row.
    const QString libName = name.left(kLibNameWidth);
    db::Query row(company, "SELECT Major, Minor, Revision FROM AppVer WHERE LibName = ?");
    row.exec({libName});
    VersionNumber stored;
    if (row.next()) {
        stored = {int(row.integer("Major")), int(row.integer("Minor")), int(row.integer("Revision"))};
        row.readToEnd();
    } else {
        // Inserted as 0, 0, 0 so that the update below can serve new and known names alike.
        db::execute(company, "INSERT INTO AppVer (LibName, Major, Minor, Revision) VALUES (?, 0, 0, 0)", {libName});
    }
    if (stored < version)
        db::execute(company, "UPDATE AppVer SET Major = ?, Minor = ?, Revision = ? WHERE LibName = ?",
                    {version.major, version.minor, version.revision, libName});
    return stored;
}

ComponentListing fillList(db::Connection* company, const ProgramInfo& program,
                          const std::vector<Component>& components, const QString& infoPath, bool forList,
                          const ControlLibraryList& libraries)
{
    ComponentListing listing;
    // The result is not looked at here; a folder that could not be made shows up as a failure to
    // open the file.
    QDir().mkpath(QFileInfo(infoPath).absolutePath());
    QFile info(infoPath);
    if (!info.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        listing.errors << trapped(core::Error(QStringLiteral("The file %1 cannot be written: %2")
                                                  .arg(infoPath, info.errorString())),
                                  "FillList");
        return listing;
    }
    info.write(infoLine({"GUID", "Version", "Registered", "Status", "Path", "Description"}));
    if (forList) {
        const auto stored = recorded(company, program.name, program.version, listing.errors);
        // An empty `stored` equals no version, so without a company or after a failed check the
        // status is "False". It is also "False" on the listing that first raises the record, and
        // "True" on the next.
        listing.rows.push_back({program.name, program.title, program.version.text(), {}, program.folder,
                                stored == program.version ? "True" : "False", "EXE"});
    }
    info.write(infoLine({"EXE", program.version.text(), kYes, "EXE", QDir::cleanPath(program.folder), program.title}));
    for (const Component& component : components) {
        const auto stored = recorded(company, component.name, component.version, listing.errors);
        // Unlike the program's row, a component with no recorded version counts as current. With
        // 2.1.0 recorded, a 2.0.5 copy gives "False" and clears updatesInstalled for the whole
        // listing.
        const bool current = !stored || *stored <= component.version;
        if (!current)
            listing.updatesInstalled = false;
        const QString registered = libraries.isRegistered(component.path) ? kYes : QStringLiteral("No");
        listing.rows.push_back({component.name, component.description, component.version.text(), registered,
                                component.path, current ? "True" : "False", component.identifier});
        info.write(infoLine({component.identifier, component.version.text(), registered, component.identifier,
                             component.path, component.description}));
    }
    return listing;
}

}  // namespace shell::transfer
