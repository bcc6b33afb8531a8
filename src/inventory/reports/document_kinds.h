#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace inventory {

// A kind of document the document printing dialog prints, by its place in
// the list: the report file, the title, and the lookup of its numbers (a
// statement whose column 1 is the number). Gate passes carry no location:
// their lookup and file select by the pass type instead.
struct DocumentKind {
    QString listText;
    QString reportFile;
    QString title;
    QString lookup;
    std::optional<int> gatePassType;
};

const std::vector<DocumentKind>& documentKinds();

// Whether a typed report name is a plain file name of the reports folder:
// no folder separator and no "..".
bool isPlainReportName(const QString& name);

}  // namespace inventory
