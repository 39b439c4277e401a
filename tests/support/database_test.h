#pragma once

#include <gmock/gmock.h>

#include "database/database.h"
#include "database/id_maps.h"
#include "platform/module.h"
#include "support/installation.h"

namespace vtdb::test {

// For what no export reaches by itself: the library's own layers, linked into the test, on a real
// catalogue and a real log.
class DatabaseTest : public testing::Test {
 protected:
  DatabaseTest() {
    product.settings.LoadSettings(HostFolder() + L"ps.ini");
    database.DbOpen();
  }

  Installation site;
  Product product;
  HostContext host{.common_data_path = site.data_folder()};
  Log log{product.settings};
  bool database_error = false;
  IdMaps maps;
  Database database{site.catalog_path(), product, host, log, database_error};
};

}  // namespace vtdb::test
