#pragma once
// For the shell's tests: the application with its services and the English texts, and main frames
// built on the test's thread as its application thread builds them, destroyed with the test.

#include "app/VantorApp.h"
#include "app/VantorMainFrame.h"
#include "app/VantorProgramServices.h"
#include "controls/drop/CtrlDropDown.h"
#include "tests/app/TestRegisteredThread.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {

class MainFrameTest : public testing::Test {
protected:
    // As start-up registers it for the drop fields.
    MainFrameTest() { RegisterDropDownClass(); }
    ~MainFrameTest() override { DestroyFrames(); }

    // Before the threads the frames belong to go.
    void DestroyFrames()
    {
        for (CVantorMainFrame* frame : m_frames)
            frame->DestroyWindow();
        m_frames.clear();
    }

    // Of a test's own frame class too.
    template <class Frame = CVantorMainFrame>
    Frame& BuildFrame(CVantorUIThread& thread)
    {
        auto* frame = new Frame(thread);
        EXPECT_TRUE(frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW));
        m_frames.push_back(frame);
        return *frame;
    }
    CVantorMainFrame& BuildFrame() { return BuildFrame(m_owner.m_thread); }

    FileTestFolder m_folder;
    CVantorApp m_app;
    // As start-up makes them: the vocabulary finds its phrases' icons through the services.
    CVantorProgramServices m_services;
    EnglishVocabulary m_vocabulary{m_app};
    RegisteredThread m_owner;
    std::vector<CVantorMainFrame*> m_frames;
};

}  // namespace test
