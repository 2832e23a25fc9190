/*
 * Declares a port-length test group on the shared session fixture, with one test that passes.
 */
#include "models/simulation_driver.h"
#include "session_fixture.h"

namespace zeph {
namespace {
using testing_support::SessionTest;
class PortLength : public SessionTest {};
TEST_F(PortLength, Placeholder) { SUCCEED(); }
}  // namespace
}  // namespace zeph
