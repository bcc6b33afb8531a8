/*
 * Builds page content on worker threads and writes it to one file in page order. addPage() and
 * completePage() fill a batch; submit() queues it for the workers and also in inHand_, which keeps
 * the order; work() turns its items into compressed streams. A worker then writes what is ready
 * through writeReady(), unless another is doing so. mutex_ guards the queues and flags, while the
 * file and the object numbers belong to the thread that set writing_. finish() comes last: it
 * waits for that output, then writes fonts, page tree and catalog on the calling thread.
 */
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
#include <stdexcept>

namespace report::pdf {

namespace {

// Content streams are many and alike: a fast level gives nearly the size
// of a slow one.
constexpr int kContentLevel = 1;

// Waking a worker costs more than a page's hand-over: pages go a few at a
// time, and the small rests of pages many at a time.
constexpr std::size_t kPagesPerBatch = 8;
constexpr std::size_t kRestsPerBatch = 256;

}  // namespace

// One page, or the rest of one.
struct PdfWriter::Part {
    std::vector<DrawItem> items;
    int index = 0;
    bool page = true;
    bool later = false;  // a page whose rest comes later
    QByteArray stream;
    std::vector<GlyphUse> glyphs;
};

// Owned by inHand_ while waiting_ and a worker point to it. It leaves inHand_ only once done is
// set under the mutex, so the worker's pointer stays valid and its results are visible to the
// writer.
struct PdfWriter::Batch {
    std::vector<Part> parts;
    std::exception_ptr error;
    bool done = false;
};

PdfWriter::PdfWriter(const QString& path, const PageSetup& page, const QString& title)
    : path_(path), file_(std::make_unique<PdfFile>(path)), fonts_(std::make_unique<PdfFonts>()),
      paper_(QPageSize(page.size).size(QPageSize::Point))
{
    if (page.orientation == QPageLayout::Landscape)
        paper_.transpose();
    // These numbers are reserved up front because each page names its parent and resources long
    // before finish() writes those objects.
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
    // Counted in batches, not pages: with 8 cores there are 7 workers and up to 15 batches in hand
    // before submit() waits.
    limit_ = std::size_t(threads) * 2 + 1;
    for (int i = 0; i < threads; ++i) {
        workers_.emplace_back(QThread::create([this] { work(); }));
        workers_.back()->start();
    }
}

PdfWriter::~PdfWriter()
{
    {
        // Set under the mutex, so a worker cannot miss it between testing its wait condition and
        // falling asleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The workers use the members, so they must have ended before anything is destroyed. Batches
    // still waiting are dropped.
    for (auto& worker : workers_)
        worker->wait();
    if (!finished_) {
        file_.reset();
        QFile::remove(path_);
    }
}

int PdfWriter::addPage(std::vector<DrawItem> items, bool completedLater)
{
    const int index = pagesAdded_++;
    completionDue_.push_back(completedLater);
    if (!filling_)
        filling_ = std::make_unique<Batch>();
    filling_->parts.push_back({std::move(items), index, true, completedLater, {}, {}});
    if (filling_->parts.size() >= kPagesPerBatch)
        submit();
    return index;
}

void PdfWriter::completePage(int index, std::vector<DrawItem> items)
{
    // Catches a second completion and a page added without completedLater; at() throws for an
    // index that was never given out.
    if (!completionDue_.at(std::size_t(index)))
        throw std::logic_error("a page completed that does not wait for it");
    completionDue_[std::size_t(index)] = false;
    if (!filling_)
        filling_ = std::make_unique<Batch>();
    // The rest goes into the same sequence of batches as the pages, so it is written after its
    // page, when laterStreams_ has the entry it needs.
    filling_->parts.push_back({std::move(items), index, false, false, {}, {}});
    if (filling_->parts.size() >= kRestsPerBatch)
        submit();
}

void PdfWriter::submit()
{
    if (!filling_)
        return;
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(filling_.get());
        inHand_.push_back(std::move(filling_));
    }
    wake_.notify_one();
    // Pages written since the last call, freed when the lock is let go.
    std::vector<std::unique_ptr<Batch>> spent;
    // Declared after spent, so the lock is released first even when throwIfFailed() throws, and
    // the items are freed outside it.
    std::unique_lock lock(mutex_);
    // An error must end the wait too: after one, writeReady() takes no more batches and inHand_
    // would never shrink.
    written_.wait(lock, [this] { return inHand_.size() <= limit_ || error_; });
    spent.swap(spent_);
    throwIfFailed();
    lock.unlock();
}

void PdfWriter::throwIfFailed()
{
    // Call with the mutex held. The error stays set, so each later check throws it again.
    if (error_)
        std::rethrow_exception(error_);
}

void PdfWriter::work()
{
    // Each worker has its own shaper, glyph record and compressor, which therefore need no lock;
    // only the fonts are shared. The page height goes from points to mils, 72 points being 1000
    // mils: 842 / 0.072 is about 11694.
    TextShaper shaper;
    SeenGlyphs seen;
    Deflater deflater(kContentLevel);
    PageContent content(*fonts_, shaper, seen, paper_.height() / 0.072);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_)
            return;
        Batch* batch = waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        try {
            for (Part& part : batch->parts) {
                content.start();
                for (const DrawItem& item : part.items)
                    content.add(item);
                part.stream = deflater.compress(content.finish());
                part.glyphs = content.takeGlyphs();
            }
        } catch (...) {
            // Kept with the batch, so that it surfaces when the batch's turn to be written comes
            // and the worker thread does not die of it.
            batch->error = std::current_exception();
        }
        lock.lock();
        batch->done = true;
        // If another thread is writing, it looks at the front of inHand_ again under the lock
        // before it stops, so this batch is not left behind.
        if (!writing_)
            writeReady(lock);
    }
}

