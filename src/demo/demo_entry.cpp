/*
 * Forwards the C-named entry point to the C++ builder, connection included.
 */
#include "demo/demo_company.h"

extern "C" void kestrixBuildDemoCompany(db::Connection& company)
{
    demo::buildDemoCompany(company);
}
