#pragma once
// The Contents page's sample grid, drawn by the timetable view's own cell composer, which lies above
// the options: the program installs the maker as it starts.

#include "platform/win/BaseTypes.h"

#include <memory>
#include <vector>

class CDataMapPtrToString;
class COptCellSettings;
class CWnd;

class COptContentsSample {
public:
    class COwner {
    public:
        // The keys of the texts of the clicked cell, in cell order.
        virtual void OnSampleClicked(const std::vector<DWORD>& keys) = 0;

    protected:
        ~COwner() = default;
    };

    virtual ~COptContentsSample() = default;
    virtual bool Create(CWnd* parent, const RECT& rect, UINT id) = 0;
    virtual CWnd* GetWindow() = 0;
    // Every placed property shows its text of the map, under its key.
    virtual void Fill(const COptCellSettings& record, const CDataMapPtrToString& texts) = 0;
};

using COptContentsSampleMaker = std::unique_ptr<COptContentsSample> (*)(COptContentsSample::COwner& owner);

// Null takes the maker away again.
void SetOptContentsSampleMaker(COptContentsSampleMaker maker);
// Null without a maker: the page shows no sample.
std::unique_ptr<COptContentsSample> MakeOptContentsSample(COptContentsSample::COwner& owner);
