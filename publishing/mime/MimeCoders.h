#pragma once
// The coders by name: a transfer coder for each Content-Transfer-Encoding and a field coder for each
// header field, names compared without regard to ASCII case. The registries hold the standard coders
// from their first use on.

#include "publishing/mime/FieldCode.h"
#include "publishing/mime/UtilMimeCodeBase.h"

#include <memory>

using TransferCoderCreator = std::unique_ptr<CUtilMimeCodeBase> (*)();
using FieldCoderCreator = std::unique_ptr<CFieldCodeBase> (*)();

// A null or empty name is "7bit"; a name not registered, such as 7bit or 8bit, gives the base coder,
// which copies.
std::unique_ptr<CUtilMimeCodeBase> CreateTransferCoder(const char* name);
// The field's registered coder, else the base field coder.
std::unique_ptr<CFieldCodeBase> CreateFieldCoder(const char* fieldName);

// Replaces the entry of the name, or with a null creator removes it.
void RegisterTransferCoder(const char* name, TransferCoderCreator creator);
void RegisterFieldCoder(const char* fieldName, FieldCoderCreator creator);
// Puts the standard coders back.
void RegisterMimeCoders();
