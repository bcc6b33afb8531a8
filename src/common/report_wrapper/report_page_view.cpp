/*
 * Shows a laid-out report one page at a time, with paging, zoom, a group tree and PDF export.
 * Navigation and zoom changes end in render, which paints the current page and, while the document
 * is incomplete, starts a timer that lays out further pages between user events. The current page
 * and the count of pages already in the tree are indexes into the document, so both are reset when
 * it is replaced. Layout errors met while paging are left for render to report, so they are shown
 * in one place.
 */
#include "common/report_wrapper/report_page_view.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "report/engine/report_document.h"
#include "report/render/page_painter.h"
#include "report/render/pdf_export.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace common {

namespace {

// These two codes share one integer with the percentages, so 1 and 2 can never mean 1% or 2%.
constexpr int kPageWidth = 1;
constexpr int kWholePage = 2;
constexpr int kZoomLevels[] = {kPageWidth, kWholePage, 25, 50, 75, 100, 150, 200, 400};

QString zoomName(int level)
{
    if (level == kPageWidth)
        return QStringLiteral("Page Width");
    if (level == kWholePage)
        return QStringLiteral("Whole Page");
    return QStringLiteral("%1%").arg(level);
}

// Right-clicks on the page ask the window for its menu.
class PageCanvas : public QLabel {
public:
    explicit PageCanvas(ReportPageView* view) : view_(view) {}

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        emit view_->menuRequested();
        // Accepting the event keeps it from travelling on to the parent widgets.
        event->accept();
    }

private:
    ReportPageView* view_;
};

}  // namespace

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CRViewer1"));
    const auto button = [this](const QString& text, const QString& name, auto onClick) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setObjectName(name);
        connect(b, &QToolButton::clicked, this, onClick);
        return b;
    };
    auto* bar = new QHBoxLayout;
    bar->addWidget(button(QStringLiteral("|<"), QStringLiteral("firstPage"), [this] { showPage(0); }));
    // On the first page this asks for -1, which showPage ignores; stepping past the last page is
    // likewise refused there.
    bar->addWidget(button(QStringLiteral("<"), QStringLiteral("previousPage"), [this] { showPage(page_ - 1); }));
    bar->addWidget(button(QStringLiteral(">"), QStringLiteral("nextPage"), [this] { showPage(page_ + 1); }));
    bar->addWidget(button(QStringLiteral(">|"), QStringLiteral("lastPage"), [this] { showLastPage(); }));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    bar->addWidget(pageLabel_);
    bar->addStretch();
    bar->addWidget(button(QStringLiteral("Export PDF"), QStringLiteral("exportPdf"), [this] { exportToPdf(); }));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoomBox"));
    for (int level : kZoomLevels)
        zoomBox_->addItem(zoomName(level), level);
    zoomBox_->setCurrentIndex(zoomBox_->findData(zoom_));
    // The activated signal comes only from the user's choice, so setting the index in code does
    // not emit zoomChanged.
    connect(zoomBox_, &QComboBox::activated, this, &ReportPageView::zoomPicked);
    bar->addWidget(zoomBox_);

    groupTree_ = new QTreeWidget(this);
    groupTree_->setObjectName(QStringLiteral("groupTree"));
    groupTree_->setHeaderHidden(true);
    groupTree_->hide();
    // Activation covers the keyboard and the click signal a single click; both jump to the page
    // index stored in the item.
    connect(groupTree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, Qt::UserRole).toInt()); });
    connect(groupTree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, Qt::UserRole).toInt()); });

    canvas_ = new PageCanvas(this);
    canvas_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(canvas_);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);

    layout_ = new QTimer(this);
    // A zero interval fires as soon as pending events are handled, so the window stays responsive
    // during layout. The timer is started by renderCurrent, not here.
    layout_->setInterval(0);
    connect(layout_, &QTimer::timeout, this, &ReportPageView::layOutInBackground);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(groupTree_);
    splitter->addWidget(scroll_);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);
}

void ReportPageView::setDocument(std::shared_ptr<report::ReportDocument> document)
{
    document_ = std::move(document);
    page_ = 0;
    treePages_ = 0;
    groupTree_->clear();
    render();
}

void ReportPageView::setZoom(int level)
{
    // A level of 0 or less falls back to the page width. One missing from the list is added to the
    // box, so 125 appears as "125%" after the others.
    if (level < 1)
        level = kPageWidth;
    zoom_ = level;
    const int index = zoomBox_->findData(level);
    if (index < 0)
        zoomBox_->addItem(zoomName(level), level);
    // Searched again, because the earlier index is -1 when the level has just been added.
    zoomBox_->setCurrentIndex(zoomBox_->findData(level));
    render();
}

void ReportPageView::zoomPicked(int index)
{
    zoom_ = zoomBox_->itemData(index).toInt();
    render();
    emit zoomChanged(zoom_);
}

void ReportPageView::setGroupTreeVisible(bool visible)
{
    // Visibility must change first: updateGroupTree does nothing while the tree is hidden, and
    // here it catches up on pages laid out meanwhile.
    groupTree_->setVisible(visible);
    updateGroupTree();
}

bool ReportPageView::isGroupTreeVisible() const
{
    // Asks for the explicit hidden state, since a child of a window not yet on screen is not
    // visible even when it is meant to be shown.
    return !groupTree_->isHidden();
}

void ReportPageView::showPage(int index)
{
    if (!document_ || index < 0)
        return;
    try {
        // A null page means the index lies past the end, and the current page stays. After an
        // error the index is still taken, so that render meets the failure.
        if (!document_->page(index))
            return;
    } catch (const core::Error&) {
        // render() reports it.
    }
    page_ = index;
    render();
}

