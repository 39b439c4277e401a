#include "export/process_command_line.h"

#include <winternl.h>

#include <cstddef>
#include <cstdint>

#include "platform/handles.h"

namespace vtdb {
namespace {

// The way to a command line leads through three of the system's records. These are their
// beginnings, for a process whose pointers are as wide as `Address`.

template <typename Address>
struct BasicInformation {
  Address exit_status;
  Address environment_block;
  Address rest[4];
};

template <typename Address>
struct EnvironmentBlock {
  Address before[4];
  Address parameters;
};

template <typename Address>
struct Parameters {
  std::uint32_t header[4];
  Address before[12];
  std::uint16_t command_line_bytes;
  Address command_line;
};

static_assert(sizeof(BasicInformation<std::uint32_t>) == sizeof(PROCESS_BASIC_INFORMATION));
static_assert(offsetof(EnvironmentBlock<std::uint32_t>, parameters) ==
              offsetof(PEB, ProcessParameters));
static_assert(offsetof(Parameters<std::uint32_t>, command_line) ==
              offsetof(RTL_USER_PROCESS_PARAMETERS, CommandLine.Buffer));
static_assert(sizeof(BasicInformation<std::uint64_t>) == 0x30);
static_assert(offsetof(EnvironmentBlock<std::uint64_t>, parameters) == 0x20);
static_assert(offsetof(Parameters<std::uint64_t>, command_line) == 0x78);

// The two system calls that look into a process with addresses of one width.
template <typename Address>
class ProcessReader {
 public:
  ProcessReader(const char* query_name, const char* read_name)
      : query_(Find<QueryCall>(query_name)), read_(Find<ReadCall>(read_name)) {}

  std::optional<std::wstring> CommandLine(HANDLE process) const {
    const auto read = [&](Address from, void* to, Address size) {
      return NT_SUCCESS(read_(process, from, to, size, nullptr));
    };
    BasicInformation<Address> basic{};
    EnvironmentBlock<Address> block{};
    Parameters<Address> parameters{};
    if (!query_ || !read_ ||
        !NT_SUCCESS(query_(process, ProcessBasicInformation, &basic, sizeof basic, nullptr)) ||
        !read(basic.environment_block, &block, sizeof block) ||
        !read(block.parameters, &parameters, sizeof parameters)) {
      return {};
    }
    std::wstring text(parameters.command_line_bytes / sizeof(wchar_t), L'\0');
    if (!read(parameters.command_line, text.data(), text.size() * sizeof(wchar_t))) return {};
    return text;
  }

 private:
  using QueryCall = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
  using ReadCall = NTSTATUS(NTAPI*)(HANDLE, Address, void*, Address, Address*);

  template <typename Call>
  static Call Find(const char* name) {
    return reinterpret_cast<Call>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
  }

  const QueryCall query_;
  const ReadCall read_;
};

bool Is64BitProcess(HANDLE process) {
  BOOL we_are_emulated = FALSE;
  BOOL it_is_emulated = FALSE;
  return IsWow64Process(GetCurrentProcess(), &we_are_emulated) && we_are_emulated &&
         IsWow64Process(process, &it_is_emulated) && !it_is_emulated;
}

}  // namespace

std::optional<std::wstring> ReadProcessCommandLine(DWORD process_id) {
  const KernelHandle process(
      OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process_id));
  if (!process) return {};
  // The plain calls cannot name an address in a 64-bit process.
  if (Is64BitProcess(process.get())) {
    return ProcessReader<std::uint64_t>("NtWow64QueryInformationProcess64",
                                        "NtWow64ReadVirtualMemory64")
        .CommandLine(process.get());
  }
  return ProcessReader<std::uint32_t>("NtQueryInformationProcess", "NtReadVirtualMemory")
      .CommandLine(process.get());
}

}  // namespace vtdb
