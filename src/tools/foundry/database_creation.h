#pragma once

#include <QString>

#include <functional>

namespace foundry {

struct CompanyProfileFields;

// "Create New Database": makes the company database that page 1 names and
// builds its schema from the script statement by statement. A failing step
// asks (Yes/No, through Prompts) whether to cancel; No goes on with the next
// statement, so a faulty one leaves the others built. The refusals and
// questions are shown here; the result says whether the script ran to its
// end.
class DatabaseCreation {
public:
    // Statements done so far and their count, after each statement.
    using Progress = std::function<void(int done, int count)>;

    enum class Outcome { Built, AlreadyExists, NoScript, Cancelled, BuiltWithFailures };

    DatabaseCreation(const CompanyProfileFields& profile, QString scriptPath, Progress progress = {});
    Outcome run();

    // The name as a delimited identifier, so no name can end the statement.
    static QString delimitedName(const QString& name);

private:
    bool exists();
    void create();
    Outcome buildSchema();
    // The question after a failure; true when the user cancels.
    bool cancelAfter(int number, const QString& description, const QString& statement, int line);

    const CompanyProfileFields& profile_;
    QString scriptPath_;
    Progress progress_;
};

}  // namespace foundry
