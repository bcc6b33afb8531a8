/*
 * Supplies the book-specific parts of a setup screen: how the key is read from the id box, and how
 * a row is shown, saved, found and removed. Leaving the id box goes through keyLeft, which checks
 * the id before starting the lookup. The row methods each make a BookStore on the current
 * connection and hold no book between calls.
 */
#include "gl/books/books_screen.h"

#include "finder/lookup.h"
#include "gl/books/book_store.h"
#include "widgets/control_registry.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvBKCNFG.ctlBooks", BooksScreen);

BooksScreen::BooksScreen(QWidget* parent)
    : SetupScreen(parent, {.deleting = Deleting::Row, .deleteAlwaysSettles = true, .deleteTitle = {}})
{
    widgets::FormBuilder form = fieldFrame();
    QWidget* book = form.lookupBox(txtBookID, cmdFind, "txtBookID", "cmdFind", 2);
    txtBookName = form.box("txtBookName");
    cboNEnt = form.list("cboNEnt", BookStore::normalEntryNames(), 2);
    form.row({{"Book ID:", book}}).row({{"Book Name:", txtBookName, 3}}).row({{"Normal Entry:", cboNEnt}});

    // Turns typed letters into capitals, "c1" into "C1". textEdited is not emitted by setText, so
    // the handler does not call itself, and text already in capitals is left alone because setText
    // would move the cursor to the end.
    connect(txtBookID, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            txtBookID->setText(text.toUpper());
    });
    txtBookID->installEventFilter(this);
    setKeyBox(txtBookID, KeyKind::Text);
    connect(cmdFind, &QPushButton::clicked, this, &BooksScreen::find);
}

bool BooksScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtBookID && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain F5 opens the search; the handled release is not passed on to the box.
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
            find();
            return true;
        }
    }
    return SetupScreen::eventFilter(watched, event);
}

widgets::SetupKey BooksScreen::key() const
{
    // Blanks count: " C" is an id of two characters.
    const QString id = txtBookID->text();
    // "C" gives an empty key and "C1" a text key.
    return id.size() < 2 ? widgets::SetupKey{} : widgets::textKey(id);
}

// An empty box may be left freely. A single character is refused without a message, JV is refused
// with one, and only an id that passes both tests is looked up.
bool BooksScreen::keyLeft()
{
    const QString id = txtBookID->text();
    if (id.isEmpty())
        return true;
    if (id.size() < 2)
        return false;
    if (const QString message = BookStore::idMessage(id); !message.isEmpty()) {
        widgets::warn(this, message);
        return false;
    }
    return lookUp();
}

bool BooksScreen::showRow(const widgets::SetupKey& key)
{
    const auto book = BookStore(*connection()).load(key.text);
    // An unknown id empties the name and selects entry 0, "Debit", so nothing of the book shown
    // before carries over into a new one.
    txtBookName->setText(book ? book->name : QString());
    cboNEnt->setCurrentIndex(book ? book->normalEntry : 0);
    // A new id leaves Delete as it was.
    if (book)
        cmdDelete->setEnabled(true);
    return book.has_value();
}

void BooksScreen::saveRow(const widgets::SetupKey& key)
{
    // An entry list without a selection gives -1, which is saved as 0.
    BookStore(*connection()).save({key.text, txtBookName->text(), std::max(0, cboNEnt->currentIndex())});
}

bool BooksScreen::hasRow(const widgets::SetupKey& key)
{
    return BookStore(*connection()).load(key.text).has_value();
}

void BooksScreen::removeRow(const widgets::SetupKey& key)
{
    BookStore(*connection()).remove(key.text);
}

void BooksScreen::rowSaved()
{
    // A save ends with the same step as a removal.
    rowRemoved();
}

void BooksScreen::find()
{
    finder::lookUpInto(txtBookID, finder_, connection(),
                       {"Account Books", "GLBOOKS", {}, {}, 0, txtBookID->text(), 0, window()});
}

}  // namespace gl
