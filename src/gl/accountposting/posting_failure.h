#pragma once

#include "core/error.h"

namespace gl::accountposting {

// A rule's own refusal of a document ("No Sales Account code found for
// location 3", an unset account): the document stays unposted and its kind
// ends for this run, as for a database failure.
class PostingFailure : public core::Error {
public:
    using core::Error::Error;
};

// A document the rule cannot give a voucher (an adjustment of a type it does
// not know): it stays unposted, is listed at the end of the run with the
// description as its reason, and the kind goes on with the next document.
class DocumentLeftUnposted : public core::Error {
public:
    using core::Error::Error;
};

}  // namespace gl::accountposting