void PdfWriter::writeReady(std::unique_lock<std::mutex>& lock)
{
    writing_ = true;
    // Only the front may be written: if batch 2 is done before batch 1, it waits, and the worker
    // that finishes batch 1 writes both.
    while (!stopping_ && !error_ && !inHand_.empty() && inHand_.front()->done) {
        std::unique_ptr<Batch> batch = std::move(inHand_.front());
        inHand_.pop_front();
        // The file is written without the mutex so that other workers can go on taking batches;
        // writing_ keeps them out of the file.
        lock.unlock();
        std::exception_ptr error = batch->error;
        if (!error) {
            try {
                for (Part& part : batch->parts)
                    write(part);
            } catch (...) {
                error = std::current_exception();
            }
        }
        // What the worker made is freed here, the items by the caller.
        for (Part& part : batch->parts) {
            part.stream = {};
            part.glyphs = {};
        }
        lock.lock();
        spent_.push_back(std::move(batch));
        if (error)
            error_ = error;
        written_.notify_all();
    }
    writing_ = false;
    written_.notify_all();
}

void PdfWriter::write(Part& part)
{
    // Recorded here and not while the content is built, because PdfFont::use() takes no lock and
    // only one thread writes at a time.
    for (const GlyphUse& use : part.glyphs)
        use.font->use(use.glyph, use.text);
    if (!part.page) {
        file_->writeDeflated(laterStreams_.at(std::size_t(part.index)), {}, part.stream);
        return;
    }
    const int contents = file_->reserve();
    // The number is fixed now because the page object names it, though its stream is written
    // later; 0 means the page has no second stream.
    const int later = part.later ? file_->reserve() : 0;
    const int number = file_->reserve();
    file_->writeDeflated(contents, {}, part.stream);
    QByteArray page("<< /Type /Page /Parent ");
    appendInteger(page, pagesObject_);
    page.append(" 0 R /Resources ");
    appendInteger(page, resources_);
    page.append(" 0 R /Contents [");
    appendInteger(page, contents);
    page.append(" 0 R");
    if (later) {
        page.append(' ');
        appendInteger(page, later);
        page.append(" 0 R");
    }
    page.append("] >>");
    file_->writeObject(number, page);
    pageObjects_.push_back(number);
    laterStreams_.push_back(later);
}

void PdfWriter::finish()
{
    // A page still waiting for its rest gets an empty one, or its /Contents would name an object
    // that is never written.
    for (std::size_t i = 0; i < completionDue_.size(); ++i) {
        if (completionDue_[i])
            completePage(int(i), {});
    }
    submit();
    {
        std::unique_lock lock(mutex_);
        // An empty inHand_ is not enough, since a batch leaves it before it is written. After this
        // wait the file belongs to the calling thread.
        written_.wait(lock, [this] { return (inHand_.empty() && !writing_) || error_; });
        throwIfFailed();
    }

    QByteArray fonts("<< /ProcSet [/PDF /Text] /Font <<");
    // Fonts come after all the pages, when the glyphs they use are known. Faces that were met but
    // never drawn with are left out.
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
    // The pages carry no size of their own and inherit this one.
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
    // Set last, so that an exception anywhere above leaves it false and the destructor removes the
    // file.
    finished_ = true;
}

}  // namespace report::pdf
