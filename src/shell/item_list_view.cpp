/*
 * Keeps one set of items in two stacked views: an icon list for the large icon, small icon and
 * list modes, and a tree for the details mode. setItems() fills both in the same order and stores
 * each item's key under kKeyRole, so clicks, activations and pop-up requests in either view leave
 * as signals carrying that key. setMode() chooses the view that shows and takes the keyboard
 * focus, and currentKey() reads from that view.
 */
#include "shell/item_list_view.h"

#include "shell/suite_pictures.h"

#include <QHeaderView>
#include <QListWidget>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

constexpr int kKeyRole = Qt::UserRole;

// An empty result clears the style the viewports had, which is how an empty file name removes the
// picture. Alignment 3 gives "bottom right" without repeating; 5 shares "top left" with 0 but
// repeats, which tiles the picture.
QString backgroundStyle(const QString& file, int alignment)
{
    static const char* const positions[] = {"top left", "top right", "bottom left", "bottom right", "center",
                                            "top left"};
    if (file.isEmpty() || alignment < 0 || alignment > 5)
        return {};
    // The three values go into one arg() call, so a "%2" inside the file's path is not taken for a
    // placeholder.
    return QStringLiteral("background-image: url(\"%1\"); background-position: %2; background-repeat: %3;"
                          " background-attachment: fixed;")
        .arg(file, QLatin1String(positions[alignment]),
             alignment == 5 ? QStringLiteral("repeat") : QStringLiteral("no-repeat"));
}

}  // namespace

ItemListView::ItemListView(QWidget* parent)
    : QWidget(parent), stack_(new QStackedWidget(this)), icons_(new QListWidget), details_(new QTreeWidget)
{
    setObjectName(QStringLiteral("lvListView"));
    icons_->setObjectName(QStringLiteral("lvIcons"));
    details_->setObjectName(QStringLiteral("lvDetails"));
    icons_->setResizeMode(QListView::Adjust);
    icons_->setContextMenuPolicy(Qt::CustomContextMenu);
    details_->setRootIsDecorated(false);
    details_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Detail")});
    details_->setContextMenuPolicy(Qt::CustomContextMenu);
    stack_->addWidget(icons_);
    stack_->addWidget(details_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    setFocusProxy(icons_);

    connect(icons_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit opened(item->data(kKeyRole).toString()); });
    connect(details_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit opened(item->data(0, kKeyRole).toString()); });
    connect(icons_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit selected(item->data(kKeyRole).toString()); });
    connect(details_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit selected(item->data(0, kKeyRole).toString()); });
    // The position comes in the viewport's coordinates, which itemAt() takes and showPopup() maps
    // from; hence the viewport, not the view, is passed on.
    connect(icons_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const QListWidgetItem* item = icons_->itemAt(position);
        showPopup(position, item ? item->data(kKeyRole).toString() : QString(), icons_->viewport());
    });
    connect(details_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const QTreeWidgetItem* item = details_->itemAt(position);
        showPopup(position, item ? item->data(0, kKeyRole).toString() : QString(), details_->viewport());
    });
    setMode(LargeIcons);
}

void ItemListView::showPopup(const QPoint& position, const QString& key, QWidget* view)
{
    emit popupRequested(key, view->mapToGlobal(position));
}

// A row has the same number in both views, which setCurrentKey() relies on; sorting or filling
// only one of them would break that. Pointers returned by item() point into items_ and must not be
// kept across this call.
void ItemListView::setItems(const std::vector<ListItem>& items)
{
    items_ = items;
    icons_->clear();
    details_->clear();
    for (const ListItem& entry : items_) {
        const QIcon icon = pictureFor(entry.icon);
        auto* item = new QListWidgetItem(icon, entry.displayText, icons_);
        item->setData(kKeyRole, entry.key);
        auto* row = new QTreeWidgetItem(details_, {entry.displayText, QStringLiteral("Program"), QString()});
        row->setIcon(0, pictureFor(QStringLiteral("Info")));
        row->setData(0, kKeyRole, entry.key);
    }
}

bool ItemListView::setMode(int mode)
{
    if (mode < LargeIcons || mode > Details)
        return false;
    mode_ = mode;
    if (mode == Details) {
        stack_->setCurrentWidget(details_);
        // The focus proxy follows the visible page, so focus given to this widget reaches the view
        // that shows.
        setFocusProxy(details_);
        return true;
    }
    stack_->setCurrentWidget(icons_);
    setFocusProxy(icons_);
    icons_->setViewMode(mode == LargeIcons ? QListView::IconMode : QListView::ListMode);
    // Icons run in rows; the list runs in columns.
    icons_->setFlow(mode == List ? QListView::TopToBottom : QListView::LeftToRight);
    icons_->setWrapping(true);
    icons_->setIconSize(mode == LargeIcons ? QSize(32, 32) : QSize(16, 16));
    // An empty size turns the grid off: small icons and list entries then take the room they need
    // instead of cells of 110 by 72.
    icons_->setGridSize(mode == LargeIcons ? QSize(110, 72) : QSize());
    icons_->setWordWrap(mode == LargeIcons);
    return true;
}

void ItemListView::setColumnWidths(int name, int type, int detail)
{
    details_->setColumnWidth(0, name);
    details_->setColumnWidth(1, type);
    details_->setColumnWidth(2, detail);
}

QList<int> ItemListView::columnWidths() const
{
    return {details_->columnWidth(0), details_->columnWidth(1), details_->columnWidth(2)};
}

QString ItemListView::currentKey() const
{
    if (mode_ == Details) {
        const QTreeWidgetItem* item = details_->currentItem();
        return item ? item->data(0, kKeyRole).toString() : QString();
    }
    const QListWidgetItem* item = icons_->currentItem();
    return item ? item->data(kKeyRole).toString() : QString();
}

// A key without a match changes nothing. The loop runs on after a match, so among duplicate keys
// the last one becomes current, while item() returns the first.
void ItemListView::setCurrentKey(const QString& key)
{
    for (int row = 0; row < icons_->count(); ++row) {
        if (icons_->item(row)->data(kKeyRole).toString() == key) {
            icons_->setCurrentRow(row);
            details_->setCurrentItem(details_->topLevelItem(row));
        }
    }
}

const ListItem* ItemListView::item(const QString& key) const
{
    for (const ListItem& entry : items_) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

void ItemListView::setBackground(const QString& pictureFile, int alignment)
{
    backgroundFile_ = pictureFile;
    // An alignment out of range keeps the previous one; the picture shows.
    applyBackground();
    setBackgroundAlignment(alignment);
}

void ItemListView::setBackgroundAlignment(int alignment)
{
    if (alignment < 0 || alignment > 5)
        return;
    backgroundAlignment_ = alignment;
    applyBackground();
}

// The style goes on the viewports, since they are the widgets that paint the area behind the
// items.
void ItemListView::applyBackground()
{
    const QString style = backgroundStyle(backgroundFile_, backgroundAlignment_);
    icons_->viewport()->setStyleSheet(style);
    details_->viewport()->setStyleSheet(style);
}

}  // namespace shell
