#include "gl/books/books_screen.h"

#include "finder/lookup.h"
#include "gl/books/book_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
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

BooksScreen::BooksScreen(QWidget* parent) : ModuleControl(parent)
{
    txtBookID = widgets::typedBox(this, "txtBookID", 2);
    cmdFind = widgets::lookupButton(this);
    txtBookName = new QLineEdit(this);
    txtBookName->setObjectName("txtBookName");
    cboNEnt = new QComboBox(this);
    cboNEnt->addItems(BookStore::normalEntryNames());
    cboNEnt->setCurrentIndex(2);
    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Book ID:", this), 0, 0);
    layout->addWidget(txtBookID, 0, 1);
    layout->addWidget(cmdFind, 0, 2);
    layout->addWidget(new QLabel("Book Name:", this), 1, 0);
    layout->addWidget(txtBookName, 1, 1, 1, 4);
    layout->addWidget(new QLabel("Normal Entry:", this), 2, 0);
    layout->addWidget(cboNEnt, 2, 1, 1, 2);
    layout->addWidget(cmdSave, 3, 2);
    layout->addWidget(cmdDelete, 3, 3);
    layout->addWidget(cmdClose, 3, 4);

    connect(txtBookID, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            txtBookID->setText(text.toUpper());
    });
    txtBookID->installEventFilter(this);
    validator_.validateOnLeave(txtBookID, [this] { return loadBook(); });
    connect(cmdSave, &QPushButton::clicked, this, &BooksScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &BooksScreen::remove);
    connect(cmdFind, &QPushButton::clicked, this, &BooksScreen::find);
    connect(cmdClose, &QPushButton::clicked, this, &BooksScreen::closeHost);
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
    return ModuleControl::eventFilter(watched, event);
}

bool BooksScreen::loadBook()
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
    if (!connection())
        return true;
    widgets::guarded(this, [&] {
        const auto book = BookStore(*connection()).load(id);
        txtBookName->setText(book ? book->name : QString());
        cboNEnt->setCurrentIndex(book ? book->normalEntry : 0);
        cmdSave->setText(book ? "&Save" : "&Add");
        if (book)
            cmdDelete->setEnabled(true);
    });
    cmdSave->setEnabled(true);
    return true;
}

void BooksScreen::save()
{
    const QString id = txtBookID->text();
    if (id.size() < 2 || !connection())
        return;
    const Book book{id, txtBookName->text(), std::max(0, cboNEnt->currentIndex())};
    if (!widgets::guarded(this, [&] { BookStore(*connection()).save(book); }))
        return;
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void BooksScreen::remove()
{
    const QString id = txtBookID->text();
    if (id.size() < 2 || !connection())
        return;
    bool exists = false;
    if (widgets::guarded(this, [&] { exists = BookStore(*connection()).load(id).has_value(); }) && exists
        && widgets::confirm(this, "Are you sure you want to delete?")
        && !widgets::guarded(this, [&] { BookStore(*connection()).remove(id); }))
        return;
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(false);
}

void BooksScreen::find()
{
    finder::lookUpInto(txtBookID, finder_, connection(),
                       {"Account Books", "GLBOOKS", {}, {}, 0, txtBookID->text(), 0, window()});
}

}  // namespace gl
