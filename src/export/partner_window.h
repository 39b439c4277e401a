#pragma once

#include <windows.h>

#include <optional>

#include "product/product_settings.h"

namespace vtdb {

// The main window of the floor-plan application, which computes and writes the estimation.
class PartnerWindow {
 public:
  // The first top-level window that has the product's name in its title and carries the partner's
  // property. A partner started with "/COOP:suffix" has that suffix on the property's name.
  static std::optional<PartnerWindow> Find(const CProductSettingEx& settings);

  bool Exists() const;

  // Asks for the export without waiting for it. The partner is to end `wait_dialog` with IDOK or
  // IDCANCEL. False when the request could not be posted.
  bool RequestExport(HWND wait_dialog, HWND owner) const;

 private:
  explicit PartnerWindow(HWND window);

  HWND window_;
  DWORD process_id_;  // tells the window from a later one that was given the same handle
};

}  // namespace vtdb
