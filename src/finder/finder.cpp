/*
 * Runs one modal lookup per call of find() and copies the chosen row's texts out of the dialog
 * before deleting it. The setters store what the next find() packs into its request. find()
 * empties the result first, so a refused, failed or cancelled lookup leaves empty texts, not the
 * previous answer.
 */
#include "finder/finder.h"

#include "finder/finder_dialog.h"
#include "finder/owner_modal.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"

namespace finder {

void Finder::setConnection(const db::Connection& connection)
{
    connectionString_ = connection.connectionString();
}

void Finder::setReturnFieldIds(const FieldId& id)
{
    returnFieldIds_ = {id};
}

void Finder::setReturnFieldIds(const std::vector<FieldId>& ids)
{
    returnFieldIds_ = ids;
}

QString Finder::returnFieldValue() const
{
    return returnFieldValues_.isEmpty() ? QString() : returnFieldValues_.front();
}

void Finder::clearResult()
{
    // One empty text per column asked for, so index i means the same column here and in
    // returnFieldIds_.
    returnFieldValues_ = QStringList(qsizetype(returnFieldIds_.size()), QString());
}

void Finder::find()
{
    clearResult();
    if (connectionString_.isEmpty()) {
        platform::Prompts::message(QStringLiteral("Connection has not been set."), QStringLiteral("Finder"),
                                   platform::MessageIcon::Critical);
        return;
    }
    if (showing_ || (owner_ && OwnerModal::isBusy(*owner_)))
        return;
    showing_ = true;
    // Clears showing_ on every way out of find(), a thrown exception included.
    struct Showing {
        bool& flag;
        ~Showing() { flag = false; }
    } showing{showing_};

    const FinderRequest request{connectionString_, dataMember_, caption_, filter_, initKey_, initKeyValue_};
    // On the heap: the owner may close and take its child windows with it.
    QPointer<FinderDialog> dialog = new FinderDialog(request, owner_ ? owner_->window() : nullptr);
    if (dialog->load()) {
        if (owner_)
            OwnerModal::exec(*dialog, *owner_);
        else {
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->exec();
        }
    }
    // Null when the owner's closing destroyed the dialog while it ran; the result then stays
    // empty.
    if (!dialog)
        return;
    if (dialog->selected()) {
        for (int i = 0; i < int(returnFieldIds_.size()); ++i)
            returnFieldValues_[i] = dialog->chosenText(returnFieldIds_[i]);
    }
    delete dialog.data();
}

}  // namespace finder
