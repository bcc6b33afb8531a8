/*
 * Fills the blank fields of a company record that exists already and leaves a field with text in
 * it alone. The results of the single fills are gathered in one flag, so the record is saved once,
 * or not at all when nothing was blank.
 */
#include "demo/demo_options.h"

#include "demo/demo_accounts.h"
#include "gl/options/company_options_store.h"

namespace demo {

namespace {

// Sets an option the company has left empty; true when it did.
bool fill(QString& option, const char* demoValue)
{
    // A value of spaces alone counts as empty and is replaced.
    if (!option.trimmed().isEmpty())
        return false;
    option = QLatin1String(demoValue);
    return true;
}

}  // namespace

void addOptionsDemo(db::Connection& company)
{
    gl::CompanyOptionsStore store(company);
    std::optional<gl::CompanyOptions> options = store.load();
    if (!options)
        return;
    bool changed = false;
    // With |= every fill runs; a short-circuiting || would stop filling after the first change.
    changed |= fill(options->address1, "14 Market Street");
    changed |= fill(options->address2, "Riverside");
    changed |= fill(options->phone, "555-0142");
    changed |= fill(options->email, "office@demo-company.example");
    changed |= fill(options->segmentOneName, "Main Group");
    changed |= fill(options->segmentTwoName, "Sub Group");
    changed |= fill(options->closingAccount, retainedEarningsAccount);
    const char* signs[] = {"Prepared by", "Checked by", "Approved by"};
    for (std::size_t i = 0; i < std::size(signs); ++i)
        changed |= fill(options->signs[i], signs[i]);
    if (changed)
        store.save(*options);
}

}  // namespace demo
