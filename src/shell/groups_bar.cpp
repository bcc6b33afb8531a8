/*
 * Shows groups of buttons under foldable headers and reports clicks by key. addGroup must come
 * before addItem for the same group, since items are hung into the group's body. Clicks on the bar
 * and calls to clickItem or clickGroup take the same path: the group is made current first, then
 * the click is signalled. Item keys are not stored separately but read back from the buttons'
 * object names.
 */
#include "shell/groups_bar.h"

#include "shell/suite_pictures.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// The bar's picture list, by number.
QIcon barPicture(int icon)
{
    // The position is the picture number, so the order must not change: 4 gives "Entry". The blank
    // at 0 only fills the place, as 0, negative numbers and those from 9 up return an empty icon.
    static const char* const keys[] = {"", "Admin", "Control", "Setup", "Entry", "Edit", "Periodic", "FR", "Print"};
    if (icon <= 0 || icon >= int(std::size(keys)))
        return {};
    return pictureFor(QLatin1String(keys[icon]));
}

}  // namespace

// Plain bookkeeping for one group. The widgets belong to their Qt parents, the item buttons to
// body; the struct itself is freed in clear.
struct GroupsBar::Group {
    QString key;
    QToolButton* header = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* items = nullptr;
    QList<QToolButton*> itemButtons;
};

GroupsBar::GroupsBar(QWidget* parent) : QScrollArea(parent), content_(new QWidget), layout_(new QVBoxLayout(content_))
{
    setObjectName(QStringLiteral("vBar"));
    setWidgetResizable(true);
    layout_->setContentsMargins(4, 4, 4, 4);
    // This stretch stays the last entry of the layout and pushes the groups to the top; addGroup
    // counts on it.
    layout_->addStretch();
    setWidget(content_);
}

void GroupsBar::addGroup(const QString& key, const QString& title, const QString& description, int icon,
                         bool special)
{
    auto* group = new Group;
    group->key = key;
    group->header = new QToolButton(content_);
    group->header->setObjectName(QStringLiteral("group_") + key);
    group->header->setText(title);
    group->header->setToolTip(description);
    group->header->setIcon(barPicture(icon));
    group->header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    group->header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group->header->setCheckable(true);
    // Groups start unfolded. A checked header means a visible body, the pairing that the toggled
    // connection below keeps up.
    group->header->setChecked(true);
    QFont bold = group->header->font();
    bold.setBold(true);
    group->header->setFont(bold);
    if (special)
        group->header->setAutoRaise(false);
    group->body = new QWidget(content_);
    group->items = new QVBoxLayout(group->body);
    group->items->setContentsMargins(12, 0, 0, 4);
    if (!description.isEmpty()) {
        auto* line = new QLabel(description, group->body);
        line->setEnabled(false);
        group->items->addWidget(line);
    }
    // One before the end is the place just above the stretch. With one group present the count is
    // 3, so the next header goes in at 2 and its body at 3.
    layout_->insertWidget(layout_->count() - 1, group->header);
    layout_->insertWidget(layout_->count() - 1, group->body);
    // toggled folds the body, clicked reports the click. Calling clickGroup from code therefore
    // reports a click without folding anything.
    connect(group->header, &QToolButton::toggled, group->body, &QWidget::setVisible);
    connect(group->header, &QToolButton::clicked, this, [this, key] { clickGroup(key); });
    groups_.append(group);
}

bool GroupsBar::addItem(const QString& groupKey, const QString& key, const QString& text, int icon)
{
    Group* owner = group(groupKey);
    if (!owner)
        return false;
    auto* button = new QToolButton(owner->body);
    // The prefix is five characters long, and itemKeys and clickItem cut it off with mid(5):
    // "item_open" gives "open". Change both sides together.
    button->setObjectName(QStringLiteral("item_") + key);
    button->setText(text);
    button->setIcon(barPicture(icon));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    owner->items->addWidget(button);
    owner->itemButtons.append(button);
    connect(button, &QToolButton::clicked, this, [this, key] { clickItem(key); });
    return true;
}

void GroupsBar::clear()
{
    // Last to first, each group's items going with it.
    while (!groups_.isEmpty()) {
        Group* last = groups_.takeLast();
        // Deleting the widgets also takes them out of the layout, and the item buttons go as
        // children of body. The stretch remains, so groups can be added again.
        delete last->header;
        delete last->body;
        delete last;
    }
    // Emptied directly, without currentGroupChanged.
    currentGroup_.clear();
}

QStringList GroupsBar::groupKeys() const
{
    QStringList keys;
    for (const Group* g : groups_)
        keys.append(g->key);
    return keys;
}

QStringList GroupsBar::itemKeys(const QString& groupKey) const
{
    QStringList keys;
    if (const Group* owner = group(groupKey)) {
        for (const QToolButton* button : owner->itemButtons)
            keys.append(button->objectName().mid(5));
    }
    return keys;
}

// The first button with the key wins, in bar order, so an item key should be used once across all
// groups. An unknown key does nothing.
void GroupsBar::clickItem(const QString& key)
{
    for (const Group* g : groups_) {
        for (const QToolButton* button : g->itemButtons) {
            if (button->objectName().mid(5) == key) {
                makeCurrent(g->key);
                emit itemClicked(key, button->text());
                return;
            }
        }
    }
}

// groupClicked comes with every click, even on the group that is already current;
// currentGroupChanged comes before it, and only on a change.
void GroupsBar::clickGroup(const QString& key)
{
    makeCurrent(key);
    emit groupClicked(key);
}

void GroupsBar::makeCurrent(const QString& key)
{
    if (currentGroup_ == key)
        return;
    currentGroup_ = key;
    emit currentGroupChanged(key);
}

// Null for an unknown key, which addItem turns into false and itemKeys into an empty list.
GroupsBar::Group* GroupsBar::group(const QString& key) const
{
    for (Group* g : groups_) {
        if (g->key == key)
            return g;
    }
    return nullptr;
}

}  // namespace shell
