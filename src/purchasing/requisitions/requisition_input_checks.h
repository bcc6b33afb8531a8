#pragma once

#include "purchasing/requisitions/requisition_document.h"

namespace db {
class Connection;
}

namespace purchasing::requisitions {

// What the requisition store refuses before it writes, whoever calls it:
// dates, the location, the items and figures the columns hold. Throws
// core::Error naming the field.
void refuseBadRequisitionInput(db::Connection& connection, const RequisitionDocument& document);

}  // namespace purchasing::requisitions
