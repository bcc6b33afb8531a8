#pragma once

#include "shell/list_item.h"

#include <QWidget>

#include <vector>

class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {

// The main window's item list (lvListView) in its four modes: large icons,
// small icons, list, details. Enter and a double click open the current
// item; the pop-up asks about the item under the pointer.
class ItemListView : public QWidget {
    Q_OBJECT

public:
    enum Mode { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };

    explicit ItemListView(QWidget* parent = nullptr);

    void setItems(const std::vector<ListItem>& items);
    const std::vector<ListItem>& items() const { return items_; }
    void clear() { setItems({}); }

    int mode() const { return mode_; }
    // False for a mode other than 0 to 3, which changes nothing.
    bool setMode(int mode);

    // Widths in pixels of the three columns of the details mode.
    void setColumnWidths(int name, int type, int detail);
    QList<int> columnWidths() const;

    // The key of the current item, empty without one.
    QString currentKey() const;
    void setCurrentKey(const QString& key);
    const ListItem* item(const QString& key) const;
    // Background picture and its alignment 0 to 5 (top left ... centre,
    // tiled); another alignment is ignored.
    void setBackground(const QString& pictureFile, int alignment);
    void setBackgroundAlignment(int alignment);

signals:
    void opened(const QString& key);
    void selected(const QString& key);
    // key: the item under the pointer, empty over empty space.
    void popupRequested(const QString& key, const QPoint& globalPosition);

private:
    void showPopup(const QPoint& position, const QString& key, QWidget* view);
    void applyBackground();

    QStackedWidget* stack_;
    QListWidget* icons_;
    QTreeWidget* details_;
    std::vector<ListItem> items_;
    int mode_ = LargeIcons;
    QString backgroundFile_;
    int backgroundAlignment_ = 0;
};

}  // namespace shell
