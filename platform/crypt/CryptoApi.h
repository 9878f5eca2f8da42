#pragma once
// The part of CryptoAPI that the pass-phrase cipher calls: the strong provider's MD5 hash, an RC2 key
// derived from it, and encipherment in ECB mode with the provider's padding of the final block
// (PKCS #5: 1 to 8 bytes, each holding their count). Handles live in the process's handle table, so a
// destroyed handle, or one of another kind, is refused with ERROR_INVALID_HANDLE. Failures set the last
// error to a Win32 code or one of the provider's NTE codes below.

#include "platform/win/BaseTypes.h"

using HCRYPTPROV = ULONG_PTR;
using HCRYPTHASH = ULONG_PTR;
using HCRYPTKEY = ULONG_PTR;
using ALG_ID = UINT;

inline constexpr ALG_ID CALG_MD5 = 0x8003;
inline constexpr ALG_ID CALG_RC2 = 0x6602;

inline constexpr LPCWSTR MS_STRONG_PROV = L"Microsoft Strong Cryptographic Provider";
inline constexpr DWORD PROV_RSA_FULL = 1;
// No key container and no persistent keys: the only way a context is acquired here.
inline constexpr DWORD CRYPT_VERIFYCONTEXT = 0xF0000000;

// CryptDeriveKey's flags: the key length in bits in the upper 16 bits, options in the lower ones.
inline constexpr DWORD CRYPT_EXPORTABLE = 0x00000001;

inline constexpr DWORD KP_MODE = 4;
inline constexpr DWORD CRYPT_MODE_ECB = 2;

// RC2's effective key length (RFC 2268's T1) for a derived 128-bit key: the strong provider's default,
// as far as it can be told without that provider. Data enciphered under another value does not decipher.
inline constexpr UINT kRc2EffectiveKeyBits = 128;

inline constexpr DWORD NTE_BAD_HASH = 0x80090002;
inline constexpr DWORD NTE_BAD_KEY = 0x80090003;
inline constexpr DWORD NTE_BAD_LEN = 0x80090004;
inline constexpr DWORD NTE_BAD_DATA = 0x80090005;  // also a final block whose padding is wrong
inline constexpr DWORD NTE_BAD_ALGID = 0x80090008;
inline constexpr DWORD NTE_BAD_FLAGS = 0x80090009;
inline constexpr DWORD NTE_BAD_TYPE = 0x8009000A;
inline constexpr DWORD NTE_BAD_HASH_STATE = 0x8009000C;
inline constexpr DWORD NTE_KEYSET_NOT_DEF = 0x80090019;  // no provider of that name
inline constexpr DWORD NTE_PROV_TYPE_NO_MATCH = 0x8009001B;
inline constexpr DWORD NTE_PROVIDER_DLL_FAIL = 0x8009001D;  // OpenSSL lacks a provider or an algorithm
inline constexpr DWORD NTE_FAIL = 0x80090020;

// The container must be null and the flags CRYPT_VERIFYCONTEXT.
BOOL CryptAcquireContextW(HCRYPTPROV* provider, LPCWSTR container, LPCWSTR providerName, DWORD providerType,
    DWORD flags);
BOOL CryptReleaseContext(HCRYPTPROV provider, DWORD flags);

// MD5 only, without a key.
BOOL CryptCreateHash(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTKEY key, DWORD flags, HCRYPTHASH* hash);
// Refused with NTE_BAD_HASH_STATE once a key was derived from the hash.
BOOL CryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length, DWORD flags);
BOOL CryptDestroyHash(HCRYPTHASH hash);

// An RC2 key of 128 bits, without salt, from an MD5 hash, whose value it ends. The key starts in the
// provider's default mode, CBC, which is not done here: CryptSetKeyParam must set ECB before it is used.
BOOL CryptDeriveKey(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTHASH baseData, DWORD flags, HCRYPTKEY* key);
// KP_MODE with a DWORD mode; modes other than ECB are refused with ERROR_CALL_NOT_IMPLEMENTED. Set before
// the key is shared: enciphering under one key is safe from several threads at once.
BOOL CryptSetKeyParam(HCRYPTKEY key, DWORD parameter, const BYTE* data, DWORD flags);
BOOL CryptDestroyKey(HCRYPTKEY key);

// Enciphers *length bytes in place and sets *length to the enciphered length. Without the final flag the
// length must be a whole number of 8-byte blocks; with it the last block is padded, so n bytes become
// 8 * (n / 8 + 1). Null data only asks for that length; a buffer shorter than it gets ERROR_MORE_DATA,
// with the length asked for in *length. No hash may be given.
BOOL CryptEncrypt(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data, DWORD* length,
    DWORD bufferLength);
// Deciphers *length bytes (whole blocks) in place; with the final flag the padding is checked and taken
// off. Wrong padding gives NTE_BAD_DATA and leaves the data and *length as they were.
BOOL CryptDecrypt(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data, DWORD* length);
