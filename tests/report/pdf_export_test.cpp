/*
 * Exports reports to PDF and judges the files from outside, with poppler's command line tools. The
 * fixture fills a ledger with narrations in several scripts, and document() returns a report that
 * has already run, ready for exportPdf. From there the tests compare the PDF's first page with the
 * same page painted on an image, look for texts and page numbers in the extracted text, measure
 * the memory that a long export takes, and check the error for a path that cannot be written. The
 * files of a test go to its own temporary folder.
 */
#include "ledger_fixture.h"

#include "core/error.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"
#include "report/render/page_painter.h"
#include "report/render/pdf_export.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "qt_print.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using testsupport::BackendTest;

// What poppler's tools make of a PDF: the pages as pictures, the text.
QByteArray popplerOutput(const QString& program, const QStringList& arguments)
{
    // The failure recorded here is not fatal: the caller goes on with an empty result, and its own
    // checks then fail as well. The limit is 120000 ms, two minutes for each call.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

bool isInk(QRgb pixel)
{
    // qGray runs from 0 for black to 255 for white. Counting only values below 160 leaves out the
    // pale edge pixels of smoothed text, which differ between two renderers.
    return qGray(pixel) < 160;
}

// The share of the inked pixels of `a` that have no ink in `b` within one
// pixel: text, lines and boxes drawn where the other one draws them.
double strayInk(const QImage& a, const QImage& b)
{
    // The measure has a direction: it finds what `a` has and `b` lacks, never the reverse, so a
    // full comparison takes two calls with the images swapped. With 200 inked pixels and one of
    // them stray it gives 0.005.
    long inked = 0;
    long stray = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!isInk(a.pixel(x, y)))
                continue;
            ++inked;
            bool near = false;
            // The search covers the pixel and its eight neighbours and stops at the first ink. It
            // allows for lines that two renderers round to adjacent pixels.
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    // Neighbours of an edge pixel can lie outside `b`, which may also be the
                    // smaller image, so the position is checked before the pixel is read.
                    near = b.valid(p) && isInk(b.pixel(p));
                }
            }
            stray += near ? 0 : 1;
        }
    }
    // A picture without ink counts as wholly stray. Otherwise an empty page would pass every upper
    // bound, and the division would be by zero.
    return inked ? double(stray) / double(inked) : 1.0;
}

class PdfExport : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the code below would go on to use a connection that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        test::createLedger(connection());
        db::Query insert(connection(), QStringLiteral("INSERT INTO Lines VALUES (?, ?, ?, ?, ?, ?)"));
        // Seven lines with Ids from 1: the even indexes are debits of 98765.43 in book JV, the odd
        // ones credits of 1234.5 in CP. The search test looks for these amounts as formatted,
        // 98,765.43 and 1,234.50.
        for (std::size_t i = 0; i < std::size(kNarrations); ++i)
            test::addLine(insert, int(i) + 1, i % 2 ? "CP" : "JV", QString::fromUtf8(kNarrations[i]),
                          i % 2 ? "-1234.5" : "98765.43");
    }

    // The parameter has to be set before run, and run has to come before the export. Rows added to
    // the ledger after this call are not part of what the run read, so tests insert their extra
    // lines first.
    std::unique_ptr<ReportDocument> document(const char* text = test::ledgerReport())
    {
        auto d = std::make_unique<ReportDocument>(readReportText(QString::fromUtf8(text), QStringLiteral("Ledger.rpt")));
        d->setParameter(QStringLiteral("CMP"), QStringLiteral("Kestrix Traders"));
        d->run(connection());
        return d;
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Kept under a name of its own because the search test treats this one narration differently
    // from the rest.
    static constexpr const char* kMixedDirections = "Mixed English و عربي text";
    static constexpr const char* kNarrations[] = {
        "Opening balance", "Café Müller, Überweisung Nº 7", "Kerning: AVATAR WAVE Tj", "دفعة نقدية للمورد",
        "现金付款给供应商", "Łódź – Ærøskøbing", kMixedDirections};

private:
    QTemporaryDir dir_;
};

