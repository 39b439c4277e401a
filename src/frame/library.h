#pragma once

#include <optional>
#include <string>

#include "database/database.h"
#include "database/id_maps.h"
#include "database/maker_names.h"
#include "frame/module_state.h"
#include "indexing/file_adder.h"
#include "indexing/reindexer.h"
#include "online/account/online_account.h"
#include "online/sync/catalog_updater.h"
#include "platform/bitmap.h"
#include "platform/module.h"
#include "product/host_context.h"
#include "selection/filter_choices.h"
#include "selection/filters.h"
#include "selection/folder_tree.h"
#include "selection/result_set.h"
#include "selection/selector.h"

namespace vtdb {

struct InitArguments {
  std::wstring product_code;
  std::wstring database_path;
  HWND owner_window = nullptr;
  int language = 0;
  bool load_maps = false;
};

// The library object: the owner of everything that belongs to one initialisation. It wires the
// components together and does none of their work.
class CVTDB_Lib {
 public:
  // Succeeds whether or not the catalogue can be opened.
  CVTDB_Lib(ModuleState& module, const InitArguments& arguments);

  // Stops what runs and lets go of the catalogue. A call that is under way may keep the object
  // alive for longer, so every component must stay safe to use afterwards.
  void Terminate();

  ModuleState& module() { return module_; }
  HostContext& host() { return host_; }
  const SystemServices& system() const { return system_; }
  OnlineAccount& account() { return account_; }
  Database& database() { return database_; }
  const IndexContext& index_context() { return index_context_; }
  RecordBuilder& record_builder() { return record_builder_; }
  FileAdder& file_adder() { return file_adder_; }
  Reindexer& reindexer() { return reindexer_; }
  MakerNameMap& maker_name_map() { return maker_name_map_; }
  ResultSet& results() { return results_; }
  CatalogUpdater& updater() { return updater_; }
  Filters& filters() { return filters_; }
  FilterChoices& filter_choices() { return filter_choices_; }
  FolderTree& folder_tree() { return folder_tree_; }
  Selector& selector() { return selector_; }

 private:
  void ConfigureProduct();
  void LoadCatalog(bool load_maps);

  // In order of construction: a component may use those before it.
  ModuleState& module_;
  const ComApartment com_;
  const GdiplusSession gdiplus_;
  HostContext host_;
  SystemServices system_;
  OnlineAccount account_{module_.product, host_, system_};
  Database database_;
  ResultSet results_{module_.log};
  StyleList style_list_;
  const IndexContext index_context_{database_, host_, module_.product.switches, module_.maps};
  RecordBuilder record_builder_{database_, host_, style_list_, module_.prop_win};
  FileAdder file_adder_{index_context_, record_builder_};
  Reindexer reindexer_{index_context_, record_builder_, results_};
  MakerNameMap maker_name_map_;
  CatalogUpdater updater_{database_, module_.product, host_, module_.maps, maker_name_map_};
  Filters filters_{host_, style_list_, module_.log};
  FilterChoices filter_choices_{database_, module_.product};
  FolderTree folder_tree_{database_, module_.product, host_};
  Selector selector_{database_, module_.product, host_, module_.maps, filters_, results_};
};

}  // namespace vtdb
