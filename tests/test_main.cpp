/*
 * Plays a child role if asked to, and otherwise runs the tests.
 */
#include <gmock/gmock.h>

#include "support/child_process.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  if (const auto exit_code = vtdb::test::RunChildRoleIfAsked()) return *exit_code;
  return RUN_ALL_TESTS();
}
