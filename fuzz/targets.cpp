// The table of targets, and libFuzzer's way into it. One program holds them all: --target=NAME
// chooses one, and --list prints their names. Each has its seeds in seeds/NAME.

#include "targets.h"

#include <cstdio>
#include <cstdlib>

namespace vtdb::fuzz {
namespace {

struct Target {
  const char* name;
  void (*run)(std::string_view input);
};

constexpr Target kTargets[] = {
    {"texture_block", TextureBlock},
    {"preview", Preview},
    {"extend_blocks", ExtendBlocks},
    {"attribute_text", AttributeText},
    {"side_car", SideCar},
    {"image_header", ImageHeader},
    {"family_lists", FamilyLists},
    {"connection_settings", ConnectionSettings},
    {"bypass_pattern", BypassPattern},
    {"proxy_list", ProxyList},
    {"login_reply", Login},
    {"content_replies", ContentReplies},
    {"master_replies", MasterReplies},
    {"thumbnail_reply", ThumbnailReply},
    {"xml_nesting", XmlNesting},
    {"utf8", Utf8},
    {"fold_order", FoldOrder},
    {"like", Like},
    {"paths", Paths},
    {"size_text", SizeText},
};

const Target* chosen = nullptr;

}  // namespace

void Fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: does not hold: %s\n", file, line, condition);
  std::abort();
}

// libFuzzer leaves arguments with two dashes to us.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
  const std::string first = *count > 1 ? (*arguments)[1] : "";
  for (const Target& target : kTargets) {
    if (first == "--list") std::puts(target.name);
    if (first == std::string("--target=") + target.name) chosen = &target;
  }
  if (chosen) return 0;
  if (first == "--list") std::exit(EXIT_SUCCESS);
  std::fputs("Usage: fuzzer --list | fuzzer --target=NAME [libFuzzer's arguments]\n", stderr);
  std::exit(EXIT_FAILURE);
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  chosen->run({data, size});
  return 0;
}

}  // namespace vtdb::fuzz
