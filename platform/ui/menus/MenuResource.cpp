#include "platform/ui/menus/MenuResource.h"

#include <string>

namespace {

const wchar_t* MenuText(const ResourceElement& element)
{
    const std::wstring* text = element.Attribute(L"text");
    return text ? text->c_str() : L"";
}

// Appends the element's children to the menu; false at the first that is malformed.
bool FillMenu(HMENU menu, const ResourceElement& element)
{
    for (const ResourceElement& child : element.children) {
        if (child.name == L"separator") {
            if (!child.attributes.empty() || !child.children.empty() || !AppendMenuW(menu, MF_SEPARATOR, 0, nullptr))
                return false;
        } else if (child.name == L"item") {
            const auto id = child.CommandIdAttribute(L"id");
            if (!id || !child.children.empty() || !AppendMenuW(menu, MF_STRING, *id, MenuText(child)))
                return false;
        } else if (child.name == L"popup") {
            const HMENU popup = CreatePopupMenu();
            if (!FillMenu(popup, child) || !AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), MenuText(child))) {
                DestroyMenu(popup);
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

HMENU MenuOfElement(const ResourceElement& element)
{
    if (element.name != L"menu" || !element.CommandIdAttribute(L"id"))
        return nullptr;
    const HMENU menu = CreateMenu();
    if (!FillMenu(menu, element)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

HMENU LoadMenuW(HINSTANCE, LPCWSTR name)
{
    const auto root = LoadResourceElements(name, RT_MENU);
    return root ? MenuOfElement(*root) : nullptr;
}
