#pragma once
// For the sharing tests: a document window's thread connected through a session of its own to the test
// sharing server over TCP, as the thread's sharing client, showing a document of its own opened from the
// server's file.

#include "document/VantorDoc.h"
#include "foundation/container/DataContainerFile.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/sharing/TestSharingServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

// The document opened under the name; null when the log-in failed.
inline CVantorDoc* ConnectSessionWindow(TestDocWindow& window, std::unique_ptr<CVantorRemoteClientThread>& session,
                                        const TestSharingServer& server, const CString& user, const CString& password,
                                        CDataContainerFile& file, const CString& name)
{
    CVantorDoc* document = nullptr;
    window.Run([&] {
        session = std::make_unique<CVantorRemoteClientThread>(window.thread.m_mainWnd);
        const CVantorServerLogin login{L"127.0.0.1", server.GetPort(), user, password};
        if (!session->Connect(login, CString(), L"Connecting", nullptr, true))
            return;
        window.thread.m_connected = true;
        window.thread.m_userName = user;
        window.thread.m_sharingClient = session.get();
        CDataContainerFile sent;
        file.CopyTo(sent);
        document = GetOrCreateDocument(TimetableDesc(name, L""), &sent);
        document->InitializeContents();
    });
    EXPECT_NE(document, nullptr) << "the window connected";
    return document;
}

inline void DisconnectSessionWindow(TestDocWindow& window, std::unique_ptr<CVantorRemoteClientThread>& session)
{
    window.Run([&] {
        window.thread.m_sharingClient = nullptr;
        window.thread.m_connected = false;
        if (session)
            session->Disconnect();
    });
    session.reset();
}

}  // namespace test
