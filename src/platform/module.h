#pragma once

#include <windows.h>

#include <string>

namespace vtdb {

// The module that this code is linked into, and so the one that holds its resources.
HMODULE ThisModule();

// The folder of the host's executable with its closing backslash; empty when it is not known.
std::wstring HostFolder();

// Keeps the calling thread in a single-threaded COM apartment. A thread that the host has put into
// another apartment stays there, and is not uninitialised behind the host's back.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  bool single_threaded() const { return entered_; }

 private:
  const bool entered_;
};

}  // namespace vtdb
