/*
 * Turns what a voucher screen holds at Save into a VoucherDraft and passes it to VoucherStore.
 * Both paths run the same order: row checks, then the header and totals check against the book's
 * normal entry, then the draft and the store's save. The first refusal ends the path before the
 * store is called. The store repeats the row checks on its own amounts, so these early ones decide
 * which message the user sees first.
 */
#include "gl/vouchers/voucher_saves.h"

#include "gl/vouchers/voucher_routines.h"

namespace gl {

namespace {

VoucherDraft draftOf(const QString& bookId, const VoucherHeaderBoxes& header, const QString& user,
                     const std::vector<VoucherLine>& lines)
{
    VoucherDraft draft;
    draft.period = {bookId, header.configId, header.month, header.year};
    draft.date = header.date;
    draft.user = user;
    draft.lines = lines;
    return draft;
}

}  // namespace

SaveResult saveJournalVoucher(db::Connection& connection, const JournalEntry& entry)
{
    // Every line is checked before the totals count.
    if (SaveResult refused = checkLines(entry.lines); !refused.saved())
        return refused;
    const QString refusal = journalRefusal(entry.header, entry.configShown, getNormalEntry(entry.bookId, connection),
                                           VoucherLineModel::totals(entry.lines));
    if (!refusal.isEmpty())
        return {refusal};
    // The store takes detId 0 as a new voucher, so without this stop an edit with nothing loaded
    // would add one.
    if (entry.editing && entry.detId == 0)
        return {kNotFound};
    VoucherDraft draft = draftOf(entry.bookId, entry.header, entry.user, entry.lines);
    draft.detId = entry.detId;
    draft.allowPostedEdit = entry.allowPostedEdit;
    return VoucherStore(connection).save(draft);
}

SaveResult saveDefinedBookVoucher(db::Connection& connection, const DefinedBookEntry& entry)
{
    // Every line is checked before the totals count.
    if (SaveResult refused = checkLines(entry.lines); !refused.saved())
        return refused;
    // A configuration without an account counts as none, since there is nowhere to put the
    // balancing line.
    const bool configured = entry.configuration && !entry.configuration->accountId.isEmpty();
    const QString refusal = definedBookRefusal(entry.header, entry.normalEntry, getNormalEntry(entry.bookId, connection),
                                               configured, VoucherLineModel::totals(entry.lines));
    if (!refusal.isEmpty())
        return {refusal};
    VoucherDraft draft = draftOf(entry.bookId, entry.header, entry.user, entry.lines);
    if (configured) {
        draft.period.configId = entry.configuration->configId;
        // With lines of 500 debit and 200 credit the store adds -300 on this account, which brings
        // the voucher to 0.
        draft.balancing = BalancingLine{entry.configuration->accountId, entry.configuration->subAccId, entry.narration};
    } else {
        draft.outOfBalanceMessage = kDocumentOutOfBalance;
    }
    return VoucherStore(connection).save(draft);
}

}  // namespace gl
