/*
 * Parses the XML text of a report into a ReportDefinition, stopping with a core::Error at the
 * first thing it does not accept. readReportFile checks and loads a file, then hands its text to
 * readReportText, which runs a Reader over it. The Reader makes a single forward pass: a handler
 * reads attributes while the parser stands on the start tag, then consumes the element through its
 * end tag, so that the caller's loop meets the next sibling. Lengths go through parseLength and
 * end up as whole mils.
 */
#include "report/model/report_reader.h"

#include "core/error.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cmath>
#include <utility>

namespace report {

namespace {

class Reader {
public:
    Reader(const QString& text, const QString& fileName) : xml_(text), fileName_(fileName)
    {
        def_.fileName = fileName;
    }

    // Call once per Reader: the finished definition is moved out of def_ at the end.
    ReportDefinition run()
    {
        // False for an empty text and also for XML that breaks before its first element.
        if (!xml_.readNextStartElement())
            fail(QStringLiteral("the file holds no report"));
        if (xml_.name() != QLatin1String("report"))
            fail(QStringLiteral("the root element is <%1>, not <report>").arg(xml_.name()));
        def_.title = attribute("title");
        while (xml_.readNextStartElement())
            reportChild();
        // The loop above ends the same way at the closing report tag and at broken XML, so this
        // check is what tells a complete report from a cut-off one.
        if (xml_.hasError())
            fail(xml_.errorString());
        return std::move(def_);
    }

private:
    // Being noreturn lets flag() and alignment() end in this call without returning a value. The
    // line reported is the parser's current position, which for a tag spread over several lines
    // can be later than its first line.
    [[noreturn]] void fail(const QString& reason) const
    {
        throw core::Error(QStringLiteral("%1, line %2: %3").arg(fileName_).arg(xml_.lineNumber()).arg(reason));
    }

    // A missing attribute and an empty one both come back as an empty string, so callers treat
    // them alike. Works only on a start tag: once the parser moves to a child or an end tag, the
    // attributes are gone.
    QString attribute(const char* name) const
    {
        return xml_.attributes().value(QLatin1String(name)).toString();
    }

    // Matching is exact, so "True" or "1" fails instead of quietly counting as false.
    bool flag(const char* name) const
    {
        const QString v = attribute(name);
        if (v.isEmpty() || v == QLatin1String("false"))
            return false;
        if (v == QLatin1String("true"))
            return true;
        fail(QStringLiteral("%1=\"%2\" is neither true nor false").arg(QLatin1String(name), v));
    }

    // The fallback serves a missing or empty attribute and is not range-checked; a value that is
    // present but unreadable fails.
    int length(const char* name, int fallback = 0) const
    {
        const QString v = attribute(name);
        if (v.isEmpty())
            return fallback;
        const auto mils = parseLength(v);
        if (!mils)
            fail(QStringLiteral("%1=\"%2\" is not a length within a page (0 to %3in)")
                     .arg(QLatin1String(name), v)
                     .arg(kLongestPageSide / 1000));
        return *mils;
    }

    QString required(const char* name) const
    {
        const QString v = attribute(name);
        if (v.isEmpty())
            fail(QStringLiteral("<%1> needs %2=\"...\"").arg(xml_.name(), QLatin1String(name)));
        return v;
    }

    // A child element inside the text raises a parser error rather than throwing here. The
    // enclosing loops then find no further elements, and run() reports the error.
    QString text() { return xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed(); }

