/*
 * Reads the stored text of an SQLite view into its columns and left-joined tables, or into nothing
 * when the text goes beyond the few forms known here. expandedView fetches the text, tokens cuts
 * it into words and marks, and readViewDefinition takes these in order through a ViewTextReader.
 * The aliases are checked last, once the tables are known. An unfamiliar word or mark gives up the
 * whole view, so the caller does not get a partial reading.
 */
#include "report/engine/view_expansion.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QRegularExpression>
#include <QStringList>

namespace report {

namespace {

// ASCII only, unlike QChar::isLetter: a view with other letters in its names is not expanded.
bool isPlainLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The view's text as names, quoted names and single marks; nothing when it
// holds anything else (a text, a number, an operator other than '=').
std::optional<QStringList> tokens(const QString& text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (text.mid(i, 2) == u"--") {
            // Stops at the line break, which the next turn skips as a blank.
            while (i < text.size() && text[i] != u'\n')
                ++i;
        } else if (text.mid(i, 2) == u"/*") {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            if (end < 0)
                return std::nullopt;
            i = end + 2;
        } else if (isPlainLetter(c) || c == u'_') {
            const qsizetype from = i;
            const auto inName = [](QChar n) {
                return isPlainLetter(n) || (n >= u'0' && n <= u'9') || n == u'_' || n == u'$';
            };
            while (i < text.size() && inName(text[i]))
                ++i;
            out << text.mid(from, i - from);
        } else if (c == u'"' || c == u'[' || c == u'`') {
            // A quoted name, when it is one a statement could also name bare.
            static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
            const QChar close = c == u'[' ? u']' : c;
            const qsizetype end = text.indexOf(close, i + 1);
            if (end < 0 || !plain.match(text.mid(i + 1, end - i - 1)).hasMatch())
                return std::nullopt;
            // The quotes are dropped, so from here on a quoted name looks the same as a bare one.
            out << text.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == u',' || c == u'.' || c == u'=' || c == u';') {
            out << QString(c);
            ++i;
        } else {
            // A bracket, a star or a digit outside a name ends up here, which rules out function
            // calls, subqueries and literals before any grammar is read.
            return std::nullopt;
        }
    }
    return out;
}

// A cursor over the tokens. take moves on only when the word matches, so optional words can be
// tried one after another.
class ViewTextReader {
public:
    explicit ViewTextReader(QStringList tokens) : tokens_(std::move(tokens)) {}

    bool take(const char* word)
    {
        if (at_ < tokens_.size() && tokens_[at_].compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            ++at_;
            return true;
        }
        return false;
    }
    std::optional<QString> name()
    {
        // Words that cannot be names here. An alias may follow a table without AS, so in "FROM t
        // LEFT JOIN u" the word LEFT would otherwise be taken as the alias of t. As quotes are
        // gone by now, a table quoted as "Order" is refused too.
        static const QStringList reserved{"AS", "FROM", "LEFT", "OUTER", "JOIN", "ON", "AND", "WHERE", "INNER",
                                          "CROSS", "NATURAL", "USING", "GROUP", "ORDER", "LIMIT", "UNION"};
        // A single character that is no letter is a mark such as ',' or '.', not a name.
        if (at_ >= tokens_.size() || tokens_[at_].size() == 1 && !tokens_[at_][0].isLetter()
            || reserved.contains(tokens_[at_], Qt::CaseInsensitive))
            return std::nullopt;
        return tokens_[at_++];
    }
    // "alias.column"
    std::optional<std::pair<QString, QString>> qualified()
    {
        // A failure part way does not give back the tokens already taken; the callers then drop
        // the whole view.
        const auto alias = name();
        if (!alias || !take("."))
            return std::nullopt;
        const auto column = name();
        if (!column)
            return std::nullopt;
        return std::pair(*alias, *column);
    }
    bool atEnd()
    {
        // One closing ';' is allowed, not required.
        take(";");
        return at_ == tokens_.size();
    }

private:
    QStringList tokens_;
    qsizetype at_ = 0;
};

}  // namespace

