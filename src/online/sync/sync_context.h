#pragma once

#include "database/database.h"
#include "database/id_maps.h"
#include "online/sync/parts_service.h"

namespace vtdb {

// What the steps of a synchronisation work on. It owns nothing. For the host's thread only.
//
// No step keeps a Transaction or a Statement across a request or a dispatched message: other
// processes wait only briefly for the write lock, and the host may close the connection from any
// message.
struct SyncContext {
  Database& database;
  PartsService& service;
  const Product& product;
  const HostContext& host;
  IdMaps& maps;
};

}  // namespace vtdb
