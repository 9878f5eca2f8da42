/*
 * Turns a table of dialog templates, written as XML text, into program resources that dialogs can
 * then be created from by number. The public function may be called before each test; the work
 * behind it is done once per process, and the strings it hands over live as long as the process.
 */
#include "tests/controls/TestDialogTemplates.h"

#include "controls/BaseDialog.h"
#include "platform/win/Resources.h"

#include <cstring>
#include <vector>

namespace {

// 0x00020000 is WS_MINIMIZEBOX, 0x0800 ES_READONLY.
constexpr const char* kTemplates[][2] = {
    {"#62001", R"(<dialog id="62001" cx="200" cy="120" font="Tahoma" size="8" class="MEROVA_DIALOG"
        caption="Template caption" style="WS_POPUP | WS_CAPTION | WS_SYSMENU | 0x00020000 | DS_SETFONT">
      <control id="3908" class="Button" x="5" y="5" cx="50" cy="14" style="WS_VISIBLE | WS_TABSTOP" text="x"/>
      <control id="62010" class="Static" x="5" y="25" cx="60" cy="10" style="WS_VISIBLE" text="Keep me"/>
      <control id="62011" class="Edit" x="70" y="40" cx="60" cy="12" style="WS_VISIBLE | 0x0800" text="Read only"/>
      <control id="62012" class="Static" x="5" y="40" cx="60" cy="12" style="WS_VISIBLE" text="Label"/>
    </dialog>)"},
    {"#62002", R"(<dialog id="62002" cx="100" cy="50" font="Tahoma" size="8" class="MEROVA_DIALOG"
        caption="Tool" style="WS_POPUP | WS_CAPTION | DS_SETFONT" exstyle="WS_EX_TOOLWINDOW">
    </dialog>)"},
    {"#62003", R"(<dialog id="62003" cx="100" cy="60" font="Tahoma" size="8" style="WS_CHILD | DS_SETFONT">
      <control id="3908" class="Button" x="5" y="5" cx="50" cy="14" style="WS_VISIBLE | WS_TABSTOP" text="x"/>
      <control id="62010" class="Static" x="5" y="25" cx="60" cy="10" style="WS_VISIBLE" text="Keep me"/>
    </dialog>)"},
    {"#62004", R"(<dialog id="62004" cx="120" cy="20" font="Tahoma" size="8" style="WS_CHILD | DS_SETFONT">
      <control id="3908" class="Button" x="5" y="3" cx="50" cy="14" style="WS_VISIBLE | WS_TABSTOP" text="x"/>
    </dialog>)"},
    {"#62005", R"(<dialog id="62005" cx="300" cy="150" font="Tahoma" size="8" style="WS_CHILD | DS_SETFONT">
    </dialog>)"},
};

bool RegisterTemplates()
{
    // Two of the templates name a window class of their own, which has to exist before a dialog is
    // created from them.
    RegisterBaseDialogClass();
    static std::vector<std::wstring> names;
    std::vector<ProgramResource> resources;
    // Room for all the names is made first, since a growing vector would move its strings and the
    // pointers already taken with c_str() would dangle. The vector is static so that the names
    // also outlast this call.
    names.reserve(std::size(kTemplates));
    for (const auto& [name, text] : kTemplates) {
        // Widens the name character by character, which suits these names because they are plain
        // ASCII.
        names.emplace_back(name, name + std::strlen(name));
        resources.push_back(ProgramResource{L"#5", names.back().c_str(), reinterpret_cast<const BYTE*>(text),
            static_cast<DWORD>(std::strlen(text))});
    }
    return RegisterProgramResources(resources);
}

}  // namespace

void RegisterBaseWindowTemplates()
{
    // The initialiser of a local static runs once, even when several threads arrive together;
    // later calls find it done.
    static const bool registered = RegisterTemplates();
    (void)registered;
}