    // Each branch must leave the parser on the end tag of its element; stopping on the start tag
    // would make run() take the element's children for children of the report. For a formula, the
    // braces guarantee that the name is read before text() moves on.
    void reportChild()
    {
        const auto name = xml_.name();
        if (name == QLatin1String("page"))
            page();
        else if (name == QLatin1String("source"))
            source();
        else if (name == QLatin1String("parameter"))
            parameter();
        else if (name == QLatin1String("formula"))
            def_.formulas.push_back({required("name"), text()});
        else if (name == QLatin1String("selection"))
            def_.selectionFormula = text();
        else if (name == QLatin1String("sort"))
            sort();
        else if (name == QLatin1String("group"))
            group();
        else if (name == QLatin1String("total"))
            total();
        else if (name == QLatin1String("reportHeader"))
            section(def_.reportHeader);
        else if (name == QLatin1String("pageHeader"))
            section(def_.pageHeader);
        else if (name == QLatin1String("detail"))
            section(def_.detail);
        else if (name == QLatin1String("pageFooter"))
            section(def_.pageFooter);
        else if (name == QLatin1String("reportFooter"))
            section(def_.reportFooter);
        else
            fail(QStringLiteral("unknown element <%1>").arg(name));
    }

    void page()
    {
        const QString size = attribute("size");
        if (size.isEmpty() || size == QLatin1String("A4"))
            def_.page.size = QPageSize::A4;
        else if (size == QLatin1String("Letter"))
            def_.page.size = QPageSize::Letter;
        else if (size == QLatin1String("Legal"))
            def_.page.size = QPageSize::Legal;
        else if (size == QLatin1String("A5"))
            def_.page.size = QPageSize::A5;
        else
            fail(QStringLiteral("unknown page size \"%1\"").arg(size));
        const QString orientation = attribute("orientation");
        if (orientation == QLatin1String("landscape"))
            def_.page.orientation = QPageLayout::Landscape;
        else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
            fail(QStringLiteral("unknown orientation \"%1\"").arg(orientation));
        // A margin left out keeps PageSetup's default of 500 mils, half an inch.
        def_.page.leftMargin = length("left", def_.page.leftMargin);
        def_.page.rightMargin = length("right", def_.page.rightMargin);
        def_.page.topMargin = length("top", def_.page.topMargin);
        def_.page.bottomMargin = length("bottom", def_.page.bottomMargin);
        // Moves to the end tag; elements nested in the page element are skipped unread.
        xml_.skipCurrentElement();
    }

    // The kind depends on what follows: a select on its own stays a Select, but a table after it
    // turns the source into Tables.
    void source()
    {
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == QLatin1String("table")) {
                sourceTable();
            } else if (name == QLatin1String("select")) {
                if (!def_.source.tables.empty())
                    fail(QStringLiteral("a <select> among tables comes first, as the table the others join"));
                def_.source.kind = DataSource::Kind::Select;
                // The name is read first, because text() leaves the start tag and its attributes
                // behind.
                def_.source.name = required("name");
                def_.source.statement = text();
            } else if (name == QLatin1String("procedure")) {
                def_.source.kind = DataSource::Kind::Procedure;
                def_.source.name = required("name");
                // Arguments are kept in file order and carry no name, so position alone identifies
                // them.
                while (xml_.readNextStartElement()) {
                    if (xml_.name() != QLatin1String("argument"))
                        fail(QStringLiteral("<procedure> holds only <argument> elements"));
                    def_.source.arguments << text();
                }
            } else {
                fail(QStringLiteral("unknown source element <%1>").arg(name));
            }
        }
    }