const ViewExpansion::Column* ViewExpansion::column(const QString& name) const
{
    for (const Column& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// Takes one shape of view: plain columns written alias.column, one table, then LEFT JOINs on equal
// columns. For example "SELECT a.id, b.name AS owner FROM t a LEFT JOIN u b ON b.id = a.uid" gives
// the columns id (from a.id) and owner (from b.name), and the tables t as a and u as b, with the
// pair "b.id", "a.uid" on the second.
std::optional<ViewExpansion> readViewDefinition(const QString& createView)
{
    const auto words = tokens(createView);
    if (!words)
        return std::nullopt;
    ViewTextReader in(*words);
    if (!in.take("CREATE") || !in.take("VIEW") || !in.name() || !in.take("AS") || !in.take("SELECT"))
        return std::nullopt;
    ViewExpansion view;
    do {
        const auto source = in.qualified();
        if (!source)
            return std::nullopt;
        // Without AS the view's column goes by the name of the column it comes from.
        QString named = source->second;
        if (in.take("AS")) {
            const auto as = in.name();
            if (!as)
                return std::nullopt;
            named = *as;
        }
        view.columns.push_back({named, source->first, source->second});
    } while (in.take(","));
    if (!in.take("FROM"))
        return std::nullopt;
    const auto table = [&]() -> std::optional<ViewExpansion::Table> {
        const auto name = in.name();
        if (!name)
            return std::nullopt;
        // "t AS a", "t a" and a bare "t" are all read; the last goes by its own name.
        in.take("AS");
        const auto alias = in.name();
        return ViewExpansion::Table{*name, alias ? *alias : *name, {}};
    };
    const auto first = table();
    if (!first)
        return std::nullopt;
    view.tables.push_back(*first);
    while (in.take("LEFT")) {
        in.take("OUTER");
        if (!in.take("JOIN"))
            return std::nullopt;
        auto joined = table();
        if (!joined || !in.take("ON"))
            return std::nullopt;
        view.tables.push_back(*joined);
        do {
            const auto left = in.qualified();
            if (!left || !in.take("="))
                return std::nullopt;
            const auto right = in.qualified();
            if (!right)
                return std::nullopt;
            // Names hold no '.', so the checks below get the alias back as the part before it.
            view.tables.back().on.emplace_back(left->first + u'.' + left->second,
                                               right->first + u'.' + right->second);
        } while (in.take("AND"));
    }
    // A view of one table is not expanded. A WHERE, a GROUP BY or another kind of join is still
    // unread at this point and fails the test for the end.
    if (view.tables.size() < 2 || !in.atEnd())
        return std::nullopt;
    // Every name must be one of the view's tables: the joins' conditions
    // name those joined so far, the columns any of them.
    const auto known = [&](const QString& alias, std::size_t upTo) {
        // upTo is an index and counts itself; the bound on the size lets the check of the columns
        // pass the number of tables to mean all of them.
        for (std::size_t i = 0; i <= upTo && i < view.tables.size(); ++i) {
            if (view.tables[i].alias.compare(alias, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    // And each joined table's conditions name one before it, so that where
    // the first has no row, none of the others has one either.
    for (std::size_t i = 1; i < view.tables.size(); ++i) {
        bool follows = false;
        for (const auto& [left, right] : view.tables[i].on) {
            if (!known(left.section(u'.', 0, 0), i) || !known(right.section(u'.', 0, 0), i))
                return std::nullopt;
            // One such condition is enough. With tables a, b and c, "c.x = b.y" ties c to b; "c.x
            // = c.y" alone names nothing before c, and the view is refused.
            follows = follows || known(left.section(u'.', 0, 0), i - 1) || known(right.section(u'.', 0, 0), i - 1);
        }
        if (!follows)
            return std::nullopt;
    }
    // The columns come before FROM in the text, so their aliases can be checked only now.
    for (const auto& c : view.columns) {
        if (!known(c.alias, view.tables.size()))
            return std::nullopt;
    }
    return view;
}

std::optional<ViewExpansion> expandedView(db::Connection& connection, const QString& view)
{
    // The query below reads SQLite's own schema table, so views of another back end are not
    // expanded.
    if (connection.backend() != db::Backend::SQLite)
        return std::nullopt;
    db::Query definition(connection,
                         QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"));
    definition.exec({view});
    // No row means that the name is not a view's, as with a plain table.
    if (!definition.next())
        return std::nullopt;
    return readViewDefinition(definition.value(0).toString());
}

}  // namespace report
