#include "platform/win/Resources.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NoCaseLess.h"

#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

namespace {

struct ResourceOrder {
    bool operator()(const ProgramResource& left, const ProgramResource& right) const
    {
        const NoCaseLess less;
        if (less(left.type, right.type))
            return true;
        if (less(right.type, left.type))
            return false;
        return less(left.name, right.name);
    }
};

struct ResourceTable {
    std::shared_mutex mutex;
    std::set<ProgramResource, ResourceOrder> resources;
};

// A function-local table, so that registrations from static initialisers never run before it exists.
ResourceTable& ProgramTable()
{
    static ResourceTable table;
    return table;
}

bool IsIntegerId(LPCTSTR text)
{
    return reinterpret_cast<ULONG_PTR>(text) >> 16 == 0;
}

// The text under which a type or name is registered: integer ids are registered as "#" and the number.
std::wstring KeyText(LPCTSTR text)
{
    if (IsIntegerId(text))
        return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(text));
    return text;
}

}  // namespace

bool RegisterProgramResources(std::span<const ProgramResource> resources)
{
    ResourceTable& table = ProgramTable();
    const std::unique_lock lock(table.mutex);
    bool allAdded = true;
    for (const ProgramResource& resource : resources) {
        const bool valid = !IsIntegerId(resource.type) && !IsIntegerId(resource.name);
        if (!valid || !table.resources.insert(resource).second)
            allAdded = false;
    }
    return allAdded;
}

HRSRC FindResource(HMODULE, LPCTSTR name, LPCTSTR type)
{
    if (name == nullptr || type == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::wstring typeText = KeyText(type);
    const std::wstring nameText = KeyText(name);
    ResourceTable& table = ProgramTable();
    const std::shared_lock lock(table.mutex);
    const auto first = table.resources.lower_bound({typeText.c_str(), L""});
    if (first == table.resources.end() || NoCaseLess()(typeText, first->type)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const auto found = table.resources.find({typeText.c_str(), nameText.c_str()});
    if (found == table.resources.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return &*found;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return const_cast<BYTE*>(resource->data);
}

LPVOID LockResource(HGLOBAL loaded)
{
    return loaded;
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return resource->size;
}

std::optional<std::span<const BYTE>> ResourceBytes(LPCTSTR name, LPCTSTR type)
{
    const HRSRC resource = FindResource(nullptr, name, type);
    if (!resource)
        return std::nullopt;
    return std::span(
        static_cast<const BYTE*>(LockResource(LoadResource(nullptr, resource))), SizeofResource(nullptr, resource));
}

BOOL EnumResourceNames(HMODULE module, LPCTSTR type, ENUMRESNAMEPROC callback, LONG_PTR param)
{
    if (type == nullptr || callback == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::wstring typeText = KeyText(type);
    std::vector<std::wstring> names;
    {
        ResourceTable& table = ProgramTable();
        const std::shared_lock lock(table.mutex);
        for (auto it = table.resources.lower_bound({typeText.c_str(), L""});
             it != table.resources.end() && !NoCaseLess()(typeText, it->type); ++it)
            names.emplace_back(it->name);
    }
    // The callbacks run on copies outside the lock: they may change the name they get, or register more.
    if (names.empty()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    for (std::wstring& name : names) {
        if (!callback(module, type, name.data(), param)) {
            SetLastError(ERROR_RESOURCE_ENUM_USER_STOP);
            return FALSE;
        }
    }
    return TRUE;
}
