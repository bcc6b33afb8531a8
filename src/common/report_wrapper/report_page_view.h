#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {
class ReportDocument;
}

namespace common {

// The page view inside the viewer window (CRViewer1): one page at a time,
// laid out only when shown, with page buttons, a zoom box and the group
// tree. Zoom levels: 1 page width, 2 whole page, otherwise a percentage.
class ReportPageView : public QWidget {
    Q_OBJECT

public:
    explicit ReportPageView(QWidget* parent = nullptr);

    void setDocument(std::shared_ptr<report::ReportDocument> document);
    const std::shared_ptr<report::ReportDocument>& document() const { return document_; }

    int zoom() const { return zoom_; }
    void setZoom(int level);
    void setGroupTreeVisible(bool visible);
    bool isGroupTreeVisible() const;

    int currentPage() const { return page_; }
    void showPage(int index);
    void showLastPage();
    // Asks for a file and writes every page to it as PDF.
    void exportToPdf();
    // Lays out again from the database, keeping the page shown when it is still there.
    void refresh();
    // The page as shown, for tests and for the window's paint.
    QImage renderPage(int index, double scale) const;

signals:
    // The user picked another zoom level.
    void zoomChanged(int level);
    // A right-click on the page.
    void menuRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void renderCurrent();
    double scale() const;
    void updateGroupTree();
    void zoomPicked(int index);
    // Lays out the rest of the report a few pages at a time while the user
    // reads the first; the page count appears when it is known.
    void layOutInBackground();

    std::shared_ptr<report::ReportDocument> document_;
    int page_ = 0;
    int zoom_ = 100;
    int treePages_ = 0;
    QLabel* pageLabel_;
    QComboBox* zoomBox_;
    QScrollArea* scroll_;
    QLabel* canvas_;
    QTreeWidget* groupTree_;
    QTimer* layout_;
};

}  // namespace common
