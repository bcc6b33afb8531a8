#include "report/render/pdf_export.h"

#include "core/error.h"
#include "report/engine/report_document.h"
#include "report/render/page_painter.h"

#include <QPainter>
#include <QPdfWriter>

namespace report {

void exportPdf(ReportDocument& document, const QString& path)
{
    const PageSetup& setup = document.definition().page;
    QPdfWriter writer(path);
    writer.setResolution(1000);  // one device unit is one mil
    writer.setPageLayout(QPageLayout(QPageSize(setup.size), setup.orientation, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Kestrix"));
    writer.setTitle(document.definition().title);
    QPainter painter;
    if (!painter.begin(&writer))
        throw core::Error(QStringLiteral("The PDF file %1 cannot be written.").arg(path));
    const int count = document.pageCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(painter, document, *document.page(i));
    }
    painter.end();
}

}  // namespace report
