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

// Writes a report's pages to a PDF file as they are laid out. Worker
// threads build and compress each page's content while the caller lays out
// the next; finished pages go to the file in order, so only a few pages are
// held at any time. Texts that are known only at the end (a page count)
// are written by completePage() into a second content stream of their page.
// Throws core::Error when the file cannot be written; a file left
// unfinished is removed.
class PdfWriter {
public:
    PdfWriter(const QString& path, const PageSetup& page, const QString& title);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Adds the next page, its texts final; returns its index. A page added
    // with `completedLater` gets the rest of its items from completePage().
    int addPage(std::vector<DrawItem> items, bool completedLater = false);
    void completePage(int index, std::vector<DrawItem> items);
    void finish();

private:
    struct Job;
    void submit(std::unique_ptr<Job> job);
    // Writes finished pages until at most `pending` are still in hand.
    void drain(std::size_t pending);
    void write(Job& job);
    void work();

    QString path_;
    std::unique_ptr<PdfFile> file_;
    std::unique_ptr<PdfFonts> fonts_;
    QSizeF paper_;  // points
    int catalog_;
    int pagesObject_;
    int resources_;
    int info_;
    std::vector<int> pageObjects_;
    std::vector<int> laterStreams_;
    bool finished_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::unique_ptr<Job>> inHand_;
    std::deque<Job*> waiting_;
    bool stopping_ = false;
    std::size_t limit_;
    std::vector<std::unique_ptr<QThread>> workers_;
};

}  // namespace report::pdf
