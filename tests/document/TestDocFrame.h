#pragma once
// For the document tests: the main frame of a test application thread. Its file-name dialog picks the
// path the test gives (none: cancelled); it keeps the notices of saved copies it was told.

#include "document/VantorAppThread.h"
#include "document/VantorFileDesc.h"

#include <vector>

namespace test {

class TestDocFrame final : public CVantorThreadFrame {
public:
    struct CopyNotice {
        CString requested;  // empty: saved under the name asked for
        CString stored;
        RECT at{};
    };

    bool AskFileName(CVantorFileDesc& desc, const CString& folder) override
    {
        askedIn.push_back(folder);
        if (chosenPath.IsEmpty())
            return false;
        desc.m_strPath = chosenPath;
        return true;
    }
    void ShowCopyNameChanged(const CString& requested, const CString& given, const RECT& at) override
    {
        notices.push_back({requested, given, at});
    }
    void ShowCopySaved(const CString& path, const RECT& at) override { notices.push_back({CString(), path, at}); }

    CString chosenPath;
    std::vector<CString> askedIn;
    std::vector<CopyNotice> notices;
};

}  // namespace test