    void sourceTable()
    {
        // Tables after a select join it: the select becomes their driving table.
        if (def_.source.kind == DataSource::Kind::Select && def_.source.tables.empty()) {
            // The select moves from the source's own fields into tables[0], its name serving as
            // both table and alias: a select named V followed by table GLTRH gives the tables V
            // and GLTRH. As tables is then no longer empty, this happens once, and even the first
            // table element after a select needs a link.
            SourceTable driving;
            driving.table = driving.alias = std::exchange(def_.source.name, {});
            driving.statement = std::exchange(def_.source.statement, {});
            def_.source.tables.push_back(std::move(driving));
        }
        SourceTable table;
        // A location written against another database ("Other.dbo.GLTRH") reads the
        // table of the company database: only the part after the last '.' counts.
        table.table = required("name").section(QLatin1Char('.'), -1);
        // The alias defaults to the shortened name, so "Other.dbo.GLTRH" without an alias is GLTRH
        // to the fields.
        table.alias = attribute("alias").isEmpty() ? table.table : attribute("alias");
        const QString join = attribute("join");
        if (join == QLatin1String("left"))
            table.join = SourceTable::Join::Left;
        else if (!join.isEmpty() && join != QLatin1String("inner"))
            fail(QStringLiteral("unknown join \"%1\"").arg(join));
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("link"))
                fail(QStringLiteral("<table> holds only <link> elements"));
            table.links.emplace_back(required("from"), required("to"));
            xml_.skipCurrentElement();
        }
        // Only the driving table can stand without links, having nothing before it to join.
        if (!def_.source.tables.empty() && table.links.empty())
            fail(QStringLiteral("table %1 needs a <link> to the tables before it").arg(table.alias));
        // Replaces the Select kind when a select has just become the driving table.
        def_.source.kind = DataSource::Kind::Tables;
        def_.source.tables.push_back(std::move(table));
    }

    void parameter()
    {
        ParameterDefinition p;
        p.name = required("name");
        const QString type = attribute("type");
        if (type.isEmpty() || type == QLatin1String("text"))
            p.type = ParameterDefinition::Type::Text;
        else if (type == QLatin1String("number"))
            p.type = ParameterDefinition::Type::Number;
        else if (type == QLatin1String("date"))
            p.type = ParameterDefinition::Type::Date;
        else if (type == QLatin1String("datetime"))
            p.type = ParameterDefinition::Type::DateTime;
        else if (type == QLatin1String("boolean"))
            p.type = ParameterDefinition::Type::Boolean;
        else
            fail(QStringLiteral("unknown parameter type \"%1\"").arg(type));
        // Kept as text and not checked against the type here.
        p.defaultValue = attribute("default");
        def_.parameters.push_back(std::move(p));
        xml_.skipCurrentElement();
    }

    void sort()
    {
        const QString order = attribute("order");
        // Checked first because the step below only looks for "descending" and would take a
        // misspelt order as ascending.
        if (!order.isEmpty() && order != QLatin1String("ascending") && order != QLatin1String("descending"))
            fail(QStringLiteral("unknown sort order \"%1\"").arg(order));
        def_.sorts.push_back({required("by"), order == QLatin1String("descending")});
        xml_.skipCurrentElement();
    }

    void group()
    {
        GroupDefinition g;
        // Read before the loop, which moves off the group's start tag.
        g.by = required("by");
        g.newPage = flag("newPage");
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("header"))
                section(g.header);
            else if (xml_.name() == QLatin1String("footer"))
                section(g.footer);
            else
                fail(QStringLiteral("<group> holds only <header> and <footer>"));
        }
        // File order gives the nesting: the first group is the outermost, the one a total calls
        // group1.
        def_.groups.push_back(std::move(g));
    }

    void total()
    {
        TotalDefinition t;
        t.name = required("name");
        t.of = attribute("of");
        const QString function = attribute("function");
        if (function.isEmpty() || function == QLatin1String("sum"))
            t.function = TotalDefinition::Function::Sum;
        else if (function == QLatin1String("count"))
            t.function = TotalDefinition::Function::Count;
        else if (function == QLatin1String("minimum"))
            t.function = TotalDefinition::Function::Minimum;
        else if (function == QLatin1String("maximum"))
            t.function = TotalDefinition::Function::Maximum;
        else if (function == QLatin1String("average"))
            t.function = TotalDefinition::Function::Average;
        else
            fail(QStringLiteral("unknown total function \"%1\"").arg(function));
        // A count can do without a formula; the other functions need one to work on.
        if (t.of.isEmpty() && t.function != TotalDefinition::Function::Count)
            fail(QStringLiteral("total %1 needs of=\"...\"").arg(t.name));
        const QString reset = attribute("reset");
        if (reset.isEmpty() || reset == QLatin1String("report")) {
            t.reset = TotalDefinition::Reset::Report;
        } else if (reset == QLatin1String("page")) {
            t.reset = TotalDefinition::Reset::Page;
        } else if (reset.startsWith(QLatin1String("group"))) {
            bool ok = false;
            // "group2" leaves "2" and gives 2; "group" alone leaves an empty text, which toInt
            // rejects, and "group0" fails the lower bound.
            t.group = reset.mid(5).toInt(&ok);
            if (!ok || t.group < 1)
                fail(QStringLiteral("reset=\"%1\": write group1, group2 ...").arg(reset));
            t.reset = TotalDefinition::Reset::Group;
        } else {
            fail(QStringLiteral("unknown reset \"%1\"").arg(reset));
        }
        def_.totals.push_back(std::move(t));
        xml_.skipCurrentElement();
    }

    // Serves the report's own sections as well as group headers and footers. The attributes come
    // first, since the loop moves on to the objects.
    void section(Section& s)
    {
        s.height = length("height");
        s.newPageBefore = flag("newPageBefore");
        s.newPageAfter = flag("newPageAfter");
        s.visibleWhen = attribute("visibleWhen");
        while (xml_.readNextStartElement())
            s.objects.push_back(object());
    }

    // Reads from the text or field element the parser stands on, not from a child; whatever is
    // left out keeps FontSpec's default.
    FontSpec font() const
    {
        FontSpec f;
        if (!attribute("font").isEmpty())
            f.family = attribute("font");
        if (!attribute("size").isEmpty()) {
            bool ok = false;
            f.pointSize = attribute("size").toDouble(&ok);
            // Points are turned into mils before the limit applies: 72 pt is 1000 mils, 9 pt is
            // 125. The negated form also rejects NaN, which fails both comparisons.
            if (!ok || !(f.pointSize > 0 && f.pointSize * 1000 / 72 <= kLongestPageSide))
                fail(QStringLiteral("size=\"%1\" is not a font size").arg(attribute("size")));
        }
        f.bold = flag("bold");
        f.italic = flag("italic");
        f.underline = flag("underline");
        return f;
    }

    // Vertical centring is added in every case, so a text or field does not keep ReportObject's
    // plain AlignLeft.
    Qt::Alignment alignment() const
    {
        const QString a = attribute("align");
        Qt::Alignment vertical = Qt::AlignVCenter;
        if (a.isEmpty() || a == QLatin1String("left"))
            return Qt::AlignLeft | vertical;
        if (a == QLatin1String("right"))
            return Qt::AlignRight | vertical;
        if (a == QLatin1String("center"))
            return Qt::AlignHCenter | vertical;
        fail(QStringLiteral("unknown align \"%1\"").arg(a));
    }

    ReportObject object()
    {
        ReportObject o;
        const auto name = xml_.name();
        if (name == QLatin1String("line")) {
            o.kind = ReportObject::Kind::Line;
            // A QRect made from two corners keeps x2 and y2 as its right and bottom, but its
            // width() is x2 - x1 + 1. Take the end point from bottomRight(): x from 0 to 7000
            // gives right() 7000 and width() 7001.
            o.rect = QRect(QPoint(length("x1"), length("y1")), QPoint(length("x2"), length("y2")));
            o.penWidth = length("pen", o.penWidth);
            xml_.skipCurrentElement();
            return o;
        }
        // Made from a size, unlike the line above, so right() is x + width - 1. Attributes left
        // out count as 0.
        o.rect = QRect(length("x"), length("y"), length("width"), length("height"));
        if (name == QLatin1String("subreport")) {
            o.kind = ReportObject::Kind::Subreport;
            o.subreportFile = required("file");
            while (xml_.readNextStartElement()) {
                if (xml_.name() != QLatin1String("link"))
                    fail(QStringLiteral("<subreport> holds only <link> elements"));
                // The main report's formula goes first and the subreport's parameter second, the
                // order ReportObject::links is read in.
                o.links.emplace_back(required("field"), required("parameter"));
                xml_.skipCurrentElement();
            }
            return o;
        }
        if (name == QLatin1String("box")) {
            o.kind = ReportObject::Kind::Box;
            o.penWidth = length("pen", o.penWidth);
            xml_.skipCurrentElement();
            return o;
        }
        if (name != QLatin1String("text") && name != QLatin1String("field"))
            fail(QStringLiteral("unknown section element <%1>").arg(name));
        o.kind = name == QLatin1String("text") ? ReportObject::Kind::Text : ReportObject::Kind::Field;
        // This and the attributes below must be read before readElementText, which runs on to the
        // end tag.
        o.font = font();
        o.alignment = alignment();
        o.format = attribute("format");
        o.blankWhenZero = flag("blankWhenZero");
        o.canGrow = flag("canGrow");
        // Read directly instead of through text(), so that a label keeps its leading and trailing
        // spaces; only a field's formula is trimmed.
        o.text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (o.kind == ReportObject::Kind::Field)
            o.text = o.text.trimmed();
        return o;
    }

    QXmlStreamReader xml_;
    QString fileName_;
    ReportDefinition def_;
};

}  // namespace

