#include "gl/books/books_screen.h"

#include "finder/lookup.h"
#include "gl/books/book_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvBKCNFG.ctlBooks", BooksScreen);

BooksScreen::BooksScreen(QWidget* parent)
    : SetupScreen(parent, {.deleting = Deleting::Row, .deleteAlwaysSettles = true, .deleteTitle = {}})
{
    auto* frame = new QWidget(this);
    txtBookID = widgets::typedBox(frame, "txtBookID", 2);
    cmdFind = widgets::lookupButton(frame);
    txtBookName = new QLineEdit(frame);
    txtBookName->setObjectName("txtBookName");
    cboNEnt = new QComboBox(frame);
    cboNEnt->addItems(BookStore::normalEntryNames());
    cboNEnt->setCurrentIndex(2);

    auto* fields = new QGridLayout(frame);
    fields->addWidget(new QLabel("Book ID:", frame), 0, 0);
    fields->addWidget(txtBookID, 0, 1);
    fields->addWidget(cmdFind, 0, 2);
    fields->addWidget(new QLabel("Book Name:", frame), 1, 0);
    fields->addWidget(txtBookName, 1, 1, 1, 4);
    fields->addWidget(new QLabel("Normal Entry:", frame), 2, 0);
    fields->addWidget(cboNEnt, 2, 1, 1, 2);
    placeBelowFrame(frame);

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
    return id.size() < 2 ? widgets::SetupKey{} : widgets::textKey(id);
}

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
    txtBookName->setText(book ? book->name : QString());
    cboNEnt->setCurrentIndex(book ? book->normalEntry : 0);
    // A new id leaves Delete as it was.
    if (book)
        cmdDelete->setEnabled(true);
    return book.has_value();
}

void BooksScreen::saveRow(const widgets::SetupKey& key)
{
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
    rowRemoved();
}

void BooksScreen::find()
{
    finder::lookUpInto(txtBookID, finder_, connection(),
                       {"Account Books", "GLBOOKS", {}, {}, 0, txtBookID->text(), 0, window()});
}

}  // namespace gl
