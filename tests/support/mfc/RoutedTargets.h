#pragma once
// Command targets for the tests of the routing: each class takes the commands, and answers the
// update requests, from 101 up to its own last id, and notes them in the document log as
// "<who> <id>" and "<who> update <id>"; so each id shows the first target of the routing that
// takes it.

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/mfc/TestDocument.h"

#include <string>

#define ROUTED_CLASS(name, base, who, lastId)                                                 \
    class name : public base {                                                                \
        DECLARE_DYNCREATE(name)                                                               \
                                                                                              \
    protected:                                                                                \
        void OnRouted(UINT id) { DocumentLog().push_back(who " " + std::to_string(id)); }     \
        void OnUpdateRouted(CCmdUI* update)                                                   \
        {                                                                                     \
            DocumentLog().push_back(who " update " + std::to_string(update->m_nID));          \
        }                                                                                     \
                                                                                              \
        DECLARE_MESSAGE_MAP()                                                                 \
    };                                                                                        \
    IMPLEMENT_DYNCREATE(name, base)                                                           \
    BEGIN_MESSAGE_MAP(name, base)                                                             \
        ON_COMMAND_RANGE(101, lastId, &name::OnRouted)                                        \
        ON_UPDATE_COMMAND_UI_RANGE(101, lastId, &name::OnUpdateRouted)                        \
    END_MESSAGE_MAP()

// The application "App", last of every routing: it takes 101 to 105.
class CRoutedApp : public CWinApp {
public:
    CRoutedApp();

protected:
    void OnRouted(UINT id);
    void OnUpdateRouted(CCmdUI* update);

    DECLARE_MESSAGE_MAP()
};
