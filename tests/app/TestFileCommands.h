#pragma once
// For the tests of the main frame's file commands: a frame that keeps the file notices it is asked to
// show, the file-name dialog answering as scripted, and the program's message boxes recorded.

#include "app/VantorFilePassword.h"
#include "app/VantorMainFrame.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/UtilMessageDlg.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "tests/app/TestDocumentWindow.h"

#include <deque>
#include <vector>

namespace test {

struct ShownFileNotice {
    CString title;
    CString markup;
    RECT anchor{};
    int placement = 0;
};

// Keeps the notices it is asked to show instead of showing them.
class NoticeRecordingFrame : public CVantorMainFrame {
public:
    using CVantorMainFrame::CVantorMainFrame;

    void ShowFileNotice(const CString& title, const CString& markup, const RECT& anchor, int placement) override
    {
        notices.push_back({title, markup, anchor, placement});
    }

    std::vector<ShownFileNotice> notices;
};

// The file-name dialog answers the names in turn, a missing one cancelling; it keeps what it was asked.
class ScriptedFileNames final : public CVantorPasswordDialogs {
public:
    ScriptedFileNames() { SetPasswordDialogs(this); }
    ~ScriptedFileNames() { SetPasswordDialogs(nullptr); }
    ScriptedFileNames(const ScriptedFileNames&) = delete;
    ScriptedFileNames& operator=(const ScriptedFileNames&) = delete;

    bool AskPassword(const PasswordQuestion&, CString&) override { return false; }
    bool AskFileName(const FileNameQuestion& question, CString& name, CString&) override
    {
        questions.push_back(question);
        if (answers.empty())
            return false;
        name = answers.front();
        answers.pop_front();
        return true;
    }

    std::deque<CString> answers;
    std::vector<FileNameQuestion> questions;
};

// The program's message boxes recorded, each answered with the answer given, while it lives.
class RecordedMessageBoxes {
public:
    explicit RecordedMessageBoxes(int answer = IDOK)
    {
        s_answer = answer;
        Shown().clear();
        SetDataMessageBox(&Record);
    }
    ~RecordedMessageBoxes() { SetDataMessageBox(nullptr); }
    RecordedMessageBoxes(const RecordedMessageBoxes&) = delete;
    RecordedMessageBoxes& operator=(const RecordedMessageBoxes&) = delete;

    void SetAnswer(int answer) { s_answer = answer; }
    static std::vector<RecordedBox>& Shown()
    {
        static std::vector<RecordedBox> boxes;
        return boxes;
    }

private:
    static int Record(const CString& text, const CDataStringID& caption, UINT style)
    {
        Shown().push_back({text, caption.GetText(), style});
        return s_answer;
    }
    static inline int s_answer = IDOK;
};

}  // namespace test
