#pragma once

#include <QScrollArea>
#include <QString>

class QToolButton;
class QVBoxLayout;

namespace shell {

// The navigation as collapsible groups of items (the explorer bar): each
// group a header that folds its items away. It reports a click on a
// group's header, the group that became current, and a click on an item.
class GroupsBar : public QScrollArea {
    Q_OBJECT

public:
    explicit GroupsBar(QWidget* parent = nullptr);

    // A group's picture and an item's are numbers of the bar's own list;
    // 0 shows none.
    void addGroup(const QString& key, const QString& title, const QString& description, int icon,
                  bool special = false);
    // False when the group is not on the bar.
    bool addItem(const QString& groupKey, const QString& key, const QString& text, int icon);
    void clear();

    QStringList groupKeys() const;
    QStringList itemKeys(const QString& groupKey) const;
    QString currentGroup() const { return currentGroup_; }
    // As a click on the item.
    void clickItem(const QString& key);
    void clickGroup(const QString& key);

signals:
    void groupClicked(const QString& key);
    void currentGroupChanged(const QString& key);
    void itemClicked(const QString& key, const QString& text);

private:
    struct Group;
    Group* group(const QString& key) const;
    void makeCurrent(const QString& key);

    QWidget* content_;
    QVBoxLayout* layout_;
    QList<Group*> groups_;
    QString currentGroup_;
};

}  // namespace shell
