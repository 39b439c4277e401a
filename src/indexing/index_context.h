#pragma once

#include "database/database.h"
#include "database/id_maps.h"
#include "product/host_context.h"
#include "product/product_switches.h"

namespace vtdb {

// What the operations that keep the catalogue in step with the disk work on. They all run on the
// host's thread, and connect when no connection is open.
struct IndexContext {
  Database& database;
  const HostContext& host;
  const ProductSwitches& switches;
  IdMaps& maps;
};

// What the entry points that take one file tell the host.
enum class FileResult { kCannotOpen = -1, kFailed = 0, kDone = 1 };

// Closes the connection at the end of a scope.
class DisconnectAtEnd {
 public:
  explicit DisconnectAtEnd(Database& database) : database_(database) {}
  ~DisconnectAtEnd() { database_.DisconnectDB(); }
  DisconnectAtEnd(const DisconnectAtEnd&) = delete;
  DisconnectAtEnd& operator=(const DisconnectAtEnd&) = delete;

 private:
  Database& database_;
};

}  // namespace vtdb