TEST_P(PdfExport, PagesLookLikeTheScreen)
{
    auto doc = document();
    exportPdf(*doc, path(QStringLiteral("ledger.pdf")));
    // With -singlefile pdftoppm writes just the first page and adds no page number to the name, so
    // the result is pdf.png.
    popplerOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), path(QStringLiteral("ledger.pdf")),
                                               path(QStringLiteral("pdf"))});
    const QImage pdf(path(QStringLiteral("pdf.png")));
    ASSERT_FALSE(pdf.isNull());

    // As the preview draws it, at 100 pixels an inch.
    const PageSetup& setup = doc->definition().page;
    // The image takes its size from the PDF's picture, since strayInk compares the two pixel by
    // pixel at equal positions.
    QImage screen(pdf.size(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the image is saved and compared.
        QPainter painter(&screen);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Page coordinates are in the units of paperWidth and paperHeight. The scale maps the full
        // sheet to the full image, so both pictures place things alike.
        painter.scale(pdf.width() / double(setup.paperWidth()), pdf.height() / double(setup.paperHeight()));
        paintPage(painter, *doc, *doc->page(0));
    }
    screen.save(path(QStringLiteral("screen.png")));
    // Both directions are needed: the first finds what the PDF lost, the second what it drew in
    // addition. Each may have under one stray pixel in a hundred.
    EXPECT_LT(strayInk(screen, pdf), 0.01) << "drawn on screen, missing from the PDF: " << path("screen.png").toStdString();
    EXPECT_LT(strayInk(pdf, screen), 0.01) << "in the PDF, not on screen: " << path("pdf.png").toStdString();
}

