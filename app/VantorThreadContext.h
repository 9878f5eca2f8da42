#pragma once
// The application threads' answers to what the layers below ask of the calling thread: the vocabulary
// its orientation, its institution's phrases and its main window; the formatted text its settings in
// the thread's globals; the institution its orientation and its main frame's notice.

#include "graphics/GrfxTextSettings.h"
#include "model/seams/ObjAppThread.h"
#include "vocabulary/LangThreadContext.h"

class CVantorThreadContext final : public CLangThreadContext, public CGrfxTextSettingsLookup {
public:
    int GetThreadOrientation() const override;
    const CLangPhrases* GetInstitutionPhrases() const override;
    HWND GetThreadMainWindow() const override;

    CGrfxTextSettings* GetThreadTextSettings() override;

    // For SetAppThreadLookup.
    static CObjAppThread* GetObjAppThread();
};
