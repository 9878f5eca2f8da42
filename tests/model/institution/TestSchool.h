#pragma once
// The institution root as the calling thread's institution (TestSchoolThread.h), for the root's own
// tests, and beside it an application thread and tree controls that write down what they are
// asked. Views and the undo journal come from the object tests' helpers.

#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTreeNode.h"
#include "model/ObjProperty.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjAppThread.h"
#include "model/seams/ObjTreeControls.h"
#include "platform/mfc/WinApp.h"
#include "tests/model/institution/TestSchoolThread.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "vocabulary/LangGraphics.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace test {

// Writes down the orientations it is given and counts the notices to the main frame.
class TestAppThread final : public CObjAppThread {
public:
    TestAppThread()
    {
        s_current = this;
        SetAppThreadLookup([]() -> CObjAppThread* { return s_current; });
    }
    ~TestAppThread()
    {
        SetAppThreadLookup(nullptr);
        s_current = nullptr;
    }
    TestAppThread(const TestAppThread&) = delete;
    TestAppThread& operator=(const TestAppThread&) = delete;

    void SetThreadOrientation(int orientation) override { m_orientation = orientation; }
    void SendInstitutionChanged() override { ++m_institutionChanges; }

    int m_orientation = -1;
    int m_institutionChanges = 0;

private:
    static inline TestAppThread* s_current = nullptr;
};

// Tree controls that are the models' controls themselves, and keep the entries they are told to check
// as their first cells' texts with the value after a colon ("Yes:1") and the models they are told to
// show; a drop-down is known by its model.
class TestTreeControls final : public CObjTreeControls {
public:
    TestTreeControls() { SetTreeControls(this); }
    ~TestTreeControls() { SetTreeControls(nullptr); }
    TestTreeControls(const TestTreeControls&) = delete;
    TestTreeControls& operator=(const TestTreeControls&) = delete;

    CCtrlTree* GetCtrlWnd(CDataTreeControl& control) override { return reinterpret_cast<CCtrlTree*>(&control); }
    void SetChoices(CCtrlTree&, const CCtrlTreeChoices& choices) override { m_checked = Texts(choices); }
    void CheckEntry(CCtrlTree&, CDataTreeNode& item) override
    {
        m_checked = {static_cast<LPCTSTR>(item.GetItem().GetText())};
    }
    void AttachTree(CCtrlDrop&, CDataTree& model, const CCtrlTreeChoices& choices) override
    {
        m_dropModel = &model;
        m_checked = Texts(choices);
    }

    void SetDataTree(CCtrlTree&, CDataTree* model) override { m_shownModels.push_back(model); }
    CDataTree* GetDataTree(CCtrlTree&) override { return m_shownModels.empty() ? nullptr : m_shownModels.back(); }
    void RefreshDropField(CCtrlTree&) override { ++m_dropFieldRefreshes; }
    void SetChoiceHidden(CCtrlTree&, int choice, bool hidden) override { m_hiddenChoices[choice] = hidden; }

    std::vector<std::wstring> m_checked;
    CDataTree* m_dropModel = nullptr;
    std::vector<CDataTree*> m_shownModels;  // null for a control's own tree
    int m_dropFieldRefreshes = 0;
    std::map<int, bool> m_hiddenChoices;

private:
    static std::vector<std::wstring> Texts(const CCtrlTreeChoices& choices)
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < choices.GetCount(); ++i) {
            const CCtrlTreeChoice& choice = choices.GetAt(i);
            texts.push_back(std::wstring(static_cast<LPCTSTR>(choice.item->GetItem().GetText())) + L":"
                            + std::to_wstring(choice.value));
        }
        return texts;
    }
};

// The graphics layer with one icon strip, known by its source text.
class TestIconStrip final : public CLangGraphics {
public:
    explicit TestIconStrip(const wchar_t* source) : m_source(source) { SetLangGraphics(this); }
    ~TestIconStrip() override { SetLangGraphics(nullptr); }
    TestIconStrip(const TestIconStrip&) = delete;
    TestIconStrip& operator=(const TestIconStrip&) = delete;

    // The strip stands for itself by the address of its source text; nothing looks inside it.
    CGrfxImageList* GetImageListBySource(const CString& source) override
    {
        return source == m_source ? reinterpret_cast<CGrfxImageList*>(&m_source) : nullptr;
    }
    CString GetImageListSource(const CGrfxImageList&) const override { return m_source; }
    bool IsFontUsable(const CString&) override { return false; }
    void ClearFontCache() override {}

private:
    CString m_source;
};

class SchoolTest : public testing::Test, public SchoolThread {
protected:
    // The vocabulary's text of the phrase, as every editor sets it.
    void SetPhrase(UINT phraseId, const wchar_t* text)
    {
        school.m_vocabulary.SetPropertyValue(
            CObjProperty(CLangVocabulary::PropertyOfPhrase(phraseId), CObjPropertyValue(text)));
    }
};

// The built-in English vocabulary as the UI language, loaded as start-up loads it. It stays loaded for
// the tests that follow in the binary, which never read the UI language's own texts.
class EnglishSchoolTest : public SchoolTest {
protected:
    EnglishSchoolTest() { school.m_type = g_programLanguage.GetOrientations().GetSchool(); }

private:
    FileTestFolder m_folder;
    CWinApp m_app{L"SchoolLanguageTest"};
    EnglishVocabulary m_english{m_app};
};

}  // namespace test
