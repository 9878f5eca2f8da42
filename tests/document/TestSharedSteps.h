#pragma once
// For the shared documents' tests: one user's edits as steps of that window's journal, and the steps
// that another window's journal began, received or its own, as that window's view was told of them.

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ViewOperationCodes.h"
#include "schedule/seams/SchedMessageWindow.h"
#include "tests/document/TestDocEdits.h"
#include "tests/document/TestDocWindows.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// The edit as a step of the window's journal; false when the step did not open.
inline bool EditAsStep(TestDocWindow& window, CVantorDoc* document, const wchar_t* title,
                       const std::function<void(CObjSchool&)>& edit)
{
    bool ended = false;
    window.Run([&] {
        CSchedUndo& journal = document->GetUndo();
        if (!journal.BeginStep(nullptr, title, 0xFABFFF, RECT{}))
            return;
        edit(*document->GetSchool());
        ended = journal.EndStep();
    });
    return ended;
}

inline CObj& AddStepTeacher(CObjSchool& school, const wchar_t* id, const wchar_t* name)
{
    CObj* teacher = CObj::CreateObj(kKindTeacher).release();
    teacher->m_strId = id;
    teacher->m_strName = name;
    school.GetObjs(kKindTeacher)->Add(teacher, false, nullptr, true);
    return *teacher;
}

// Read on the window's thread.
inline std::string SnapshotOnThread(TestDocWindow& window, CVantorDoc* document)
{
    std::string snapshot;
    window.Run([&] { snapshot = DocumentSnapshot(*document); });
    return snapshot;
}

// Whether a step of the window's journal opens now, its waits shown at the button; one that opens is
// ended at once.
inline bool BeginsStepAt(TestDocWindow& window, CVantorDoc* document, const RECT& button)
{
    bool began = false;
    window.Run([&] {
        CSchedUndo& journal = document->GetUndo();
        began = journal.BeginStep(nullptr, L"Edit", 0xFABFFF, button);
        if (began)
            journal.EndStep();
    });
    return began;
}

// The window's thread starts or ends the automatic mode, its waits shown at the button.
inline bool SetsAutomaticOwnerAt(TestDocWindow& window, CVantorDoc* document, bool start, const RECT& button)
{
    bool set = false;
    window.Run([&] { set = document->SetAutomaticOwner(start, button); });
    return set;
}

// The wait message's text as the markup holds it, between its image and its answers.
inline CString WaitMessageText(const CSchedMessageParams& params)
{
    const int start = params.m_text.Find(L"]}+{}+{");
    const int end = params.m_text.Find(L"}@{}");
    return start < 0 || end < 0 ? CString() : params.m_text.Mid(start + 7, end - start - 7);
}

// The steps the window's journal began from now on, in order.
class BegunSteps {
public:
    struct Step {
        CString title;
        bool received = false;
    };

    // The document is read as its view is told, on the window's thread.
    BegunSteps(TestDocWindow& window, CVantorDoc* const& document)
    {
        window.WhenViewTold([this, &document](int code) {
            if (code != kOpUndoStepBegun)
                return;
            const CSchedUndoDepth* step = document->GetUndo().GetOpenStepRecord();
            std::lock_guard lock(m_lock);
            m_steps.push_back({step->m_title, step->m_received});
        });
    }
    BegunSteps(const BegunSteps&) = delete;
    BegunSteps& operator=(const BegunSteps&) = delete;

    std::vector<Step> Get() const
    {
        std::lock_guard lock(m_lock);
        return m_steps;
    }

private:
    mutable std::mutex m_lock;
    std::vector<Step> m_steps;
};

}  // namespace test
