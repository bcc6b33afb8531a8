#pragma once

#include "report/render/draw_list.h"

#include <QSizeF>
#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace report {
struct PageSetup;
}

namespace report::pdf {

class PdfFile;
class PdfFonts;

// Writes a report's pages to a PDF file as they are laid out. Pages go to
// worker threads a few at a time; the workers build and compress their
// content while the caller lays out the next, and whichever worker holds
// the next pages in order writes them to the file. Only a few pages are
// held at any time; their items come back to the caller to be freed on the
// thread (and heap) that made them. Texts that are known only at the end
// (a page count) are written by completePage() into a second content
// stream of their page. Throws core::Error when the file cannot be
// written; a file left unfinished is removed.
class PdfWriter {
public:
    PdfWriter(const QString& path, const PageSetup& page, const QString& title);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Adds the next page, its texts final; returns its index. A page added
    // with `completedLater` gets the rest of its items from completePage().
    // Items that wait for the page count (`deferred`) are not drawn.
    int addPage(std::vector<DrawItem> items, bool completedLater = false);
    void completePage(int index, std::vector<DrawItem> items);
    void finish();

private:
    struct Part;
    struct Batch;
    // Hands the batch being filled to the workers, then waits while more
    // pages than the limit are in hand.
    void submit();
    void work();
    // Writes the batches done, in order, while no other thread writes;
    // called and returns with `lock` held.
    void writeReady(std::unique_lock<std::mutex>& lock);
    void write(Part& part);
    void throwIfFailed();

    QString path_;
    std::unique_ptr<PdfFile> file_;
    std::unique_ptr<PdfFonts> fonts_;
    QSizeF paper_;  // points
    int catalog_;
    int pagesObject_;
    int resources_;
    int info_;
    bool finished_ = false;

    // The caller's side.
    std::unique_ptr<Batch> filling_;
    std::vector<bool> completionDue_;
    int pagesAdded_ = 0;

    // The writing side: numbers of the objects written so far, by page.
    std::vector<int> pageObjects_;
    std::vector<int> laterStreams_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<std::unique_ptr<Batch>> inHand_;
    std::deque<Batch*> waiting_;
    std::vector<std::unique_ptr<Batch>> spent_;  // written, for the caller to free
    bool writing_ = false;
    bool stopping_ = false;
    std::exception_ptr error_;
    std::size_t limit_;
    std::vector<std::unique_ptr<QThread>> workers_;
};

}  // namespace report::pdf
