#pragma once

// What a host does with a Gdiplus::Bitmap, compiled for Microsoft's ABI in microsoft_caller.cpp.

extern "C" {

void* MicrosoftNativeImage(void* bitmap);
void* MicrosoftClone(void* bitmap);
void MicrosoftDelete(void* bitmap);
}
