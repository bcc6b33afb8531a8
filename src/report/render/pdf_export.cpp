#include "report/render/pdf_export.h"

#include "report/engine/report_document.h"
#include "report/render/pdf/pdf_writer.h"

namespace report {

void exportPdf(ReportDocument& document, const QString& path)
{
    pdf::PdfWriter writer(path, document.definition().page, document.definition().title);
    // Fields that show the page count wait for it (the writer leaves them
    // out of the page); the rest of each page goes out as soon as the page
    // is laid out.
    std::vector<std::pair<int, std::vector<DrawItem>>> waiting;
    document.forEachPage([&](Page page) {
        std::vector<DrawItem> later;
        for (const DrawItem& item : page.items) {
            if (item.deferred)
                later.push_back(item);
        }
        const int index = writer.addPage(std::move(page.items), !later.empty());
        if (!later.empty())
            waiting.emplace_back(index, std::move(later));
    });
    for (auto& [index, items] : waiting) {
        for (DrawItem& item : items) {
            item.text = document.text(item);
            item.deferred = nullptr;
            item.deferredRow.reset();
        }
        writer.completePage(index, std::move(items));
    }
    writer.finish();
}

}  // namespace report
