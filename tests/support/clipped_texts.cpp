/*
 * Finds the texts in a window that need more pixels than they are given. clippedTexts goes through
 * the window's descendants and hands each to the ClippingWalk method for its widget type, which
 * takes the room from the widget's or style's geometry and the need mostly from font metrics.
 * check() and found() compare the two and append to one shared list, check() after taking off what
 * the parents hide. Sizes are read as they stand, so the window must be laid out before the call.
 */
#include "clipped_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

#include <cmath>

namespace testsupport {

namespace {

// What "&Save" shows: the access key's "&" is not drawn, "&&" is one "&".
QString withoutAccessKeys(const QString& text)
{
    // "&Save" gives "Save" and "A&&B" gives "A&B"; an "&" at the very end has nothing to mark and
    // is kept.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    // A text of several lines needs the width of its longest line; an empty text needs 0.
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString pathOf(const QWidget* widget, const QWidget* window)
{
    // Climbs from the widget and prepends each name, so the window's own name comes first. If the
    // window is not among the parents, the path starts at the topmost one.
    QStringList names;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        if (w == window)
            break;
    }
    return names.join(u'/');
}

// How much of the widget's width its parents cut off, up to the window.
int cutOff(const QWidget* widget, const QWidget* window)
{
    // The rect is moved into each parent's coordinates and then clipped there. A widget 100 wide
    // at x 50 in a parent 120 wide shows 70, so 30 is returned. One that lies wholly outside a
    // parent, sideways or up and down, shows 0 and its full width is returned.
    QRect shown = widget->rect();
    for (const QWidget* w = widget; w != window && w->parentWidget(); w = w->parentWidget()) {
        shown.translate(w->pos());
        shown = shown.intersected(w->parentWidget()->rect());
    }
    return widget->width() - std::max(shown.width(), 0);
}

// Measures one widget per call and gathers the misfits of the whole walk in found_. It holds only
// a pointer to the window, which must outlive it.
class ClippingWalk {
public:
    explicit ClippingWalk(const QWidget* window) : window_(window) {}

    void check(const QWidget* widget, const QString& text, int room, int need)
    {
        // The result carries this reduced room, which can be negative when little of the widget
        // shows.
        room -= cutOff(widget, window_);
        if (!text.isEmpty() && need > room)
            found_.append({pathOf(widget, window_), text, room, need});
    }

    void label(const QLabel* label)
    {
        // A label that wraps can break its text over several lines, so the width of one line says
        // nothing about it.
        if (label->text().isEmpty() || label->wordWrap())
            return;
        // A negative indent is QLabel's mark for one not set; without the max it would add to the
        // room.
        int room = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich) {
            // Markup has to be laid out to know its width. The label's font replaces the
            // document's default, and the document margin is cleared because it would count as
            // text. The ideal width is a fraction and is rounded up, 80.2 to 81, and the result
            // shows the text without its tags.
            QTextDocument document;
            document.setDocumentMargin(0);
            document.setDefaultFont(label->font());
            document.setHtml(label->text());
            check(label, document.toPlainText(), room, int(std::ceil(document.idealWidth())));
            return;
        }
        // QLabel treats "&" as an access key only when it has a buddy; otherwise the character is
        // drawn and takes room.
        const QString shown = label->buddy() ? withoutAccessKeys(label->text()) : label->text();
        check(label, shown, room, widestLine(label->fontMetrics(), shown));
    }

    void button(const QAbstractButton* button)
    {
        const QString shown = withoutAccessKeys(button->text());
        // An icon adds its width and a gap of 4 pixels: a 16 pixel icon beside a text of 50 needs
        // 70.
        const int need = widestLine(button->fontMetrics(), shown)
                         + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // The style keeps a different contents rect for each kind of button, a check box losing
        // the room of its indicator. Buttons of other kinds, such as tool buttons, are left
        // unmeasured.
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(button)) {
            contents = QStyle::SE_CheckBoxContents;
        } else if (qobject_cast<const QRadioButton*>(button)) {
            contents = QStyle::SE_RadioButtonContents;
        } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
            // A style may keep extra space around such a button, so the flag must be set for the
            // contents rect to match what is drawn.
            if (push->autoDefault() || push->isDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
        } else {
            return;
        }
        check(button, shown, button->style()->subElementRect(contents, &option, button).width(), need);
    }

    void groupBox(const QGroupBox* box)
    {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxLabel | (box->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        // A title place from 8 to 127 is 120 wide; in a box 100 wide the room is 99 - 8 + 1 = 92,
        // so the title is reported.
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The style sizes the title's place to its text; it may run past the box's edges.
        const int room = std::min(title.right(), box->width() - 1) - std::max(title.left(), 0) + 1;
        check(box, withoutAccessKeys(box->title()), room, title.width());
    }

    void comboBox(const QComboBox* combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
        // Each entry is measured, not just the current one, so one combo box can give several
        // results.
        for (int i = 0; i < combo->count(); ++i) {
            const QString entry = combo->itemText(i);
            const int icon = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
            check(combo, entry, room, combo->fontMetrics().horizontalAdvance(entry) + icon);
        }
    }

    void list(const QListView* view)
    {
        const QAbstractItemModel* model = view->model();
        // Only in list mode does an entry have the viewport's width to itself.
        if (!model || view->viewMode() != QListView::ListMode)
            return;
        // Counts the style's focus margin and one more pixel on both sides of the text: a margin
        // of 2 adds 6.
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int room = view->viewport()->width();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QString entry = model->index(row, view->modelColumn(), view->rootIndex()).data().toString();
            check(view, entry, room, view->fontMetrics().horizontalAdvance(entry) + margin);
        }
    }

