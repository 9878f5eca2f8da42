#pragma once
// The rich-edit control: a multi-line text of paragraphs, each with its alignment, direction,
// indents and spacing, whose characters carry a face, a size, effects and colours. It reads and
// writes RTF and plain text through a stream callback, finds text, keeps a bounded history of
// edits to undo and redo, and tells its parent of changes: EN_CHANGE through WM_COMMAND, and
// EN_SELCHANGE through WM_NOTIFY with a SELCHANGE record, each only while its event mask asks for it.
//
// Positions count characters from the start of the text; a paragraph ends with one character,
// "\r", which EM_GETTEXTRANGE gives as it is, while WM_GETTEXT and WM_GETTEXTLENGTH give and count
// it as "\r\n". A line break inside a paragraph is U+000B. Text given to it may end its lines with
// "\r\n", "\r" or "\n". The classes are the layer's own: no library is loaded for them.
//
// WM_SETFONT makes the font the default character format and gives it to the whole text. Typing
// and undoable replacements keep to the limit (EM_EXLIMITTEXT); a program's replacement that cannot
// be undone does not. Paragraphs are broken at the window's width and aligned inside their indents,
// a justified one's lines but its last widened at their spaces; the runs of a line stand in the
// visual order of their bidirectional levels.

#include "platform/gdi/Font.h"
#include "platform/win/Locale.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/controls/Edit.h"

inline constexpr wchar_t kRichEditClassName[] = L"RICHEDIT50W";
// The older name that programs still create the control by.
inline constexpr wchar_t kRichEdit20ClassName[] = L"RichEdit20W";

// Both classes answer this procedure; LoadLibraryW of the control's library names (ModuleLoading.h)
// succeeds, so programs that load the library first find the classes there.
LRESULT RichEditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;  // -1: the end of the text
};

// Character formats. A mask bit says which members count; the effects bits share the low mask bits.
inline constexpr DWORD CFM_BOLD = 0x00000001;
inline constexpr DWORD CFM_ITALIC = 0x00000002;
inline constexpr DWORD CFM_UNDERLINE = 0x00000004;
inline constexpr DWORD CFM_STRIKEOUT = 0x00000008;
inline constexpr DWORD CFM_WEIGHT = 0x00400000;
inline constexpr DWORD CFM_BACKCOLOR = 0x04000000;
inline constexpr DWORD CFM_CHARSET = 0x08000000;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFM_EFFECTS = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR;
inline constexpr DWORD CFM_ALL = CFM_EFFECTS | CFM_SIZE | CFM_FACE | CFM_CHARSET;
inline constexpr DWORD CFM_ALL2 = CFM_ALL | CFM_WEIGHT | CFM_BACKCOLOR;

inline constexpr DWORD CFE_BOLD = CFM_BOLD;
inline constexpr DWORD CFE_ITALIC = CFM_ITALIC;
inline constexpr DWORD CFE_UNDERLINE = CFM_UNDERLINE;
inline constexpr DWORD CFE_STRIKEOUT = CFM_STRIKEOUT;
// The text colour is the system's window text, the back colour none (the control's background).
inline constexpr DWORD CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
inline constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;

struct CHARFORMATW {
    UINT cbSize = sizeof(CHARFORMATW);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;  // twips
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    WCHAR szFaceName[LF_FACESIZE] = {};
};

struct CHARFORMAT2W : CHARFORMATW {
    CHARFORMAT2W() { cbSize = sizeof(CHARFORMAT2W); }
    WORD wWeight = 0;
    SHORT sSpacing = 0;
    COLORREF crBackColor = 0;
    LCID lcid = 0;
    DWORD dwReserved = 0;
    SHORT sStyle = 0;
    WORD wKerning = 0;
    BYTE bUnderlineType = 0;
    BYTE bAnimation = 0;
    BYTE bRevAuthor = 0;
    BYTE bUnderlineColor = 0;
};
using CHARFORMAT = CHARFORMATW;
using CHARFORMAT2 = CHARFORMAT2W;

// Where EM_SETCHARFORMAT applies (wParam): SCF_DEFAULT the format of text to come, SCF_SELECTION the
// selection (with none, what typing at the caret takes), SCF_ALL the whole text.
inline constexpr WPARAM SCF_DEFAULT = 0x0000;
inline constexpr WPARAM SCF_SELECTION = 0x0001;
inline constexpr WPARAM SCF_ALL = 0x0004;

