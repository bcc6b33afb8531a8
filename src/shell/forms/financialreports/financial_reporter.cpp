/*
 * Puts a connection string into a personal copy of a spreadsheet add-in and opens that copy. The
 * add-in is streamed token by token from an XML reader to an XML writer, with one property's text
 * exchanged on the way, and the result is written to a newly made file. Errors are thrown as
 * core::Error up to openFinancialReporter, which absorbs them and falls back to the add-in itself.
 */
#include "shell/forms/financialreports/financial_reporter.h"

#include "core/error.h"
#include "platform/settings/user_data_folder.h"
#include "platform/spreadsheet/workbook_opener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace shell::forms {

namespace {

const QString kMetaNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");

bool isConnectionProperty(const QXmlStreamReader& reader)
{
    // Matched by namespace URI and not by prefix, so a document that binds another prefix to the
    // same URI is still recognised.
    return reader.namespaceUri() == kMetaNamespace && reader.name() == u"user-defined"
           && reader.attributes().value(kMetaNamespace, QStringLiteral("name")) == u"myconnection";
}

// The add-in's document with the property's text replaced.
QByteArray withConnection(const QByteArray& addIn, const QString& connectionString, const QString& name)
{
    QXmlStreamReader reader(addIn);
    QByteArray written;
    QXmlStreamWriter writer(&written);
    bool set = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && isConnectionProperty(reader)) {
            writer.writeCurrentToken(reader);
            writer.writeCharacters(connectionString);
            // Passes over the old text and the element's own end tag, which is why the end is
            // written by hand below. Without the skip the old text would be copied after the new
            // one.
            reader.skipCurrentElement();
            writer.writeEndElement();
            set = true;
            continue;
        }
        // A token that ended in a parse error is not copied; the error is raised after the loop.
        if (!reader.hasError())
            writer.writeCurrentToken(reader);
    }
    if (reader.hasError())
        throw core::Error(QStringLiteral("The add-in %1 cannot be read: %2 (line %3).")
                              .arg(name, reader.errorString())
                              .arg(reader.lineNumber()));
    if (!set)
        throw core::Error(QStringLiteral("The add-in %1 has no property myconnection.").arg(name));
    return written;
}

}  // namespace

QString reporterAddInPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FR.xla"));
}

QString reporterCopyPath()
{
    return QDir(platform::userDataFolder()).filePath(QStringLiteral("FR.fods"));
}

void writeReporterCopy(const QString& addIn, const QString& copy, const QString& connectionString)
{
    QFile source(addIn);
    if (!source.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("The add-in %1 cannot be read: %2").arg(addIn, source.errorString()));
    // The whole result is built before the old file is removed, so an unreadable add-in leaves an
    // earlier copy in place.
    const QByteArray written = withConnection(source.readAll(), connectionString, addIn);
    QDir().mkpath(QFileInfo(copy).absolutePath());
    // Made anew, so that it is the user's alone whatever an earlier copy allowed.
    QFile::remove(copy);
    QFile target(copy);
    // NewOnly refuses an existing file, so if the removal failed nothing is written into the old
    // one. The flush is tested because a buffered write may fail only there.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || target.write(written) != written.size() || !target.flush())
        throw core::Error(QStringLiteral("The file %1 cannot be written: %2").arg(copy, target.errorString()));
}

void openFinancialReporter(const QString& addIn, const QString& copy, const QString& connectionString)
{
    if (!QFileInfo(addIn).isFile())
        return;
    // Changed to the copy only after writeReporterCopy has returned.
    QString opened = addIn;
    try {
        writeReporterCopy(addIn, copy, connectionString);
        opened = copy;
    } catch (const core::Error&) {
        // The add-in opens without a connection.
    }
    try {
        platform::openWorkbook(opened);
    } catch (const core::Error&) {
        // No spreadsheet program: nothing shows.
    }
}

}  // namespace shell::forms
