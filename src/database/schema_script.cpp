/*
 * Splits a schema script into statements, each with the part and line it began on. A single pass
 * copies text into the current statement, drops comments, expands @ tokens for the dialect and
 * cuts at semicolons. Line comments double as markers: a file name starts a new part with its own
 * line count, and @block and @end enclose text that stays one statement despite its semicolons.
 */
#include "database/schema_script.h"

#include "core/error.h"
#include "database/schema_tokens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace database {

namespace {

// Serves for one read(), which moves the statements out. It keeps references to the text and the
// dialect, so both must outlive it.
class ScriptReader {
public:
    ScriptReader(const QString& text, const QString& scriptName, const db::Dialect& dialect)
        : text_(text), dialect_(dialect), part_(scriptName)
    {
    }

    std::vector<SchemaStatement> read()
    {
        while (at_ < text_.size()) {
            // Comments and quotes are tested before ';' and '@', and consumed whole, so those
            // characters have no effect inside them. Each branch must move at_ forward or the loop
            // would not end.
            const QStringView rest = QStringView(text_).mid(at_);
            if (rest.startsWith(u"--"))
                lineComment();
            else if (rest.startsWith(u"/*"))
                blockComment();
            else if (rest[0] == u'\'' || rest[0] == u'"')
                quoted(rest[0]);
            else if (rest[0] == u';' && !inBlock_)
                endStatement();
            else if (rest[0] == u'@')
                token(rest);
            else
                character(rest[0]);
        }
        endOfPart();
        return std::move(statements_);
    }

private:
    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw core::Error(QString("%1 line %2: %3").arg(part_, QString::number(line), what));
    }

    bool atLineStart() const { return at_ == 0 || text_[at_ - 1] == u'\n'; }
    bool hasStatement() const { return startLine_ > 0; }

    // White space before a statement is dropped, but its newlines still count. The first other
    // character fixes the line the statement is reported at.
    void character(QChar c)
    {
        if (c == u'\n')
            ++line_;
        else if (!c.isSpace() && !hasStatement())
            startLine_ = line_;
        if (hasStatement())
            sql_ += c;
        ++at_;
    }

    void lineComment()
    {
        const bool ownLine = atLineStart();
        qsizetype end = text_.indexOf(u'\n', at_);
        if (end < 0)
            end = text_.size();
        const QString comment = text_.mid(at_ + 2, end - at_ - 2).trimmed();
        // Stops on the newline, not after it: character() then counts the line and keeps the break
        // between the words on either side.
        at_ = end;
        static const QRegularExpression partName(R"(^[\w.-]+\.sql$)");
        // Only a comment at the very start of a line can name a part, so "SELECT 1 -- sales.sql"
        // leaves the part as it is.
        if (ownLine && partName.match(comment).hasMatch())
            startPart(comment);
        else if (comment == u"@block")
            openBlock();
        else if (comment == u"@end")
            closeBlock();
    }

    void blockComment()
    {
        const qsizetype end = text_.indexOf(u"*/", at_ + 2);
        if (end < 0)
            fail(line_, "comment not closed");
        line_ += int(QStringView(text_).mid(at_, end - at_).count(u'\n'));
        if (hasStatement())
            sql_ += u' ';
        at_ = end + 2;
    }

    // Copies a quoted literal or name whole; a doubled quote stays inside.
    void quoted(QChar quote)
    {
        const int startLine = line_;
        if (!hasStatement())
            startLine_ = line_;
        qsizetype end = at_ + 1;
        for (;; ++end) {
            end = text_.indexOf(quote, end);
            if (end < 0)
                fail(startLine, "quote not closed");
            // In 'it''s' the quote at index 3 is followed by another, so both are passed over and
            // the search resumes at 5, ending at index 6.
            if (end + 1 < text_.size() && text_[end + 1] == quote)
                ++end;
            else
                break;
        }
        const QStringView literal = QStringView(text_).mid(at_, end + 1 - at_);
        line_ += int(literal.count(u'\n'));
        sql_ += literal;
        at_ = end + 1;
    }

    void token(QStringView rest)
    {
        const auto expansion = expandToken(rest, dialect_);
        // An @ that begins no known token is copied like any other character.
        if (!expansion) {
            character(rest[0]);
            return;
        }
        if (!hasStatement())
            startLine_ = line_;
        sql_ += expansion->text;
        // Advances by the token's length in the script, which can differ from that of the text put
        // in its place.
        at_ += expansion->length;
    }

    void endStatement()
    {
        takeStatement();
        ++at_;
    }

    void takeStatement()
    {
        // A lone ';' adds nothing. The semicolon itself is not part of the stored SQL.
        if (hasStatement())
            statements_.push_back({sql_.trimmed(), part_, startLine_});
        sql_.clear();
        startLine_ = 0;
    }

    void openBlock()
    {
        if (inBlock_)
            fail(line_, "@block inside the block opened at line " + QString::number(blockLine_));
        // Checked before the block opens, as an unfinished statement would otherwise run into the
        // block's text.
        if (hasStatement())
            fail(startLine_, "statement has no closing ';' before @block");
        inBlock_ = true;
        blockLine_ = line_;
    }

    void closeBlock()
    {
        if (!inBlock_)
            fail(line_, "@end without @block");
        if (!hasStatement())
            fail(blockLine_, "empty block");
        inBlock_ = false;
        // Everything since @block becomes one statement, inner semicolons included.
        takeStatement();
    }

    void startPart(const QString& name)
    {
        // Must run before part_ changes, so that an unfinished statement or block is reported
        // under the file it began in.
        endOfPart();
        part_ = name;
        line_ = 0;  // the marker's own newline makes the next line 1
    }

    void endOfPart() const
    {
        if (inBlock_)
            fail(blockLine_, "block not closed by a line \"-- @end\"");
        if (hasStatement())
            fail(startLine_, "statement has no closing ';'");
    }

    const QString& text_;
    const db::Dialect& dialect_;
    QString part_;
    qsizetype at_ = 0;
    int line_ = 1;
    QString sql_;
    int startLine_ = 0;  // 0 while no statement has begun
    bool inBlock_ = false;
    int blockLine_ = 0;
    std::vector<SchemaStatement> statements_;
};

}  // namespace

std::vector<SchemaStatement> readSchemaScript(const QString& text, const QString& scriptName,
                                              const db::Dialect& dialect)
{
    return ScriptReader(text, scriptName, dialect).read();
}

QString readScriptFile(const QString& path)
{
    QFile file(path);
    // Text mode turns "\r\n" into "\n", the only line end the reader looks for.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw core::Error(QString("The schema script %1 cannot be read: %2.")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

std::vector<SchemaStatement> readSchemaFile(const QString& path, const db::Dialect& dialect)
{
    return readSchemaScript(readScriptFile(path), QFileInfo(path).fileName(), dialect);
}

}  // namespace database