// Paragraph formats; indents and spaces are twips.
inline constexpr DWORD PFM_STARTINDENT = 0x00000001;
inline constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
inline constexpr DWORD PFM_OFFSET = 0x00000004;
inline constexpr DWORD PFM_ALIGNMENT = 0x00000008;
inline constexpr DWORD PFM_SPACEBEFORE = 0x00000040;
inline constexpr DWORD PFM_SPACEAFTER = 0x00000080;
inline constexpr DWORD PFM_RTLPARA = 0x00010000;
// The start indent given relative to the paragraph's own.
inline constexpr DWORD PFM_OFFSETINDENT = 0x80000000;
inline constexpr DWORD PFM_ALL = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_RTLPARA;
inline constexpr DWORD PFM_ALL2 = PFM_ALL | PFM_SPACEBEFORE | PFM_SPACEAFTER;

inline constexpr WORD PFE_RTLPARA = PFM_RTLPARA >> 16;

inline constexpr WORD PFA_LEFT = 1;
inline constexpr WORD PFA_RIGHT = 2;
inline constexpr WORD PFA_CENTER = 3;
inline constexpr WORD PFA_JUSTIFY = 4;

inline constexpr int MAX_TAB_STOPS = 32;

struct PARAFORMAT {
    UINT cbSize = sizeof(PARAFORMAT);
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wEffects = 0;
    LONG dxStartIndent = 0;
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;  // of the lines after the first, from the start indent
    WORD wAlignment = 0;
    SHORT cTabCount = 0;
    LONG rgxTabs[MAX_TAB_STOPS] = {};
};

struct PARAFORMAT2 : PARAFORMAT {
    PARAFORMAT2() { cbSize = sizeof(PARAFORMAT2); }
    LONG dySpaceBefore = 0;
    LONG dySpaceAfter = 0;
    LONG dyLineSpacing = 0;
    SHORT sStyle = 0;
    BYTE bLineSpacingRule = 0;
    BYTE bOutlineLevel = 0;
    WORD wShadingWeight = 0;
    WORD wShadingStyle = 0;
    WORD wNumberingStart = 0;
    WORD wNumberingStyle = 0;
    WORD wNumberingTab = 0;
    WORD wBorderSpace = 0;
    WORD wBorderWidth = 0;
    WORD wBorders = 0;
};

// Streams. The callback is given blocks to write (EM_STREAMOUT) or room to read into (EM_STREAMIN)
// and the count it handled; it answers 0 to go on. A non-zero answer ends the stream at once and
// becomes dwError; reading ends too when it reports no bytes.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* handled);
struct EDITSTREAM {
    DWORD_PTR dwCookie = 0;
    DWORD dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

// EM_STREAMIN and EM_STREAMOUT's wParam: the format (SF_TEXT in the ANSI code page, or UTF-16 with
// SF_UNICODE), and SFF_SELECTION for the selection instead of the whole text.
inline constexpr WPARAM SF_TEXT = 0x0001;
inline constexpr WPARAM SF_RTF = 0x0002;
inline constexpr WPARAM SF_UNICODE = 0x0010;
inline constexpr WPARAM SFF_SELECTION = 0x8000;

// dwError of a read that the RTF itself stopped: nested or sized beyond the reader's limits, or cut
// short.
inline constexpr DWORD kRtfReadError = static_cast<DWORD>(-16);

struct TEXTRANGEW {
    CHARRANGE chrg;
    LPWSTR lpstrText = nullptr;  // room for the range and a null
};

struct FINDTEXTEXW {
    CHARRANGE chrg;  // searched from cpMin towards cpMax (-1: the end, or the start going back)
    LPCWSTR lpstrText = nullptr;
    CHARRANGE chrgText;  // the match, or -1 and -1
};

inline constexpr WPARAM FR_DOWN = 0x00000001;
inline constexpr WPARAM FR_WHOLEWORD = 0x00000002;
inline constexpr WPARAM FR_MATCHCASE = 0x00000004;

struct GETTEXTLENGTHEX {
    DWORD flags = 0;
    UINT codepage = 1200;
};
// Paragraph ends counted as two characters, as WM_GETTEXT gives them.
inline constexpr DWORD GTL_DEFAULT = 0;
inline constexpr DWORD GTL_USECRLF = 1;

// The record of EN_SELCHANGE.
struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp = 0;
};
inline constexpr WORD SEL_EMPTY = 0x0000;
inline constexpr WORD SEL_TEXT = 0x0001;
inline constexpr WORD SEL_MULTICHAR = 0x0004;