    void header(const QHeaderView* header)
    {
        if (header->orientation() != Qt::Horizontal || !header->model())
            return;
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString heading = header->model()->headerData(section, Qt::Horizontal).toString();
            // The sort mark takes room only in the section that shows it. A heading of 70 with
            // margins of 8 fits a section of 80, but with a mark of 10 it needs 88.
            const int sort = header->isSortIndicatorShown() && header->sortIndicatorSection() == section
                                 ? header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header)
                                 : 0;
            // Only the heading's first line is measured, though the result carries the whole
            // heading.
            const QString shown = heading.section(u'\n', 0, 0);
            found(header, heading, header->sectionSize(section),
                  header->fontMetrics().horizontalAdvance(shown) + margin + sort);
        }
    }

    // The cells of the rows the grid shows.
    void cells(const QTableView* view)
    {
        const QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // rowAt() gives -1 where no row lies. At the bottom edge that means the rows end higher
        // up, so the loop runs to the model's last row; at the top it is raised to 0.
        const int lastRow = view->rowAt(view->viewport()->height() - 1);
        const int rows = lastRow < 0 ? model->rowCount() : lastRow + 1;
        for (int row = std::max(view->rowAt(0), 0); row < rows; ++row) {
            for (int col = 0; col < model->columnCount(); ++col) {
                if (view->isColumnHidden(col))
                    continue;
                const QModelIndex index = model->index(row, col);
                // The model may give a cell its own font, and bold text is usually wider than the
                // view's font would suggest.
                const QVariant font = index.data(Qt::FontRole);
                const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
                const QString shown = index.data().toString();
                found(view, shown, view->columnWidth(col), metrics.horizontalAdvance(shown) + margin);
            }
        }
    }

    void tabs(const QTabBar* bar)
    {
        // The tab's rect includes the style's padding, so the padding counts as need, not as a cut
        // in the room.
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int tab = 0; tab < bar->count(); ++tab) {
            const QString shown = withoutAccessKeys(bar->tabText(tab));
            const int icon = bar->tabIcon(tab).isNull() ? 0 : bar->iconSize().width() + 4;
            found(bar, shown, bar->tabRect(tab).width(), bar->fontMetrics().horizontalAdvance(shown) + space + icon);
        }
    }

    void date(const QDateTimeEdit* edit)
    {
        // The date is drawn by the line edit inside, so that is measured, but the result names the
        // date edit.
        if (const auto* box = edit->findChild<QLineEdit*>())
            shownValue(edit, box);
    }

    // A box that shows a whole value of a fixed form: a date, a masked code.
    void shownValue(const QWidget* widget, const QLineEdit* box)
    {
        // The option is filled in by hand, frame width included, because the style takes the frame
        // off the contents rect it returns.
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        const QMargins margins = box->textMargins();
        // A line box keeps two pixels on each side of its text.
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - margins.left()
                         - margins.right() - 4;
        // The path and the parents' cut are those of the widget, the text and its font those of
        // the box.
        check(widget, box->displayText(), room, box->fontMetrics().horizontalAdvance(box->displayText()));
    }

    // Headers and tabs are judged section by section, not cut by their parents.
    void found(const QWidget* widget, const QString& text, int room, int need)
    {
        if (!text.isEmpty() && need > room)
            found_.append({pathOf(widget, window_), text, room, need});
    }

    QList<ClippedText> result() const { return found_; }

private:
    const QWidget* window_;
    QList<ClippedText> found_;
};

}  // namespace

QList<ClippedText> clippedTexts(const QWidget* window)
{
    ClippingWalk walk(window);
    for (const QWidget* widget : window->findChildren<const QWidget*>()) {
        // isVisibleTo() asks whether the widget would show if the window did, so the window itself
        // may still be hidden. Pages behind the current tab are passed over.
        if (!widget->isVisibleTo(window) || widget->width() <= 0)
            continue;
        // The first matching type decides and other types are ignored. A line edit counts only
        // with an input mask, as free text may be longer than its box and scroll.
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            walk.label(label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            walk.button(button);
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            walk.groupBox(box);
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            walk.comboBox(combo);
        else if (const auto* list = qobject_cast<const QListView*>(widget))
            walk.list(list);
        else if (const auto* table = qobject_cast<const QTableView*>(widget))
            walk.cells(table);
        else if (const auto* header = qobject_cast<const QHeaderView*>(widget))
            walk.header(header);
        else if (const auto* bar = qobject_cast<const QTabBar*>(widget))
            walk.tabs(bar);
        else if (const auto* date = qobject_cast<const QDateTimeEdit*>(widget))
            walk.date(date);
        else if (const auto* box = qobject_cast<const QLineEdit*>(widget); box && !box->inputMask().isEmpty())
            walk.shownValue(box, box);
    }
    return walk.result();
}

QString describe(const ClippedText& clipped)
{
    return QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
        .arg(clipped.widget, clipped.text)
        .arg(clipped.need)
        .arg(clipped.room);
}

}  // namespace testsupport
