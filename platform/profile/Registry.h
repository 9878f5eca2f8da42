#pragma once
// The registry root HKEY_CLASSES_ROOT, as far as the program reads and writes it: keys of text values
// (REG_SZ), the default value named by a null or empty name. It is answered from two places:
// - The file associations are the desktop's (DesktopAssociations.h): ".htm" and ".html" and the keys
//   under a desktop entry's name. They are read only.
// - Every other key is the program's own, in a per-user store in the user data folder
//   (ClassesRootStore.h), which every process of the user shares.
// Key names compare without case and are separated by backslashes. A value's size counts bytes of
// wchar_t text, its terminator included, so buffers are sized with sizeof.

#include "platform/win/BaseTypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(ULONG_PTR{0x80000000});

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Every call answers ERROR_SUCCESS or the error: ERROR_FILE_NOT_FOUND for a key or value that is not
// there, ERROR_ACCESS_DENIED for a key opened without the right asked for or a desktop key written,
// ERROR_INVALID_HANDLE for a key that is not open, ERROR_INVALID_PARAMETER for bad arguments,
// ERROR_INVALID_DATA when the store's file is damaged or past its limits (which leaves it as it was).

// Opens a key under HKEY_CLASSES_ROOT or under an open key; a null or empty sub-key opens the key
// again.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Opens the key, creating it with its parents in the store when missing; disposition may be null.
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
    REGSAM access, const void* security, PHKEY result, LPDWORD disposition);
// type and data may be null. With data, size tells its room: a value that does not fit gives
// ERROR_MORE_DATA; size always gets the value's size.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// Stores REG_SZ text of size bytes, up to its first null; other types give ERROR_INVALID_PARAMETER.
LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name);
LSTATUS RegCloseKey(HKEY key);
