#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace vtdb {

// The calls into Windows whose effects reach beyond this process and its servers: to the local
// network, or to other programs. They are virtual so that a test can keep them from happening.
class SystemServices {
 public:
  enum class Discovery { kDhcp, kDns };

  virtual ~SystemServices() = default;

  // Whether the machine is connected. A process that is set to work offline is put online first.
  virtual bool GoOnline() const;

  // The address of the network's proxy script; empty when none is found.
  virtual std::wstring DetectAutoProxyUrl(Discovery method) const;

  // The shell's "open" verb, with ShellExecute's result. `parameters` may be null.
  virtual INT_PTR ShellOpen(HWND owner, const std::wstring& target, const wchar_t* parameters,
                            int show) const;
};

}  // namespace vtdb
