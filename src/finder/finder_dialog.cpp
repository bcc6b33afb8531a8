/*
 * Shows a searchable list over one database source and keeps the row that was chosen from it.
 * load() comes first: it opens the connection, runs the first listing, fills the field lists and
 * restores the stored layout, and search() relies on all of these. Typing restarts a timer that
 * leads to search(), which turns the filter rows into a condition and replaces the model's result.
 * accept() and reject() both end in done(), which stores the layout and keeps or drops chosenRow_,
 * the state chosenText() reads afterwards.
 */
#include "finder/finder_dialog.h"

#include "core/decimal.h"
#include "core/error.h"
#include "finder/finder_model.h"
#include "finder/finder_settings.h"
#include "finder/finder_source.h"
#include "finder/search_condition.h"
#include "finder/workbook_export.h"
#include "platform/db/column_conversion.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"
#include "widgets/override_cursor.h"
#include "widgets/twips.h"
#include "widgets/window_position.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace finder {

namespace {

// A twip is 1/1440 inch, so 7110 by 4455 twips are 474 by 297 pixels at 96 dots per inch.
constexpr int kMinimumWidthTwips = 7110;
constexpr int kMinimumHeightTwips = 4455;
// The filter rows' field lists hold at most this many names.
constexpr int kMaximumColumns = 256;
// The order matters: activeRows() reads index 1 as "Contains", and the settings store the index,
// not the text.
const QStringList kFilterTypes = {QStringLiteral("Starts With"), QStringLiteral("Contains")};
// The order must match JoinerIndex, whose values are compared with the combo box index.
const QStringList kJoiners = {QStringLiteral("None"), QStringLiteral("And Find By"), QStringLiteral("Or Find By")};
enum JoinerIndex { JoinNone = 0, JoinAnd = 1, JoinOr = 2 };

// The first row takes the bare name and later ones count from 2: "txtFilter", "txtFilter2",
// "txtFilter3".
QString rowName(const char* base, int row)
{
    return row == 0 ? QString::fromLatin1(base) : QString::fromLatin1(base) + QString::number(row + 1);
}

void showFailure(const QString& description)
{
    platform::Prompts::message(description, QStringLiteral("Finder"), platform::MessageIcon::Critical);
}

// The lookup's caption as a file name in the user's documents folder; a
// caption holding characters no file name takes has them replaced.
QString suggestedExportPath(const QString& caption)
{
    // For example, "Parts/Stock" is suggested as "Parts_Stock.xlsx".
    QString name = caption.trimmed();
    for (QChar& c : name) {
        if (c.isNull() || c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    // An empty caption gives "Finder.xlsx". A leading dot would make a hidden file on Unix-like
    // systems, so ".parts" becomes "Finder.parts.xlsx".
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(QStringLiteral("Finder"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name + QStringLiteral(".xlsx"));
}

}  // namespace

// Nothing here touches the database; that waits for load(), which can report a failure. The
// controls must exist before connectControls() hooks up their signals.
FinderDialog::FinderDialog(const FinderRequest& request, QWidget* parent)
    : QDialog(parent), request_(request), model_(new FinderModel(this))
{
    setWindowTitle(request.caption.isEmpty() ? QStringLiteral("Finder")
                                             : QStringLiteral("Finder - ") + request.caption);
    setSizeGripEnabled(true);
    setMinimumSize(widgets::DesignUnits(this).size(kMinimumWidthTwips, kMinimumHeightTwips));
    buildControls();
    connectControls();
}

// Members are destroyed before the QObject children, so without this connection_ would go while
// model_, a child of the dialog, still held its query.
FinderDialog::~FinderDialog()
{
    // The rows' query lives on the dialog's connection: end it first.
    model_->clearRows();
}

// The field and type lists stay empty here; load() fills them once the columns are known. The
// widgets are children of the dialog, which deletes them.
void FinderDialog::buildControls()
{
    auto* filters = new QGridLayout;
    auto* findBy = new QLabel(QStringLiteral("Find by:"), this);
    filters->addWidget(findBy, 0, 0);
    for (int row = 0; row < kFilterRows; ++row) {
        FilterRowControls& controls = rows_[row];
        controls.field = new QComboBox(this);
        controls.field->setObjectName(rowName("cboFilterby", row));
        controls.type = new QComboBox(this);
        controls.type->setObjectName(rowName("cboFilterType", row));
        controls.text = new QLineEdit(this);
        controls.text->setObjectName(rowName("txtFilter", row));
        filters->addWidget(controls.field, row, 1);
        filters->addWidget(controls.type, row, 2);
        filters->addWidget(controls.text, row, 3);
        // Joiner i sits in front of row i + 1 and decides whether that row counts, so the first
        // row has none. Later rows start hidden.
        if (row > 0) {
            auto* joiner = new QComboBox(this);
            joiner->setObjectName(QStringLiteral("cboAnd%1").arg(row));
            joiner->addItems(kJoiners);
            // No choice yet: activeRows() treats -1 like "None" and stops there.
            joiner->setCurrentIndex(-1);
            joiner->hide();
            joiners_[row - 1] = joiner;
            filters->addWidget(joiner, row, 0);
            showRow(row, false);
        }
    }
    filters->setColumnStretch(3, 1);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("lstFinder"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->horizontalHeader()->setSectionsMovable(true);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // Lets eventFilter() see Home and End before the grid acts on them.
    grid_->installEventFilter(this);

    findNow_ = new QPushButton(QStringLiteral("Find Now"), this);
    findNow_->setObjectName(QStringLiteral("cmdFind"));
    // Matches the ticked box below. The toggled signal that keeps the two in step is connected
    // later, so the starting state is set by hand.
    findNow_->setEnabled(false);
    // An auto-default button becomes the default one while it has the focus; Enter would then
    // press it instead of Select.
    findNow_->setAutoDefault(false);
    autoRefresh_ = new QCheckBox(QStringLiteral("Auto Refresh"), this);
    autoRefresh_->setObjectName(QStringLiteral("chkAutoRefresh"));
    autoRefresh_->setChecked(true);
    select_ = new QPushButton(QStringLiteral("Select"), this);
    select_->setObjectName(QStringLiteral("cmdSelect"));
    select_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    cancel_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(findNow_);
    buttons->addWidget(autoRefresh_);
    buttons->addStretch(1);
    buttons->addWidget(select_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kSearchDelayMs);

    // Each call continues from the widget the previous one ended on, so the order of the calls is
    // the tab order. The chain is written out for three rows and has to be extended if kFilterRows
    // grows.
    setTabOrder(rows_[0].field, rows_[0].type);
    setTabOrder(rows_[0].type, rows_[0].text);
    setTabOrder(rows_[0].text, joiners_[0]);
    setTabOrder(joiners_[0], rows_[1].field);
    setTabOrder(rows_[1].field, rows_[1].type);
    setTabOrder(rows_[1].type, rows_[1].text);
    setTabOrder(rows_[1].text, joiners_[1]);
    setTabOrder(joiners_[1], rows_[2].field);
    setTabOrder(rows_[2].field, rows_[2].type);
    setTabOrder(rows_[2].type, rows_[2].text);
    setTabOrder(rows_[2].text, grid_);
    setTabOrder(grid_, findNow_);
    setTabOrder(findNow_, autoRefresh_);
    setTabOrder(autoRefresh_, select_);
    setTabOrder(select_, cancel_);
}

void FinderDialog::connectControls()
{
    for (int row = 0; row < kFilterRows; ++row)
        connect(rows_[row].text, &QLineEdit::textChanged, this, [this, row] { filterTextChanged(row); });
    // activated comes from the user's choice, not from setCurrentIndex(). joinerChosen() can
    // therefore reset a later joiner without being called again through the signal, and follows
    // the chain itself.
    for (int joiner = 0; joiner < kFilterRows - 1; ++joiner)
        connect(joiners_[joiner], &QComboBox::activated, this,
                [this, joiner](int index) { joinerChosen(joiner, index); });
    connect(autoRefresh_, &QCheckBox::toggled, findNow_, [this](bool on) { findNow_->setEnabled(!on); });
    // The box is read when the wait ends, not when the typing happens, so unticking it during the
    // wait still holds the search back.
    connect(searchTimer_, &QTimer::timeout, this, [this] {
        if (autoRefresh_->isChecked())
            search();
    });
    connect(findNow_, &QPushButton::clicked, this, &FinderDialog::search);
    connect(select_, &QPushButton::clicked, this, &FinderDialog::selectCurrent);
    connect(cancel_, &QPushButton::clicked, this, &FinderDialog::reject);
    connect(grid_, &QTableView::doubleClicked, this, &FinderDialog::selectCurrent);
    connect(grid_, &QTableView::customContextMenuRequested, this, &FinderDialog::showGridMenu);
}

// Changes visibility alone: a hidden row keeps its text and choices. What leaves it out of a
// search is the joiner in front of it.
void FinderDialog::showRow(int row, bool visible)
{
    rows_[row].field->setVisible(visible);
    rows_[row].type->setVisible(visible);
    rows_[row].text->setVisible(visible);
}

void FinderDialog::filterTextChanged(int row)
{
    // Rows 1 and 2 offer a joiner to the next row once they hold a text.
    if (row < kFilterRows - 1)
        joiners_[row]->setVisible(!rows_[row].text->text().isEmpty());
    // Typing restarts the wait, so a search runs once the typing pauses.
    searchTimer_->start();
}

// Opens or closes the row behind a joiner. Closing one closes all after it: "None" in joiner 0
// hides row 1, sets joiner 1 to "None" and hides it, then calls itself for joiner 1, which hides
// row 2. There the recursion ends, as no joiner follows.
void FinderDialog::joinerChosen(int joiner, int index)
{
    const int nextRow = joiner + 1;
    const bool joined = index == JoinAnd || index == JoinOr;
    showRow(nextRow, joined);
    if (joiner + 1 < kFilterRows - 1) {
        if (joined) {
            joiners_[joiner + 1]->show();
        } else {
            joiners_[joiner + 1]->setCurrentIndex(JoinNone);
            joiners_[joiner + 1]->hide();
            joinerChosen(joiner + 1, JoinNone);
        }
    }
}

bool FinderDialog::load()
{
    // A load that fails must not leave an earlier choice for selected() to report.
    chosenRow_.reset();
    try {
        connection_ = std::make_unique<db::Connection>(request_.connectionString);
        connection_->open();
        source_ = std::make_unique<FinderSource>(request_.dataMember, connection_->dialect());
        // The first listing has the caller's filter alone. The true lets the model judge the
        // column kinds from these rows; later searches pass false and keep those kinds.
        runListing({request_.filter}, true);
        const QStringList& fields = model_->fieldNames();
        // Thrown inside the try block so that it is cleaned up and shown the same way as a
        // database failure.
        if (fields.size() > kMaximumColumns)
            throw core::Error(QStringLiteral("The list has %1 columns; a lookup shows at most %2.")
                                  .arg(fields.size())
                                  .arg(kMaximumColumns));
        for (FilterRowControls& row : rows_) {
            row.field->addItems(fields);
            // -1 stands for no field at all; activeRows() then returns no rows and search() does
            // nothing.
            row.field->setCurrentIndex(fields.isEmpty() ? -1 : 0);
            row.type->addItems(kFilterTypes);
            row.type->setCurrentIndex(0);
        }
        positionOnInitialKey();
    } catch (const core::Error& error) {
        // The model's query runs on connection_, so it has to end before the connection goes.
        model_->clearRows();
        connection_.reset();
        showFailure(error.description());
        return false;
    }
    // Made after the listing has succeeded: a failed load() leaves loaded_ false, and done() then
    // has nothing to store.
    settings_ = std::make_unique<FinderSettings>(request_.dataMember, this);
    // Needs the field lists filled, since stored choices are checked against their length.
    applySettings();
    rows_[0].text->setFocus();
    // Allows done() to call saveSettings(), which uses settings_ without a test, so this comes
    // after settings_ is made.
    loaded_ = true;
    return true;
}

// Replaces the list by the rows the source gives for `conditions`. The SQL and its values travel
// together in one Condition, and the values are bound at exec(). Errors from running the statement
// or reading its first rows pass to the caller, with the model left empty.
void FinderDialog::runListing(const std::vector<Condition>& conditions, bool firstResult)
{
    const widgets::OverrideCursor waitCursor;
    // The previous result's statement ends before the next one runs on the
    // same connection.
    model_->clearRows();
    const Condition listing = source_->listing(conditions);
    auto query = std::make_unique<db::Query>(*connection_, listing.sql);
    query->exec(listing.values);
    // The model takes the query over and reads the first block from it at once; further rows are
    // read from it later.
    model_->setResult(std::move(query), firstResult);
}

// Collects the filter rows up to the first joiner that is neither And nor Or. With "And Find By"
// in joiner 0 and "None" in joiner 1, rows 0 and 1 are returned and row 2 is left out, whatever it
// holds.
std::vector<SearchRow> FinderDialog::activeRows() const
{
    std::vector<SearchRow> rows;
    for (int row = 0; row < kFilterRows; ++row) {
        Joiner joiner = Joiner::And;
        if (row > 0) {
            const int chosen = joiners_[row - 1]->currentIndex();
            if (chosen != JoinAnd && chosen != JoinOr)
                break;
            joiner = chosen == JoinAnd ? Joiner::And : Joiner::Or;
        }
        const int field = rows_[row].field->currentIndex();
        if (field < 0)
            return {};
        // The combo box index serves as the model's column number because load() added the field
        // names in column order.
        rows.push_back(SearchRow{model_->fieldNames()[field], model_->kind(field),
                                 rows_[row].type->currentIndex() == 1 ? MatchKind::Contains : MatchKind::StartsWith,
                                 rows_[row].text->text(), joiner});
    }
    return rows;
}

void FinderDialog::search()
{
    // When "Find Now" is pressed during the wait, this keeps the timer from running the same
    // search again.
    searchTimer_->stop();
    // A failed load() has dropped the connection, and a completed one has made settings_, which
    // rememberedLayout() needs below.
    if (!connection_ || !connection_->isOpen())
        return;
    const std::vector<SearchRow> rows = activeRows();
    if (rows.empty())
        return;
    const std::optional<Condition> typed = searchCondition(rows, connection_->backend());
    // No condition came out of the typed rows: the present list stays as it is.
    if (!typed)
        return;
    try {
        // The caller's filter goes along with the typed condition, so a search cannot reach rows
        // outside it.
        runListing({request_.filter, *typed}, false);
    } catch (const core::Error&) {
        // A search the database rejects leaves an empty list.
        model_->clearRows();
    }
    // Widths and order changed since the load go back to the stored ones.
    applyLayout(rememberedLayout());
    // The new result reset the grid and with it the current row; without this, Select would have
    // no row to take.
    if (model_->rowCount() > 0)
        moveToRow(0);
}

// Makes the first row that matches the initial key current, or row 0 when none does. It scans the
// rows already read, then asks the database whether the key exists at all, and reads on block by
// block only if it does.
void FinderDialog::positionOnInitialKey()
{
    const int column = request_.initKey;
    if (model_->rowCount() == 0)
        return;
    int found = -1;
    // An empty key or a column outside the list means no search, and the list opens on its first
    // row.
    if (!request_.initKeyValue.isEmpty() && column >= 0 && column < model_->columnCount()) {
        const ColumnKind kind = model_->kind(column);
        const std::optional<core::Decimal> number = core::Decimal::parse(request_.initKeyValue);
        const auto matches = [&](int row) {
            const QVariant value = model_->value(row, column);
            if (value.isNull())
                return false;
            // A key that is not a number matches nothing in a number column.
            if (kind == ColumnKind::Number)
                return number && db::toDecimal(value) == number;
            // Text matches by its beginning, in either case: the key "sm" stops at "Smith". Null
            // values were ruled out above.
            return kind == ColumnKind::Text
                   && value.toString().startsWith(request_.initKeyValue, Qt::CaseInsensitive);
        };
        // Kept outside scanRead so that each scan goes on where the last one ended. If the first
        // block held rows 0 to 49, the second scan starts at row 50.
        int row = 0;
        const auto scanRead = [&] {
            for (; found < 0 && row < model_->rowCount(); ++row) {
                if (matches(row))
                    found = row;
            }
        };
        // Date columns are not searched for the key.
        if (kind != ColumnKind::Date) {
            scanRead();
            // The order saves work: the extra connection is opened only if the rows read so far
            // lack the key and more are to come.
            if (found < 0 && model_->canFetchMore({}) && initialKeyListedLater(column)) {
                // A failed read cannot make this endless: fetchMore() then marks the list as
                // exhausted and canFetchMore() turns false.
                while (found < 0 && model_->canFetchMore({})) {
                    model_->fetchMore({});
                    scanRead();
                }
            }
        }
    }
    moveToRow(found < 0 ? 0 : found);
}

// Asked of the database before the rest of a long list is read to find the
// key, so that a key that matches nothing costs no read of the whole list.
// A connection of its own: the list is still being read on the dialog's.
// True when the database cannot tell.
bool FinderDialog::initialKeyListedLater(int column) const
{
    const std::optional<Condition> key = initialKeyCondition(model_->fieldNames()[column], model_->kind(column),
                                                             request_.initKeyValue, connection_->backend());
    // No condition can be built for this key, so reading on is not worth it.
    if (!key)
        return false;
    try {
        db::Connection probe(request_.connectionString);
        probe.open();
        const Condition listing = source_->listing({request_.filter, *key});
        // The line break before the bracket keeps it out of a "--" comment that may end a caller's
        // select statement. Both texts go into one arg() call because chained calls would also
        // replace a "%2" inside the listing's own SQL.
        db::Query query(probe, QStringLiteral("SELECT 1 FROM (%1\n) finder_probe%2")
                                   .arg(listing.sql, probe.dialect().limit(1)));
        query.exec(listing.values);
        // One row is enough to show that reading on can find the key.
        return query.next();
    } catch (const core::Error&) {
        return true;
    }
}

void FinderDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Here the layout has given the dialog its final size; Qt's own centring
    // ran before it.
    if (!centreWhenShown_ || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        return;
    // Once only, so that showing the dialog again leaves it where the user has moved it.
    centreWhenShown_ = false;
    // Centres on the owner's outer frame, title bar included; without an owner, on the part of the
    // screen that taskbars leave free.
    if (const QWidget* owner = parentWidget())
        widgets::centreWindowOn(*this, owner->window()->frameGeometry());
    else if (const QScreen* screen = this->screen())
        widgets::centreWindowOn(*this, screen->availableGeometry());
}

// Keeps the current column, so the grid does not jump sideways. With no current cell that column
// is -1, and max() makes it 0. `row` must lie within the rows read so far.
void FinderDialog::moveToRow(int row)
{
    const QModelIndex index = model_->index(row, std::max(0, grid_->currentIndex().column()));
    grid_->setCurrentIndex(index);
    grid_->scrollTo(index);
}

void FinderDialog::applySettings()
{
    // The settings count the filter rows from 1, the arrays here from 0.
    for (int row = 0; row < kFilterRows; ++row) {
        const int field = settings_->filterBy(row + 1);
        // The source may have lost columns since the choice was stored: a stored 7 is ignored when
        // only 5 fields are listed, and the first field stays chosen.
        if (field >= 0 && field < rows_[row].field->count())
            rows_[row].field->setCurrentIndex(field);
        const int type = settings_->filterType(row + 1);
        if (type >= 0 && type < rows_[row].type->count())
            rows_[row].type->setCurrentIndex(type);
    }
    // Without a remembered place the dialog centres itself on its owner when shown.
    if (settings_->hasPosition())
        setGeometry(settings_->geometry());
    else
        resize(settings_->geometry().size());
    centreWhenShown_ = !settings_->hasPosition();
    // Follows the geometry, so that leaving the maximised or minimised state returns to the
    // remembered size.
    switch (settings_->windowState()) {
    case FinderSettings::WindowState::Maximised:
        setWindowState(Qt::WindowMaximized);
        break;
    case FinderSettings::WindowState::Minimised:
        setWindowState(Qt::WindowMinimized);
        break;
    case FinderSettings::WindowState::Normal:
        break;
    }
    // A column of no stored width shows its heading and the rows read whole.
    for (int column = 0; column < model_->columnCount(); ++column)
        grid_->resizeColumnToContents(column);
    // Comes after the widths are fitted to the contents, because those serve where nothing is
    // stored.
    applyLayout(rememberedLayout());
}

// Lays the stored values over the present layout. Width and position fall back separately, so a
// column with only a stored width keeps its present place.
std::vector<FinderDialog::ColumnLayout> FinderDialog::rememberedLayout() const
{
    std::vector<ColumnLayout> layout = currentLayout();
    for (int column = 0; column < int(layout.size()); ++column) {
        layout[column].width = settings_->columnWidth(column).value_or(layout[column].width);
        layout[column].position = settings_->columnPosition(column).value_or(layout[column].position);
    }
    return layout;
}

// The index is the model's column and `position` its place on screen. With three columns and the
// last dragged to the front, the positions are 1, 2, 0.
std::vector<FinderDialog::ColumnLayout> FinderDialog::currentLayout() const
{
    const QHeaderView* header = grid_->horizontalHeader();
    std::vector<ColumnLayout> layout(model_->columnCount());
    for (int column = 0; column < int(layout.size()); ++column)
        layout[column] = {header->sectionSize(column), header->visualIndex(column)};
    return layout;
}

// Sets the widths and then the order. `layout` has one entry per model column, as currentLayout()
// returns it.
void FinderDialog::applyLayout(const std::vector<ColumnLayout>& layout)
{
    QHeaderView* header = grid_->horizontalHeader();
    std::vector<int> byPosition(layout.size());
    for (int column = 0; column < int(layout.size()); ++column) {
        header->resizeSection(column, layout[column].width);
        byPosition[column] = column;
    }
    // Positions need not be unique or without gaps; only their order counts, and equal ones stay
    // in field order. Positions 2, 0, 2 show the columns as 1, 0, 2.
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [&](int a, int b) { return layout[a].position < layout[b].position; });
    // Works from left to right, so a move does not disturb the places already filled. The visual
    // index is asked for afresh each time because every move shifts the sections in between.
    for (int position = 0; position < int(byPosition.size()); ++position)
        header->moveSection(header->visualIndex(byPosition[position]), position);
}

void FinderDialog::saveSettings()
{
    for (int row = 0; row < kFilterRows; ++row) {
        settings_->setFilterBy(row + 1, rows_[row].field->currentIndex());
        settings_->setFilterType(row + 1, rows_[row].type->currentIndex());
    }
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMaximized) {
        settings_->setWindowState(FinderSettings::WindowState::Maximised);
    } else if (state & Qt::WindowMinimized) {
        settings_->setWindowState(FinderSettings::WindowState::Minimised);
    } else {
        settings_->setWindowState(FinderSettings::WindowState::Normal);
        // Stored in the normal state alone: a maximised window's geometry would overwrite the size
        // to go back to.
        settings_->setGeometry(geometry());
    }
    const std::vector<ColumnLayout> layout = currentLayout();
    for (int column = 0; column < int(layout.size()); ++column)
        settings_->setColumn(column, layout[column].width, layout[column].position);
    settings_->save();
}

// Serves both the Select button and a double click. With no current row the dialog still closes as
// accepted, but selected() stays false.
void FinderDialog::selectCurrent()
{
    const QModelIndex current = grid_->currentIndex();
    // Set before accept(), which runs done() and closes the dialog.
    if (current.isValid())
        chosenRow_ = current.row();
    accept();
}

// Escape and the window's close button arrive here too, through reject(). The choice survives only
// an accepted close.
void FinderDialog::done(int result)
{
    if (result != QDialog::Accepted)
        chosenRow_.reset();
    // A search still waiting must not run on a closed dialog.
    searchTimer_->stop();
    // Clearing loaded_ afterwards makes the settings saved once per load, even if done() is called
    // again.
    if (loaded_) {
        saveSettings();
        loaded_ = false;
    }
    QDialog::done(result);
}

// Reads from the model's present rows, so it is to be called after the dialog has closed and
// before it is deleted.
QString FinderDialog::chosenText(const FieldId& id) const
{
    if (!chosenRow_)
        return {};
    // A number is a 0-based column in field order, however the user has arranged the grid. One
    // outside the list gives an empty text.
    if (const int* position = std::get_if<int>(&id))
        return model_->text(*chosenRow_, *position);
    const QStringList& names = model_->fieldNames();
    // Names match without regard to case or surrounding blanks; if two columns share a name, the
    // first one wins.
    const QString wanted = std::get<QString>(id).trimmed();
    for (int column = 0; column < names.size(); ++column) {
        if (names[column].compare(wanted, Qt::CaseInsensitive) == 0)
            return model_->text(*chosenRow_, column);
    }
    return {};
}

// Home and End go to the first and last row here, where the grid's own handling would move within
// the row. Returning true keeps the grid from acting as well; on an empty list the keys pass
// through.
bool FinderDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Home && model_->rowCount() > 0) {
            moveToRow(0);
            return true;
        }
        if (key == Qt::Key_End && model_->rowCount() > 0) {
            // The model counts only the rows read so far, so the rest must be read before its last
            // row is the list's last.
            model_->fetchAll();
            moveToRow(model_->rowCount() - 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FinderDialog::showGridMenu(const QPoint& at)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("&Export To Microsoft Excel"), this, &FinderDialog::exportList);
    menu.addAction(QStringLiteral("&Copy"), this, &FinderDialog::copyCell);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Restore Defaults"), this, &FinderDialog::restoreColumnOrder);
    // The signal gives the point in viewport coordinates, hence the mapping from the viewport and
    // not from the grid.
    menu.exec(grid_->viewport()->mapToGlobal(at));
}

void FinderDialog::exportTo(const QString& path)
{
    writeWorkbook(path, *model_);
}

void FinderDialog::exportList()
{
    const QString path = platform::Prompts::saveFile(QStringLiteral("Export To Microsoft Excel"),
                                                     suggestedExportPath(request_.caption),
                                                     QStringLiteral("Excel workbooks (*.xlsx)"));
    if (path.isEmpty())
        return;
    // "stock" becomes "stock.xlsx", while a name with an extension of its own is kept.
    const QString file = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xlsx") : path;
    try {
        exportTo(file);
    } catch (const core::Error& error) {
        showFailure(error.description());
        return;
    }
    platform::Prompts::message(QStringLiteral("The list was saved to %1.").arg(QDir::toNativeSeparators(file)),
                               QStringLiteral("Finder"), platform::MessageIcon::Information);
}

// Copies the text as shown, of the current cell and not of the whole row. Clearing first means
// that without a current cell the clipboard ends up empty.
void FinderDialog::copyCell()
{
    const QModelIndex current = grid_->currentIndex();
    QApplication::clipboard()->clear();
    if (current.isValid())
        QApplication::clipboard()->setText(model_->text(current.row(), current.column()));
}

// Puts the columns back in field order and leaves their widths alone. The stored layout changes
// only when done() saves it.
void FinderDialog::restoreColumnOrder()
{
    std::vector<ColumnLayout> layout = currentLayout();
    for (int column = 0; column < int(layout.size()); ++column)
        layout[column].position = column;
    applyLayout(layout);
}

}  // namespace finder
