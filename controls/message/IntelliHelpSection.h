#pragma once

#include "controls/message/IntelliHelpView.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

#include <memory>

class CCtrlTree;
class CGrfxDC;

// A part of a message placed in the view's columns: a text section or a link section. Draw lays the
// section out in the rectangle's width, paints it and answers the height it took.
class CIntelliHelpView::CSection {
public:
    enum class Kind { Text, Link };

    CSection(const CSection&) = delete;
    CSection& operator=(const CSection&) = delete;
    virtual ~CSection() = default;

    virtual int Draw(CGrfxDC& dc, int left, int top, int right, int bottom) = 0;

    Kind GetKind() const { return m_kind; }
    CIntelliHelpView* GetView() const { return m_view; }
    const CString& GetTitle() const { return m_title; }

    // Where the view placed the section, in content coordinates.
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    int GetFirstColumn() const { return m_firstColumn; }
    int GetExtraColumns() const { return m_extraColumns; }
    void SetPlacement(int firstColumn, int extraColumns);

    bool IsLeftToRight() const { return m_leftToRight; }
    void SetLeftToRight(bool leftToRight) { m_leftToRight = leftToRight; }
    // Laid out right to left: in a right-to-left view, unless the section keeps left to right.
    bool IsRightToLeft() const;

    // The width and height of the last layout; a width of 0 was never laid out.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

protected:
    CSection(Kind kind, CIntelliHelpView* view, const CString& title);

    // The fading line under a title or header, from the reading start.
    void DrawSeparator(CGrfxDC& dc, int left, int right, int y) const;
    int Measured(int width, int height);

private:
    Kind m_kind;
    CIntelliHelpView* m_view;
    CString m_title;
    CRect m_rect;
    int m_width = 0;
    int m_height = 0;
    int m_firstColumn = 0;
    int m_extraColumns = 0;
    bool m_leftToRight = false;
};

// A title, an optional picture beside the body, and the body's lines with their check boxes.
class CIntelliHelpView::CTextSection : public CSection {
public:
    CTextSection(CIntelliHelpView* view, const CString& title, const CString& body,
        const CGrfxImage& picture, bool boldBody, bool singleLineTitle);
    ~CTextSection() override;

    int Draw(CGrfxDC& dc, int left, int top, int right, int bottom) override;

    const CString& GetBody() const { return m_body; }
    // A null image list means the view's section pictures; index -1 is no picture.
    const CGrfxImage& GetPicture() const { return m_picture; }
    bool IsBoldBody() const { return m_boldBody; }
    bool IsSingleLineTitle() const { return m_singleLineTitle; }

    // The picture's index is a colour drawn as a swatch.
    bool IsColorSwatch() const { return m_colorSwatch; }
    void SetColorSwatch(bool colorSwatch) { m_colorSwatch = colorSwatch; }

    int GetTreeNumber() const { return m_treeNumber; }
    void SetTreeNumber(int treeNumber) { m_treeNumber = treeNumber; }
    // The tree control shown below the text, or null; the section owns it.
    CCtrlTree* GetTreeControl() const { return m_tree.get(); }
    // Made for the record of the section's tree number; false when there is none to make.
    bool CreateTree();
    int GetTreeWidth() const { return m_treeWidth; }
    int GetTreeHeight() const { return m_treeHeight; }
    const CRect& GetTreeRect() const { return m_treeRect; }

    // The section's own boxes, in line order; the view owns them.
    const CList<CCtrlCheck*>& GetCheckBoxes() const { return m_checkBoxes; }
    CCtrlCheck* AddCheckBox(int kind);

private:
    // The picture in the square by the range of its index; the height it reserves.
    void DrawPicture(CGrfxDC& dc, const CRect& square);
    void DrawSwatch(CGrfxDC& dc, CRect square) const;
    void DrawPie(CGrfxDC& dc, CRect square, int percent) const;
    // The body's lines from the top in the text's columns; the height they took.
    int DrawBody(CGrfxDC& dc, int left, int top, int right);
    // The tree moved to its place below the text, its rows merged anew and its height refitted.
    void PlaceTree(int left, int top, int right);
    int TreeHeightFor() const;

    CString m_body;
    CGrfxImage m_picture;
    bool m_boldBody;
    bool m_singleLineTitle;
    bool m_colorSwatch = false;
    int m_treeNumber = 0;
    std::unique_ptr<CCtrlTree> m_tree;
    int m_treeWidth = 0;
    int m_treeHeight = 0;
    CRect m_treeRect;
    CList<CCtrlCheck*> m_checkBoxes;
};

// A header over links placed in reading order, a row per `columns` links.
class CIntelliHelpView::CLinkSection : public CSection {
public:
    CLinkSection(CIntelliHelpView* view, const CString& header);

    int Draw(CGrfxDC& dc, int left, int top, int right, int bottom) override;

    int GetHeaderPicture() const { return m_headerPicture; }
    void SetHeaderPicture(int index) { m_headerPicture = index; }
    int GetColumns() const { return m_columns; }
    // No columns is one column.
    void SetColumns(int columns);
    int GetHorizontalMargin() const { return m_horizontalMargin; }
    int GetVerticalMargin() const { return m_verticalMargin; }

    // The view owns the link; the section only lists it.
    CLink* AddLink(const CString& label, const CString& numberText, const CGrfxImage& picture, bool bold,
        const CString& tipText, bool arrow);
    const CList<CLink*>& GetLinks() const { return m_links; }

private:
    // The header with its picture and separator; the height it took.
    int DrawHeader(CGrfxDC& dc, int left, int top, int right);
    // The link in its cell of the section; the height of its row.
    int DrawLink(CGrfxDC& dc, CLink& link, CRect cell, bool lastColumn);

    int m_headerPicture = -1;
    CList<CLink*> m_links;
    int m_horizontalMargin = 3;
    int m_verticalMargin = 3;
    int m_columns = 1;
};

// A check box of a "~" line, made when its section is first laid out.
class CIntelliHelpView::CCtrlCheck {
public:
    CCtrlCheck(int kind, CTextSection* section)
        : kind(kind)
        , section(section)
    {
    }

    int kind;
    CTextSection* section;
    CRect boxRect;
    CRect labelRect;
    bool ticked = false;
};