// Takes a number with an optional unit: "0.5in", "12.7mm", "36pt" and "500" all give 500. Empty,
// non-numeric, negative or too large input gives nullopt.
std::optional<int> parseLength(const QString& text)
{
    struct Unit {
        const char* suffix;
        double mils;
    };
    // The empty suffix must stay last: every text ends with it, so placed earlier it would claim
    // "0.5in" and the conversion would fail on the letters.
    static constexpr Unit units[] = {{"in", 1000.0}, {"mm", 1000.0 / 25.4}, {"pt", 1000.0 / 72.0}, {"", 1.0}};
    const QString t = text.trimmed();
    for (const Unit& u : units) {
        if (!t.endsWith(QLatin1String(u.suffix)))
            continue;
        bool ok = false;
        // The inner trim allows a space before the unit, as in "1 in".
        const double mils = t.chopped(int(qstrlen(u.suffix))).trimmed().toDouble(&ok) * u.mils;
        // Written so that NaN fails too.
        if (!ok || !(mils >= 0 && mils <= kLongestPageSide))
            return std::nullopt;
        // Rounds to the nearest mil: 10mm is about 393.7 and becomes 394.
        return int(std::lround(mils));
    }
    return std::nullopt;
}

// Opens nothing: fileName only labels messages and the definition, and folder stays empty until
// readReportFile sets it.
ReportDefinition readReportText(const QString& text, const QString& fileName)
{
    return Reader(text, fileName).run();
}

ReportDefinition readReportFile(const QString& path)
{
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    // A device or a pipe would be read without end.
    if (info.exists() && !info.isFile())
        throw core::Error(QStringLiteral("%1: not a report file").arg(fileName));
    QFile file(path);
    // A path that does not exist passes the check above and is reported here, with the reason
    // QFile gives.
    if (!file.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    // One byte beyond the limit is enough to tell a file of exactly the largest size from a bigger
    // one, without loading the rest.
    const QByteArray bytes = file.read(kMaxReportFileSize + 1);
    if (bytes.size() > kMaxReportFileSize)
        throw core::Error(QStringLiteral("%1: larger than a report file can be (%2 MB)")
                              .arg(fileName)
                              .arg(kMaxReportFileSize / (1024 * 1024)));
    ReportDefinition definition = readReportText(QString::fromUtf8(bytes), fileName);
    // Absolute, so that subreports can still be found if the working directory changes later.
    definition.folder = QFileInfo(path).absolutePath();
    return definition;
}

}  // namespace report
