// Compiled by clang for Microsoft's ABI, without any header of the platform.

#include "microsoft_caller.h"

// The shape of a GDI+ image as such a host sees it.
class Image {
 public:
  virtual ~Image();
  virtual Image* Clone();

  void* native_image;
  int last_result;
  int load_status;
};

void* MicrosoftNativeImage(void* bitmap) { return static_cast<Image*>(bitmap)->native_image; }

void* MicrosoftClone(void* bitmap) { return static_cast<Image*>(bitmap)->Clone(); }

void MicrosoftDelete(void* bitmap) { delete static_cast<Image*>(bitmap); }
