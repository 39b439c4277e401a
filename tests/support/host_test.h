#pragma once

#include <gmock/gmock.h>

#include "product/language.h"
#include "support/dll.h"
#include "support/installation.h"

namespace vtdb::test {

// Dialogs and message texts come in this language on the calling thread, for one scope.
class ResourceLanguage {
 public:
  explicit ResourceLanguage(LANGID language) { SetThreadLocale(language); }
  ~ResourceLanguage() { SetThreadLocale(before_); }

 private:
  const LCID before_ = GetThreadLocale();
};

// A test that is a host: a fresh installation, and a DLL with fresh globals.
//
//   TEST_F(HostTest, Connects) {
//     site.Execute("INSERT INTO ...");
//     dll.Init(site, kJapanese);
//     EXPECT_EQ(API(VTDB_ConnectDB)(), 1);
//   }
class HostTest : public testing::Test {
 protected:
  Installation site;
  Dll dll;
};

}  // namespace vtdb::test
