#include "demo_program.h"

#include "platform/db/connection.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"
#include "report/render/report_font.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// Where a text run is drawn: its text's advance placed as its alignment
// puts it, its line centred in its box. The screen, the printer and the PDF
// draw the text the layout gives them whole, without a clip of their own.
QRectF drawnRect(const report::DrawItem& item, const QString& text)
{
    const QFontMetricsF metrics(report::reportFont(item.object->font));
    const QRectF box(item.rect);
    const double width = metrics.horizontalAdvance(text);
    double left = box.left();
    if (item.object->alignment & Qt::AlignRight)
        left = box.right() - width;
    else if (item.object->alignment & Qt::AlignHCenter)
        left = box.left() + (box.width() - width) / 2;
    return QRectF(left, box.top() + (box.height() - metrics.height()) / 2, width, metrics.height());
}

// Whether the object is one of a detail's or a group's, which show rows.
bool isRowText(const report::ReportDefinition& definition, const report::ReportObject& object)
{
    std::vector<const report::Section*> sections{&definition.detail};
    for (const report::GroupDefinition& group : definition.groups)
        sections.insert(sections.end(), {&group.header, &group.footer});
    for (const report::Section* section : sections) {
        for (const report::ReportObject& o : section->objects) {
            if (o.kind == report::ReportObject::Kind::Field && o.rect == object.rect && o.text == object.text)
                return true;
        }
    }
    return false;
}

// Every report file of the program printed on the demo company, in the
// layout the preview, the printer and the PDF share: on no page are two
// texts drawn over one another, no figure is too wide for its box, and no
// text is drawn narrower than its report designs it.
class ReportFilesDemoTest : public demo_test::DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        connection().open();
    }

    // A value for each parameter the report declares: the bounds open, the
    // dates around the demo's day, and the demo's documents where a report
    // prints one.
    void setParameters(report::ReportDocument& document)
    {
        const QString file = document.definition().fileName;
        const QDate from(2000, 1, 1);
        const QDate to = QDate::currentDate().addYears(1);
        const int shop = value(QStringLiteral("SELECT CurrentLocID FROM ICSETUP")).toInt();
        for (const report::ParameterDefinition& parameter : document.definition().parameters) {
            QString name = parameter.name.toUpper();
            name.remove(u'@');
            const bool lower = name.startsWith(QLatin1String("FROM"));
            const bool upper = name.startsWith(QLatin1String("TO"));
            QVariant v;
            if (const auto given = givenValue(file, parameter.name))
                v = *given;
            else if (name == QLatin1String("CMP"))
                v = QStringLiteral("Demo Company");
            else if (name.contains(QLatin1String("DATE")) && parameter.type == report::ParameterDefinition::Type::Text)
                // As the callers pass them: the procedures' arguments day first, but for the balances'.
                v = (lower ? from : to)
                        .toString(parameter.name.startsWith(u'@') && file != QLatin1String("PSCUSBAL.rpt")
                                      ? QStringLiteral("dd/MM/yyyy")
                                      : QStringLiteral("MM/dd/yyyy"));
            else if (name.contains(QLatin1String("DATE")))
                v = lower ? from : to;
            else if (name == QLatin1String("LOCID"))
                v = shop;
            else if (name == QLatin1String("YEARNO"))
                v = QDate::currentDate().year();
            else if (parameter.type == report::ParameterDefinition::Type::Number && (lower || upper))
                v = lower ? 0 : 999999999;
            else if (parameter.type == report::ParameterDefinition::Type::Text && upper)
                v = QStringLiteral("ZZZZZZZZZZ");
            else if (parameter.defaultValue.isEmpty())
                // No filter, no choice: what a dialog starts with.
                v = parameter.type == report::ParameterDefinition::Type::Text      ? QVariant(QString())
                    : parameter.type == report::ParameterDefinition::Type::Boolean ? QVariant(false)
                                                                                   : QVariant(0);
            if (v.isValid())
                document.setParameter(parameter.name, v);
        }
    }

    // A report's own values, read from the demo company.
    std::optional<QVariant> givenValue(const QString& file, const QString& parameter)
    {
        static const struct {
            const char* file;
            const char* parameter;
            const char* sql;
        } given[] = {
            {"GLVCH.rpt", "BOOKID", "SELECT BookID FROM GLTRH WHERE BookID = 'SL' AND DocNo = 1"},
            {"GLVCH.rpt", "CONFIGID", "SELECT ConfigID FROM GLTRH WHERE BookID = 'SL' AND DocNo = 1"},
            {"GLVCH.rpt", "FROMDOC", "SELECT 1"},
            {"GLVCH.rpt", "TODOC", "SELECT 999999"},
            {"GLVCH.rpt", "MONTH", "SELECT DocMonth FROM GLTRH WHERE BookID = 'SL' AND DocNo = 1"},
            {"GLLedgOther.rpt", "DETID", "SELECT MIN(DetID) FROM GLTRD"},
            {"PSCUSBAL.rpt", "@TypeID", "SELECT 'HIRE'"},
            {"PSPySlip.rpt", "RECID", "SELECT MIN(RecID) FROM PSPYRECH WHERE TypeID = 'HIRE'"},
            {"PSPySlipN.rpt", "RECID", "SELECT MIN(RecID) FROM PSPYRECH WHERE TypeID = 'HIRE'"},
            {"PSPySlipO.rpt", "RECID", "SELECT MIN(RecID) FROM PSPYRECH WHERE TypeID = 'HIRE'"},
        };
        for (const auto& g : given) {
            if (file.compare(QLatin1String(g.file), Qt::CaseInsensitive) == 0
                && parameter.compare(QLatin1String(g.parameter), Qt::CaseInsensitive) == 0)
                return value(QLatin1String(g.sql));
        }
        return std::nullopt;
    }
};