void ReportPageView::showLastPage()
{
    if (!document_)
        return;
    int last = page_;
    try {
        // The total is needed to find the last page, so this can take long on a large report. A
        // document without pages gives -1, which showPage ignores.
        last = document_->pageCount() - 1;
    } catch (const core::Error&) {
        // render() reports it.
    }
    showPage(last);
}

void ReportPageView::exportToPdf()
{
    if (!document_)
        return;
    // The part before the first dot is kept: "GLAMF.RPT" suggests "GLAMF.pdf".
    const QString suggested = document_->definition().fileName.section(u'.', 0, 0) + QStringLiteral(".pdf");
    const QString path =
        platform::Prompts::saveFile(QStringLiteral("Export to PDF"), suggested, QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    try {
        // The preview keeps every page it shows: laid out first, none is let go by the export.
        document_->pageCount();
        report::exportPdf(*document_, path);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Report Error"), platform::MessageIcon::Critical);
    }
}

void ReportPageView::refresh()
{
    if (!document_)
        return;
    try {
        document_->refresh();
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Report Error"), platform::MessageIcon::Critical);
    }
    // The tree is filled again from page 0, because its entries described the pages from before
    // the refresh.
    treePages_ = 0;
    groupTree_->clear();
    if (!document_->page(page_))
        page_ = 0;
    render();
}

double ReportPageView::scale() const
{
    const report::PageSetup& setup = document_->definition().page;
    const QSize room = scroll_->viewport()->size() - QSize(16, 16);
    // The lower bound of one pixel keeps the scale positive when the viewport is smaller than the
    // allowance taken off it.
    const double width = std::max(1, room.width()) / double(setup.paperWidth());
    if (zoom_ == kPageWidth)
        return width;
    // The smaller of the two ratios makes both width and height fit.
    if (zoom_ == kWholePage)
        return std::min(width, std::max(1, room.height()) / double(setup.paperHeight()));
    // Paper sizes are in thousandths of an inch. At 96 dots per inch, 100% gives 0.096 pixels per
    // unit, so a paper width of 8500 becomes 816 pixels.
    return zoom_ / 100.0 * logicalDpiX() / 1000.0;
}

QImage ReportPageView::renderPage(int index, double scale) const
{
    const report::Page* page = document_ ? document_->page(index) : nullptr;
    if (!page)
        return {};
    const report::PageSetup& setup = document_->definition().page;
    QImage image(std::max(1, int(setup.paperWidth() * scale)), std::max(1, int(setup.paperHeight() * scale)),
                 QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background must be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on the painter works in paper units, and the page is drawn the same way at every
    // zoom.
    painter.scale(scale, scale);
    report::paintPage(painter, *document_, *page, document_->isComplete());
    return image;
}

void ReportPageView::render()
{
    try {
        renderCurrent();
    } catch (const core::Error& error) {
        // A page that cannot be laid out (a subreport that fails) ends the layout here.
        layout_->stop();
        canvas_->clear();
        platform::Prompts::message(error.description(), QStringLiteral("Report Error"), platform::MessageIcon::Critical);
    }
}

void ReportPageView::renderCurrent()
{
    if (!document_ || !document_->page(page_)) {
        canvas_->clear();
        pageLabel_->clear();
        return;
    }
    canvas_->setPixmap(QPixmap::fromImage(renderPage(page_, scale())));
    // While layout is unfinished the count is only a lower bound, shown as "Page 1 of 20+"; the
    // plus goes once the document is complete.
    const QString of = document_->isComplete() ? QString::number(document_->pagesLaidOut())
                                               : QStringLiteral("%1+").arg(document_->pagesLaidOut());
    pageLabel_->setText(QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(of));
    updateGroupTree();
    if (!document_->isComplete())
        layout_->start();
}

void ReportPageView::layOutInBackground()
{
    constexpr int kPagesPerStep = 20;
    try {
        // A false result means pages remain, and the running timer calls again. The final render
        // then replaces the provisional page count.
        if (document_ && !document_->layOutMore(kPagesPerStep))
            return;
    } catch (const core::Error&) {
        // render() below meets the same fault and reports it.
    }
    layout_->stop();
    render();
}

void ReportPageView::updateGroupTree()
{
    if (!document_ || groupTree_->isHidden())
        return;
    // Groups of the pages laid out so far; later pages add theirs as they are shown.
    std::vector<QTreeWidgetItem*> parents;
    const int laidOut = document_->pagesLaidOut();
    // The counter is a member, so each call continues where the last one stopped and no page is
    // added twice.
    for (; treePages_ < laidOut; ++treePages_) {
        const report::Page* page = document_->page(treePages_);
        for (const report::GroupStart& g : page->groups) {
            QTreeWidgetItem* parent = nullptr;
            // A nested group belongs under the group opened last. For level 2 the walk goes from
            // the last top-level item to its last child and attaches there; if a level between is
            // absent, it stops at the deepest item found.
            if (g.level > 0 && groupTree_->topLevelItemCount() > 0) {
                parent = groupTree_->topLevelItem(groupTree_->topLevelItemCount() - 1);
                for (int level = 1; level < g.level && parent->childCount() > 0; ++level)
                    parent = parent->child(parent->childCount() - 1);
            }
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(groupTree_);
            item->setText(0, g.caption);
            item->setData(0, Qt::UserRole, treePages_);
        }
    }
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the two fitted zooms depend on the window's size; a percentage keeps its image.
    if (zoom_ == kPageWidth || zoom_ == kWholePage)
        render();
}

}  // namespace common
