#pragma once
// For the tests of the server administration dialogs: a settings document as a server sends it, the
// holder that edits it in place, and the balloon's buttons pressed.

#include "controls/CtrlButton.h"
#include "controls/CtrlTip.h"
#include "controls/drop/CtrlDropDown.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/ui/messages/SendMessage.h"
#include "sharing/client/VantorRemoteServerSettings.h"
#include "tests/views/dialogs/TestDialogs.h"

#include <vector>

namespace test {

class ServerDialogsTest : public DialogsTest {
protected:
    // The permissions' drop page needs the popup's class, which the program registers as it starts.
    ServerDialogsTest() { RegisterDropDownClass(); }

    void Receive(LPCTSTR xml) { ASSERT_TRUE(m_document.CreateEmpty().parse_string(xml)); }
    // The element children of the settings' child of that name.
    std::vector<CDataXml::xml_node> Records(LPCTSTR parent)
    {
        std::vector<CDataXml::xml_node> records;
        const CDataXml::xml_node list(m_settings.GetSettingsNode().find_child_record(parent));
        for (unsigned i = 0; i < list.child_count(); ++i)
            records.push_back(list.child_at(i));
        return records;
    }
    static CString Attribute(CDataXml::xml_node node, LPCTSTR name)
    {
        const LPCTSTR value = node.find_attribute(name).value_or_null();
        return value != nullptr ? CString(value) : CString();
    }
    // The button of the current balloon with the command, pressed.
    static bool PressTipButton(UINT command)
    {
        const CCtrlTip* const tip = CurrentTip();
        if (tip == nullptr)
            return false;
        for (const CCtrlTip::Button& button : tip->Buttons()) {
            if (button.window->GetDlgCtrlID() == static_cast<int>(command)) {
                ::SendMessage(tip->m_hWnd, WM_COMMAND, command, reinterpret_cast<LPARAM>(button.window->m_hWnd));
                return true;
            }
        }
        return false;
    }

    CDataMemoryXml m_document;
    CVantorRemoteServerSettings m_settings{m_document};
};

}  // namespace test
