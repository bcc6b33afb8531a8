#include "report/render/pdf/pdf_writer.h"

#include "core/error.h"
#include "report/model/page_setup.h"
#include "report/render/pdf/deflater.h"
#include "report/render/pdf/page_content.h"
#include "report/render/pdf/pdf_file.h"
#include "report/render/pdf/pdf_font.h"
#include "report/render/pdf/pdf_fonts.h"
#include "report/render/pdf/pdf_syntax.h"
#include "report/render/pdf/text_shaper.h"

#include <QFile>
#include <QThread>

#include <algorithm>

namespace report::pdf {

namespace {

// Content streams are many and alike: a fast level gives nearly the size
// of a slow one.
constexpr int kContentLevel = 1;

}  // namespace

struct PdfWriter::Job {
    std::vector<DrawItem> items;
    int contents = 0;
    // The page object, written with the contents; 0 for a completion.
    int page = 0;
    int later = 0;
    QByteArray stream;
    std::vector<GlyphUse> glyphs;
    std::exception_ptr error;
    bool done = false;
};

PdfWriter::PdfWriter(const QString& path, const PageSetup& page, const QString& title)
    : path_(path), file_(std::make_unique<PdfFile>(path)), fonts_(std::make_unique<PdfFonts>()),
      paper_(QPageSize(page.size).size(QPageSize::Point))
{
    if (page.orientation == QPageLayout::Landscape)
        paper_.transpose();
    catalog_ = file_->reserve();
    pagesObject_ = file_->reserve();
    resources_ = file_->reserve();
    info_ = file_->reserve();
    QByteArray info = "<< /Creator (Kestrix) /Producer (Kestrix)";
    if (!title.isEmpty())
        info.append(" /Title ").append(textString(title));
    info.append(" >>");
    file_->writeObject(info_, info);

    const int threads = std::clamp(QThread::idealThreadCount() - 1, 1, 8);
    limit_ = std::size_t(threads) * 2 + 2;
    for (int i = 0; i < threads; ++i) {
        workers_.emplace_back(QThread::create([this] { work(); }));
        workers_.back()->start();
    }
}

PdfWriter::~PdfWriter()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_)
        worker->wait();
    if (!finished_) {
        file_.reset();
        QFile::remove(path_);
    }
}

int PdfWriter::addPage(std::vector<DrawItem> items, bool completedLater)
{
    auto job = std::make_unique<Job>();
    job->items = std::move(items);
    job->page = file_->reserve();
    job->later = completedLater ? file_->reserve() : 0;
    pageObjects_.push_back(job->page);
    laterStreams_.push_back(job->later);
    submit(std::move(job));
    return int(pageObjects_.size() - 1);
}

void PdfWriter::completePage(int index, std::vector<DrawItem> items)
{
    auto job = std::make_unique<Job>();
    job->items = std::move(items);
    job->contents = laterStreams_.at(std::size_t(index));
    laterStreams_[std::size_t(index)] = 0;
    submit(std::move(job));
}

void PdfWriter::submit(std::unique_ptr<Job> job)
{
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(job.get());
        inHand_.push_back(std::move(job));
    }
    wake_.notify_one();
    drain(limit_);
}

void PdfWriter::drain(std::size_t pending)
{
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            if (inHand_.size() <= pending)
                return;
            done_.wait(lock, [this] { return inHand_.front()->done; });
            job = std::move(inHand_.front());
            inHand_.pop_front();
        }
        write(*job);
    }
}

void PdfWriter::write(Job& job)
{
    if (job.error)
        std::rethrow_exception(job.error);
    for (const GlyphUse& use : job.glyphs)
        use.font->use(use.glyph, use.text);
    const int contents = job.page ? file_->reserve() : job.contents;
    file_->writeDeflated(contents, {}, job.stream);
    if (!job.page)
        return;
    QByteArray page("<< /Type /Page /Parent ");
    appendInteger(page, pagesObject_);
    page.append(" 0 R /Resources ");
    appendInteger(page, resources_);
    page.append(" 0 R /Contents [");
    appendInteger(page, contents);
    page.append(" 0 R");
    if (job.later) {
        page.append(' ');
        appendInteger(page, job.later);
        page.append(" 0 R");
    }
    page.append("] >>");
    file_->writeObject(job.page, page);
}

void PdfWriter::work()
{
    TextShaper shaper;
    SeenGlyphs seen;
    Deflater deflater(kContentLevel);
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (waiting_.empty())
                return;
            job = waiting_.front();
            waiting_.pop_front();
        }
        try {
            PageContent content(*fonts_, shaper, seen, paper_.height() / 0.072);
            for (const DrawItem& item : job->items)
                content.add(item);
            job->stream = deflater.compress(content.finish());
            job->glyphs = content.takeGlyphs();
        } catch (...) {
            job->error = std::current_exception();
        }
        // The items go with the job on the thread that laid them out: freed
        // there, their memory does not cross between threads' heaps.
        {
            std::lock_guard lock(mutex_);
            job->done = true;
        }
        done_.notify_all();
    }
}

void PdfWriter::finish()
{
    for (std::size_t i = 0; i < laterStreams_.size(); ++i) {
        if (laterStreams_[i])
            completePage(int(i), {});
    }
    drain(0);

    QByteArray fonts("<< /ProcSet [/PDF /Text] /Font <<");
    for (PdfFont* font : fonts_->all()) {
        if (!font->isUsed())
            continue;
        const int number = file_->reserve();
        font->write(*file_, number);
        fonts.append(" /").append(font->resource()).append(' ');
        appendInteger(fonts, number);
        fonts.append(" 0 R");
    }
    fonts.append(" >> >>");
    file_->writeObject(resources_, fonts);

    QByteArray pages("<< /Type /Pages /Count ");
    appendInteger(pages, qint64(pageObjects_.size()));
    pages.append(" /MediaBox [0 0 ");
    appendNumber(pages, paper_.width());
    pages.append(' ');
    appendNumber(pages, paper_.height());
    pages.append("] /Kids [");
    for (std::size_t i = 0; i < pageObjects_.size(); ++i) {
        if (i)
            pages.append(' ');
        appendInteger(pages, pageObjects_[i]);
        pages.append(" 0 R");
    }
    pages.append("] >>");
    file_->writeObject(pagesObject_, pages);

    QByteArray catalog("<< /Type /Catalog /Pages ");
    appendInteger(catalog, pagesObject_);
    catalog.append(" 0 R >>");
    file_->writeObject(catalog_, catalog);
    file_->finish(catalog_, info_);
    finished_ = true;
}

}  // namespace report::pdf
