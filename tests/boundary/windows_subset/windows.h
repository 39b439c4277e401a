/* The few parts of the Windows headers that c_host.c and the guide's blocks of C use, for the build
 * for Microsoft's ABI, which has no Windows headers of its own. */
#pragma once

#include <stddef.h>

typedef struct HWND__* HWND;
typedef struct HINSTANCE__* HMODULE;
typedef int(__stdcall* FARPROC)(void);

__declspec(dllimport) HMODULE __stdcall GetModuleHandleW(const wchar_t* name);
__declspec(dllimport) FARPROC __stdcall GetProcAddress(HMODULE module, const char* name);
