#pragma once
// The framework's answer to an index or position outside a string or collection: a program error that
// ends in the crash report unless a caller catches it, never a read or write outside the storage.

[[noreturn]] void AfxThrowInvalidArgException();
