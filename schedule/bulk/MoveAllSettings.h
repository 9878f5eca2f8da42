#pragma once
// The settings of Move All, as its dialog fills them: where the cells come from and go to (lists of
// planned days, or date ranges of dated terms, with the weekdays that count as working days), and
// whether they move, are copied, or are copied with new activities. The operations answer which days
// and stored parts take part and rewrite the terms and dates of the activities moved.

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

class CMoveAllDocument;

class CMoveAllSettings {
public:
    enum : int {
        kModeNone = -1,
        kModeMove = 0,      // the source days are emptied
        kModeCopy = 1,
        kModeCopyNew = 2,   // the copies get activities of their own
    };

    CMoveAllSettings();

    // The term is set and dated (has no length in days): its days are a range of dates.
    bool HasSourceRange() const;
    bool HasTargetRange() const;
    // Between two ranges, the target end holds as many working days as the source range.
    void ComputeTargetEnd();
    // The target date as many working days after the target start as the date lies after the source
    // start; a date that is no working day maps like the working day before it.
    COleDateTime MapDate(const COleDateTime& date) const;
    bool IsSourceDay(const CDataObj& day) const;
    // The part's title (a day's reference text) names a target day.
    bool IsTargetPart(const CString& title) const;
    // The target days whose cells come from the source day.
    CDataObjs GetTargetDays(const CDataObj& sourceDay) const;
    bool IsSameTerm() const;
    // Within one term, the target range starts outside the term's dates.
    bool ExtendsTerm() const;
    // Rewrites the terms ("y") and dates ("H", "J") of an activity or set element of the activities
    // part for the move; a copy's old element (null when moved) keeps the source term. True when it
    // wrote something.
    bool AdjustActivityElement(CDataXml::xml_node old, CDataXml::xml_node element) const;

    CMoveAllDocument* m_document = nullptr;
    CDataObj m_sourceTerm;
    CDataObjs m_sourceDays;  // paired with the targets in this order
    COleDateTime m_sourceStart;
    COleDateTime m_sourceEnd;
    CDataEnums m_sourceWeekdays;
    CDataObj m_targetTerm;
    CDataObjs m_targetDays;
    COleDateTime m_targetStart;
    COleDateTime m_targetEnd;
    CDataEnums m_targetWeekdays;
    int m_mode = kModeNone;
    CString m_text;

private:
    CDataObjs GetListToRangeDays(const CDataObj& sourceDay) const;
    CDataObjs GetRangeTargetDays(const CDataObj& sourceDay) const;
    // The planned day of the date, made when missing; empty without one.
    CDataObj GetDateDay(const COleDateTime& date) const;
    // The terms in "y" rewritten by the mode; true when they changed.
    bool AdjustTerms(CDataXml::xml_node element) const;
};
