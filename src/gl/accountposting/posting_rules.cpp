/*
 * Puts together the rules of all kinds in one list owned by the caller. The order of the push_back
 * calls is the order of the list, so moving one changes the posting order.
 */
#include "gl/accountposting/posting_rules.h"

#include "gl/accountposting/rules/assembly_posting_rule.h"
#include "gl/accountposting/rules/consumption_posting_rule.h"
#include "gl/accountposting/rules/receipt_posting_rule.h"
#include "gl/accountposting/rules/sale_posting_rules.h"
#include "gl/accountposting/rules/transfer_posting_rule.h"

namespace gl::accountposting {

std::vector<std::unique_ptr<PostingRule>> allPostingRules(const common::Inventory& options)
{
    std::vector<std::unique_ptr<PostingRule>> rules;
    rules.push_back(std::make_unique<ReceiptPostingRule>(ReceiptKind::Receipt, options));
    rules.push_back(std::make_unique<ReceiptPostingRule>(ReceiptKind::Return, options));
    rules.push_back(std::make_unique<TransferPostingRule>(options));
    rules.push_back(std::make_unique<ConsumptionPostingRule>(options));
    // The sale rules come as a group and keep their own order between consumptions and assemblies;
    // unique_ptr cannot be copied, so each is moved.
    for (std::unique_ptr<PostingRule>& rule : salePostingRules())
        rules.push_back(std::move(rule));
    rules.push_back(std::make_unique<AssemblyPostingRule>(options));
    return rules;
}

}  // namespace gl::accountposting
