#pragma once
// A background update of a tree's row images: the request that names the rows whose subtrees it
// visits (none: the whole tree), with what the pane that asks adds of its own, and the callback that
// computes each row's state on a worker while the control goes on painting.

#include "foundation/data/DataArrMap.h"
#include "platform/ui/Notifications.h"

#include <atomic>
#include <memory>

class CDataTree;

class CCtrlTreeUpdateImagesParam {
public:
    CCtrlTreeUpdateImagesParam() = default;
    virtual ~CCtrlTreeUpdateImagesParam() = default;
    CCtrlTreeUpdateImagesParam& operator=(const CCtrlTreeUpdateImagesParam&) = delete;

    // A copy of the same class, kept by the control so that the owner can ask for the update again.
    virtual std::unique_ptr<CCtrlTreeUpdateImagesParam> Clone() const = 0;

    CDataArrMap<HTREEITEM> items;

protected:
    CCtrlTreeUpdateImagesParam(const CCtrlTreeUpdateImagesParam&) = default;
};

// Runs on the worker under the read lock of the document, writing each visited row's state and
// stamping it with the generation; it returns as soon as it reads the stop flag set.
using CtrlTreeUpdateImagesCallback = void (*)(CDataTree* model, CCtrlTreeUpdateImagesParam* request, int generation,
    const std::atomic<bool>* stop);