TEST_P(ReportFilesDemoTest, EveryReportPrintsItsColumnsApartAndItsFiguresWhole)
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/reports"));
    const QStringList files = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    ASSERT_GT(files.size(), 70);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        report::ReportDocument document(report::readReportFile(folder.filePath(file)));
        setParameters(document);
        try {
            document.run(connection());
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        const int pages = document.pageCount();
        int rowTexts = 0;
        int narrowedTexts = 0;
        for (int p = 0; p < pages; ++p) {
            std::vector<std::pair<QRectF, QString>> drawn;
            for (const report::DrawItem& item : document.page(p)->items) {
                if (item.kind != report::DrawItem::Kind::Text)
                    continue;
                const QString text = document.text(item);
                if (text.trimmed().isEmpty())
                    continue;
                EXPECT_NE(item.fit, report::DrawItem::Fit::TooWide)
                    << "page " << p + 1 << ": " << item.object->text.toStdString() << " is too wide for its box";
                // A heading is known when the report is made: it always fits.
                EXPECT_FALSE(item.object->kind == report::ReportObject::Kind::Text && item.fit != report::DrawItem::Fit::Whole)
                    << "page " << p + 1 << ": the heading " << item.object->text.toStdString() << " is cut";
                // A report designed wider than its page is drawn closer to fit it:
                // its columns then read cramped and its figures turn to '#'.
                if (item.rect.width() < item.object->rect.width())
                    ++narrowedTexts;
                if (isRowText(document.definition(), *item.object))
                    ++rowTexts;
                const QRectF rect = drawnRect(item, text);
                EXPECT_TRUE(rect.left() >= item.rect.left() - 0.5 && rect.right() <= item.rect.left() + item.rect.width() + 0.5)
                    << "page " << p + 1 << ": \"" << text.toStdString() << "\" passes its box";
                for (const auto& [other, otherText] : drawn) {
                    const QRectF both = rect.intersected(other);
                    EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                        << "page " << p + 1 << ": \"" << text.toStdString() << "\" over \"" << otherText.toStdString()
                        << "\"";
                }
                drawn.emplace_back(rect, text);
            }
        }
        EXPECT_EQ(narrowedTexts, 0) << "texts drawn narrower than designed: the report is wider than its page";
        // What the demo's day has none of: a voucher out of balance, stock
        // gone below zero, a sale returned, a user's own rights.
        static const QStringList withoutRows{QStringLiteral("GLTrout.rpt"), QStringLiteral("ICLEDGN.rpt"),
                                             QStringLiteral("PSSale1.rpt"), QStringLiteral("rightsbyuser.rpt"),
                                             QStringLiteral("userrights.rpt")};
        EXPECT_EQ(rowTexts > 0, !withoutRows.contains(file)) << rowTexts << " texts of rows";
    }
}

KESTRIX_BOTH_BACKENDS(ReportFilesDemoTest);

}  // namespace