TEST_P(PdfExport, TextsCanBeSearchedAndCopied)
{
    auto doc = document();
    exportPdf(*doc, path(QStringLiteral("ledger.pdf")));
    const QString text = QString::fromUtf8(
        popplerOutput(QStringLiteral("pdftotext"), {path(QStringLiteral("ledger.pdf")), QStringLiteral("-")}));
    for (const char* narration : kNarrations) {
        const QString shown = QString::fromUtf8(narration);
        if (shown != QString::fromUtf8(kMixedDirections)) {
            EXPECT_TRUE(text.contains(shown)) << narration << "\nin:\n" << text.toStdString();
            continue;
        }
        // Poppler turns the right-to-left part around by itself, moving the
        // spaces at its edges: each word comes back.
        for (const QString& word : shown.split(u' '))
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\nin:\n" << text.toStdString();
    }
    for (const char* shown : {"Kestrix Traders", "98,765.43", "1,234.50", "Book total", "Report total", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\nin:\n" << text.toStdString();
}

TEST_P(PdfExport, PageCountIsFilledInOnEveryPage)
{
    // These 200 lines join the seven from SetUp and must be in the table before document() runs
    // the report.
    test::fillLongLedger(connection(), 200);
    auto doc = document();
    exportPdf(*doc, path(QStringLiteral("long.pdf")));
    const int pages = doc->pageCount();
    // With only a page or two the loop below would prove little about a total that is known only
    // after the last page is laid out.
    ASSERT_GT(pages, 3);
    const QString text = QString::fromUtf8(
        popplerOutput(QStringLiteral("pdftotext"), {path(QStringLiteral("long.pdf")), QStringLiteral("-")}));
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << page;
    EXPECT_EQ(doc->pageTexts(1).at(0), QStringLiteral("Kestrix Traders")) << "the document still shows its pages";
}

// Every line a page of its own, forty fields on it: a writer that kept its
// pages would hold far more than the bound.
constexpr const char* kLongReport = R"(<report title="Long">
  <source><table name="Lines" alias="T"/></source>
  <parameter name="CMP"/>
  <detail height="10000" newPageAfter="true">%1</detail>
  <pageFooter height="250"><field x="0" y="0" width="3000" height="250">'Page ' &amp; ToText(PageNumber, 0) &amp; ' of ' &amp; ToText(TotalPageCount, 0)</field></pageFooter>
</report>)";

// Reads the process's highest resident size from Linux's proc files. A line such as "VmHWM:
// 51200 kB" loses its six-character label and the blanks, and the first word, 51200, is the
// result. It gives -1 when the file or the line cannot be found.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

TEST_P(PdfExport, LongReportIsWrittenInBoundedMemory)
{
    constexpr int kPages = 10000;
    {
        db::Transaction t(connection());
        db::Query insert(connection(), QStringLiteral("INSERT INTO Lines VALUES (?, ?, ?, ?, ?, ?)"));
        // Ids start at 100 to stay clear of the seven lines from SetUp. The report has no
        // selection, so those seven get pages too: 10,007 in all.
        for (int i = 100; i < 100 + kPages; ++i)
            test::addLine(insert, i, "JV", QStringLiteral("Line %1 of the long report").arg(i), "12.5");
        t.commit();
    }
    QString fields;
    // Two columns of twenty fields: the last, i = 39, stands at x = 3500 and y = 4750, well within
    // the detail's height of 10000.
    for (int i = 0; i < 40; ++i)
        fields += QStringLiteral(R"(<field x="%1" y="%2" width="3000" height="200">{T.Narration} &amp; ' %3'</field>)")
                      .arg(i % 2 * 3500)
                      .arg(i / 2 * 250)
                      .arg(i);
    const QByteArray report = QString::fromUtf8(kLongReport).arg(fields).toUtf8();
    auto doc = document(report.constData());

    // Writing 5 to clear_refs sets the recorded peak back to the current size. It is done after
    // document() so that memory used by reading and running the report does not hide the export's
    // own.
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(reset.open(QIODevice::WriteOnly) && reset.write("5") == 1) << "peak memory cannot be reset";
    // QFile buffers what it writes. Closing it sends the 5 to the kernel before the starting value
    // is taken.
    reset.close();
    const long before = peakResidentKb();
    exportPdf(*doc, path(QStringLiteral("long.pdf")));
    const long growth = peakResidentKb() - before;
    const int pages = doc->pagesLaidOut();
    EXPECT_GT(pages, kPages);
    // Kept, the pages' draw lists alone would take some 80 MB.
    EXPECT_LT(growth, 48 * 1024) << "kB";
    const QByteArray info = popplerOutput(QStringLiteral("pdfinfo"), {path(QStringLiteral("long.pdf"))});
    // The line end in the pattern keeps a longer number that merely begins with the same digits
    // from matching.
    EXPECT_TRUE(QString::fromUtf8(info).contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(pages))))
        << info.toStdString();
    // The page counts are written many pages at a time: the first and last
    // of such a run, and the last page, show their own numbers.
    for (const int page : {1, 256, 257, pages}) {
        const QString number = QString::number(page);
        // Equal values for -f and -l extract one page alone, so a number printed on another page
        // cannot satisfy the check.
        const QString text = QString::fromUtf8(popplerOutput(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), number, QStringLiteral("-l"), number, path(QStringLiteral("long.pdf")), QStringLiteral("-")}));
        const QLocale english(QLocale::English);  // as ToText writes them: "Page 1 of 10,007"
        const QString shown = QStringLiteral("Page %1 of %2").arg(english.toString(page), english.toString(pages));
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in: " << text.toStdString();
    }
}

TEST_P(PdfExport, UnwritableFileFailsWithItsName)
{
    auto doc = document();
    const QString target = path(QStringLiteral("no such folder/ledger.pdf"));
    try {
        // The folder does not exist, so the export has to throw. FAIL leaves the test if it
        // returns instead, and an exception of another type is not caught here and fails the test
        // too.
        exportPdf(*doc, target);
        FAIL() << "no error";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().contains(target)) << error.description().toStdString();
    }
}

KESTRIX_BOTH_BACKENDS(PdfExport);

}  // namespace
}  // namespace report
