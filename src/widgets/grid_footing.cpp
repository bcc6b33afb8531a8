/*
 * Shows a second header under a grid and keeps it lined up with the grid's own horizontal header.
 * The constructor gives the footing header a proxy of the grid's model, so both have the same
 * columns, and connects the signals that a resize, a change of columns or a scroll gives off. They
 * all lead to follow(), which copies the whole geometry again instead of tracking single changes.
 */
#include "widgets/grid_footing.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QScrollBar>
#include <QTableView>

namespace widgets {

namespace {

// The grid's columns without their captions: a footing shows none.
class BlankFootings : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the display text is blanked; other roles, such as the alignment, still come from the
    // grid's model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QString();
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

}  // namespace

GridFooting::GridFooting(QTableView* grid, QWidget* parent)
    : QWidget(parent), grid_(grid), footings_(new QHeaderView(Qt::Horizontal, this))
{
    setObjectName(grid->objectName() + QStringLiteral("Footing"));
    auto* proxy = new BlankFootings(this);
    // The model is taken once, here, so the grid must have its model before the footing is built.
    proxy->setSourceModel(grid->model());
    footings_->setModel(proxy);
    // QHeaderView emits sectionClicked only for clickable sections, and clicked() is fed from it.
    footings_->setSectionsClickable(true);
    footings_->setHighlightSections(false);
    footings_->setStretchLastSection(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(footings_);

    QHeaderView* headings = grid->horizontalHeader();
    connect(headings, &QHeaderView::sectionResized, this, &GridFooting::follow);
    connect(headings, &QHeaderView::sectionCountChanged, this, &GridFooting::follow);
    connect(headings, &QHeaderView::geometriesChanged, this, &GridFooting::follow);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFooting::follow);
    connect(footings_, &QHeaderView::sectionClicked, this, &GridFooting::clicked);
    // No signal has fired yet, so the first alignment is done by hand; follow() uses layout(),
    // which therefore has to exist by now.
    follow();
}

void GridFooting::follow()
{
    QHeaderView* headings = grid_->horizontalHeader();
    // The footings begin where the headings do: after the frame and the row headers.
    const int left = grid_->frameWidth() + (grid_->verticalHeader()->isVisible() ? grid_->verticalHeader()->width() : 0);
    // With a frame of 1 pixel and row headers 30 wide, the left margin is 31 and the right one 1.
    layout()->setContentsMargins(left, 0, grid_->frameWidth(), 0);
    // As tall as the headings, whose height follows the font.
    setFixedHeight(headings->sizeHint().height());
    for (int col = 0; col < footings_->count(); ++col) {
        // A hidden heading reports a size of 0, so a column that comes back gets its real width
        // from the resize that follows.
        footings_->setSectionHidden(col, headings->isSectionHidden(col));
        footings_->resizeSection(col, headings->sectionSize(col));
    }
    footings_->setOffset(headings->offset());
}

}  // namespace widgets
