#include "support/screenshot.h"

#include <objidl.h>
// GDI+ needs the COM declarations first.
#include <gdiplus.h>

#include "platform/bitmap.h"
#include "support/installation.h"

namespace vtdb::test {

void SaveScreenshot(HWND window, const std::wstring& name) {
  if (GetEnvironmentVariableW(L"VTDB_SCREENSHOTS", nullptr, 0) == 0) return;
  // No test run gets here. Wine shows what was drawn only when the thread waits for messages.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, 0);

  RECT area;
  GetWindowRect(window, &area);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP pixels = CreateCompatibleBitmap(screen, width, height);
  SelectObject(memory, pixels);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  constexpr CLSID kPngEncoder{
      0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  const std::wstring folder = BinFolder() + L"..\\screenshots\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  const GdiplusSession gdiplus;
  Gdiplus::Bitmap(pixels, nullptr).Save((folder + name + L".png").c_str(), &kPngEncoder, nullptr);
  DeleteObject(pixels);
}

}  // namespace vtdb::test