inline constexpr DWORD ENM_NONE = 0x00000000;
inline constexpr DWORD ENM_CHANGE = 0x00000001;
inline constexpr DWORD ENM_SELCHANGE = 0x00080000;

inline constexpr UINT EN_SELCHANGE = 0x0702;

// EM_FORMATRANGE's lParam: the characters of chrg laid out for the resolution of hdcTarget (of hdc
// when null) in rc, a rectangle of hdc in twips on the page rcPage. wParam FALSE measures, TRUE
// draws the part that fits into hdc too; the answer is the first character that did not fit, and
// rc.bottom is left at the bottom of the lines that did. A null lParam frees what the control keeps
// for the drawing, which EM_DISPLAYBAND draws from: the part that the last EM_FORMATRANGE fitted,
// into its hdc at the top-left corner of the RECT (lParam, in hdc's units); FALSE when there is none.
// Each run is drawn opaque on its own background colour or the control's.
struct FORMATRANGE {
    HDC hdc = nullptr;
    HDC hdcTarget = nullptr;
    RECT rc{};
    RECT rcPage{};
    CHARRANGE chrg;
};

inline constexpr UINT EM_DISPLAYBAND = WM_USER + 51;
inline constexpr UINT EM_FORMATRANGE = WM_USER + 57;

// EM_CANUNDO: whether there is something to undo (also EM_UNDO, EM_REDO, EM_CANREDO). The rest of
// the edit's messages (Edit.h) mean the same here.
inline constexpr UINT EM_CANUNDO = 0x00C6;
// lParam: the CHARRANGE to fill.
inline constexpr UINT EM_EXGETSEL = WM_USER + 52;
// lParam: the most characters, 0 for the default (32 767).
inline constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
// lParam: the CHARRANGE; the answer is the selection's end.
inline constexpr UINT EM_EXSETSEL = WM_USER + 55;
// wParam: SCF_SELECTION for the selection's (the mask saying what is the same all over it), else
// the default; lParam: the CHARFORMATW or CHARFORMAT2W, by its cbSize. The answer is its mask.
inline constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
inline constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
// lParam: the PARAFORMAT or PARAFORMAT2 of the selection's paragraphs; the answer is its mask.
inline constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
// lParam: room for the selection and a null; the answer is its length.
inline constexpr UINT EM_GETSELTEXT = WM_USER + 62;
// wParam: non-zero for the system's window colour, else lParam; the answer is the colour before.
inline constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
// wParam: SCF_; lParam: the format. FALSE for a format of neither size.
inline constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
// lParam: the events (ENM_) to tell of; the answer is the mask before.
inline constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
// lParam: the format for the selection's paragraphs. FALSE for a format of neither size.
inline constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
// lParam: the line width in twips, 0 (with wParam null) to wrap at the window's width.
inline constexpr UINT EM_SETTARGETDEVICE = WM_USER + 72;
// wParam: SF_ and SFF_; lParam: the EDITSTREAM. The answer is the characters read or written.
inline constexpr UINT EM_STREAMIN = WM_USER + 73;
inline constexpr UINT EM_STREAMOUT = WM_USER + 74;
// lParam: the TEXTRANGEW; the answer is the characters copied.
inline constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;
inline constexpr UINT EM_REDO = WM_USER + 84;
inline constexpr UINT EM_CANREDO = WM_USER + 85;
// wParam: the GETTEXTLENGTHEX.
inline constexpr UINT EM_GETTEXTLENGTHEX = WM_USER + 95;
// wParam: FR_; lParam: the FINDTEXTEXW. The answer is the match's start, or -1.
inline constexpr UINT EM_FINDTEXTEXW = WM_USER + 124;
