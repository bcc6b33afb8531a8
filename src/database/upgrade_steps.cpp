/*
 * Parses an upgrade script into its numbered steps, each with its statements, schema fingerprint
 * and optional table. The reader goes through the text line by line: directives open a step or
 * fill in the current one, and every line is also collected in a body. When the next step starts
 * or the text ends, that body goes to readSchemaScript and the statements found are stored in the
 * step being closed. The first error throws, so no partial list is returned.
 */
#include "database/upgrade_steps.h"

#include "core/error.h"
#include "database/schema_script.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace database {

namespace {

// Good for one read() only, as that moves the steps out. The dialect is held by reference and must
// outlive the reader.
class StepsReader {
public:
    StepsReader(const QString& scriptName, const db::Dialect& dialect) : scriptName_(scriptName), dialect_(dialect) {}

    std::vector<UpgradeStep> read(const QString& text)
    {
        // Lower-case words only: the tokens (@TEXT@ …) named in comments are no directives.
        static const QRegularExpression directive(R"(^--\s*@([a-z]+)(?:\s+(\S.*?))?\s*$)");
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int line = int(i + 1);
            // Blanks around the argument are dropped, including the carriage return that a CRLF
            // file leaves after the split.
            const QRegularExpressionMatch match = directive.match(lines[i]);
            if (match.hasMatch())
                onDirective(line, match.captured(1), match.captured(2));
            // Directive lines are added too, after they are handled: startStep resets the body
            // first, so the @step line opens the new one and the line count holds.
            body_ += lines[i] + u'\n';
        }
        // No further @step line follows the last step, so it is closed here.
        endStep();
        if (steps_.empty())
            throw core::Error(QString("%1 holds no step.").arg(scriptName_));
        return std::move(steps_);
    }

private:
    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw core::Error(QString("%1 line %2: %3").arg(scriptName_, QString::number(line), what));
    }

    // @block and @end pass without action here; their lines stay in the body given to
    // readSchemaScript.
    void onDirective(int line, const QString& name, const QString& argument)
    {
        if (name == u"step")
            startStep(line, argument);
        else if (name == u"table")
            setTable(line, argument);
        else if (name == u"schema")
            setFingerprint(line, argument);
        else if (name != u"block" && name != u"end")
            fail(line, QString("unknown directive @%1").arg(name));
    }

    void startStep(int line, const QString& argument)
    {
        // Must come before the push below, or the statements collected so far would go to the new
        // step.
        endStep();
        bool whole = false;
        const int version = argument.toInt(&whole);
        if (!whole)
            fail(line, QString("the step number \"%1\" is not a whole number").arg(argument));
        // Numbers run without gaps or repeats from 1: after step 3 only 4 is accepted.
        const int expected = steps_.empty() ? 1 : steps_.back().version + 1;
        if (version != expected)
            fail(line, QString("step %1 where step %2 belongs").arg(version).arg(expected));
        steps_.push_back({version, line, {}, {}, {}});
        // Blank lines in place of those before, so statements keep their line numbers.
        body_ = QString(line - 1, u'\n');
    }

    // The reference points into steps_ and holds only until the next step is pushed.
    UpgradeStep& currentStep(int line, const char* directive)
    {
        if (steps_.empty())
            fail(line, QString("@%1 before the first step").arg(directive));
        return steps_.back();
    }

    void setTable(int line, const QString& table)
    {
        static const QRegularExpression name(R"(^[A-Za-z_][A-Za-z0-9_$]*$)");
        UpgradeStep& step = currentStep(line, "table");
        if (!step.table.isEmpty())
            fail(line, QString("step %1 names a second table").arg(step.version));
        // An empty argument fails here as well; this matters because an empty table means that the
        // step runs on every older database.
        if (!name.match(table).hasMatch())
            fail(line, QString("\"%1\" is not a table name").arg(table));
        step.table = table;
    }

    void setFingerprint(int line, const QString& fingerprint)
    {
        static const QRegularExpression digits(R"(^[0-9a-f]{16}$)");
        UpgradeStep& step = currentStep(line, "schema");
        // An empty fingerprint stands for none seen yet, which endStep relies on too.
        if (!step.fingerprint.isEmpty())
            fail(line, QString("step %1 has a second @schema").arg(step.version));
        if (!digits.match(fingerprint).hasMatch())
            fail(line, QString("\"%1\" is not a schema fingerprint of 16 hexadecimal digits").arg(fingerprint));
        step.fingerprint = fingerprint;
    }

    void endStep()
    {
        // Also runs for the text ahead of the first step, where comments and blank lines are fine
        // but a statement is an error.
        auto statements = readSchemaScript(body_, scriptName_, dialect_);
        body_.clear();
        if (steps_.empty()) {
            if (!statements.empty())
                fail(statements.front().line, "statement before the first step");
            return;
        }
        UpgradeStep& step = steps_.back();
        if (step.fingerprint.isEmpty())
            fail(step.line, QString("step %1 has no @schema line").arg(step.version));
        if (step.version == 1 && (!statements.empty() || !step.table.isEmpty()))
            fail(step.line, "step 1 stands for the databases made before versions were recorded; it runs on none");
        step.statements = std::move(statements);
    }

    QString scriptName_;
    const db::Dialect& dialect_;
    QString body_;
    std::vector<UpgradeStep> steps_;
};

}  // namespace

std::vector<UpgradeStep> readUpgradeSteps(const QString& text, const QString& scriptName, const db::Dialect& dialect)
{
    return StepsReader(scriptName, dialect).read(text);
}

QString upgradeScriptPath(const QString& schemaPath)
{
    const QFileInfo schema(schemaPath);
    // Only the last suffix is dropped, so "a.b.sql" gives "a.b-upgrades.sql".
    return schema.dir().filePath(schema.completeBaseName() + QStringLiteral("-upgrades.sql"));
}

std::vector<UpgradeStep> readUpgradeStepsBeside(const QString& schemaPath, const db::Dialect& dialect)
{
    const QString path = upgradeScriptPath(schemaPath);
    // Errors in the script's content name the bare file name, not the whole path.
    return readUpgradeSteps(readScriptFile(path), QFileInfo(path).fileName(), dialect);
}

}  // namespace database
