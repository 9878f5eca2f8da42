#include "tests/platform/ui/controls/ListHost.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/InputScript.h"

ListHost::ListHost(RECT rect)
    : m_script([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
          switch (message) {
          case WM_COMMAND:
              m_heard.push_back(Heard{message, HIWORD(static_cast<DWORD_PTR>(wParam))});
              return 0;
          case WM_MEASUREITEM: {
              auto* const item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
              if (m_height)
                  item->itemHeight = static_cast<UINT>(m_height(*item));
              m_measured.push_back(*item);
              m_heard.push_back(Heard{message});
              return TRUE;
          }
          case WM_DRAWITEM:
              m_drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
              m_heard.push_back(Heard{message});
              return TRUE;
          case WM_CTLCOLORLISTBOX:
          case WM_CTLCOLOREDIT:
              m_heard.push_back(Heard{message});
              return std::nullopt;
          default: return std::nullopt;
          }
      })
{
    m_window = m_script.Create(nullptr, WS_VISIBLE, rect);
    SetActiveWindow(m_window);
    PumpUntilIdle();
}

ListHost::~ListHost()
{
    DestroyWindow(m_window);
    PumpUntilIdle();
}

HWND ListHost::Add(LPCWSTR className, DWORD style, RECT rect, UINT_PTR id)
{
    const HWND control = CreateWindowEx(0, className, L"", WS_CHILD | style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, m_window, reinterpret_cast<HMENU>(id), nullptr, nullptr);
    PumpUntilIdle();
    return control;
}

std::vector<int> ListHost::Codes() const
{
    std::vector<int> codes;
    for (const Heard& heard : m_heard) {
        if (heard.message == WM_COMMAND)
            codes.push_back(heard.code);
    }
    return codes;
}

void ListHost::Clear()
{
    m_measured.clear();
    m_drawn.clear();
    m_heard.clear();
}
