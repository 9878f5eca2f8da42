#pragma once
// The objects bar of the side pane's Institution and Resources tabs, with what the side pane asks of
// its objects tree: the institution pages (phrases) and the resource kinds it shows.

#include "views/panes/VantorSidePanePane.h"

class CVantorObjectsPane : public CVantorSidePanePane {
public:
    static constexpr UINT kPageInstitution = 5295;
    static constexpr UINT kPageVocabulary = 5206;
    static constexpr UINT kPageProperties = 5233;

    // Whether the tree shows a resource kind rather than an institution page.
    virtual bool ShowsResourceKind() const = 0;
    // The kind and the page it shows, or last showed.
    virtual int GetRememberedKind() const = 0;
    virtual UINT GetRememberedPage() const = 0;
    virtual void ShowKind(int kind) = 0;
    virtual void ShowPage(UINT phrase) = 0;
    // Every item collapsed, and the item of the property definitions of the kind expanded at the top.
    virtual void RevealPropertyDefinitions(int kind) = 0;
    // The tree built again, its first top-level item selected, and its selection announced again.
    virtual void RebuildTree() = 0;
    virtual void SelectFirstItem() = 0;
    virtual void AnnounceSelection() = 0;
};
