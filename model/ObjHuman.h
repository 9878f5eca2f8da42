#pragma once
// The base of the person-like kinds (teachers, students and groups): e-mail, phone, gender and birth
// date with the age that follows from it, and the activities of a person counted together with those
// of the groups that count the person in.

#include "foundation/data/DataDecimal.h"
#include "model/Obj.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

class CObjHuman : public CObj {
public:
    explicit CObjHuman(int kind);

    bool IsPerson() override;
    CString GetEmail() override;
    CString GetPhone() override;
    void* GetMemberPtr(int propId) override;
    // The activities (42) of a person in live groups: the person's own, then those of each group that
    // counts members of the person's kind, each once.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    // A new birth date or age sets the age from the birth date first.
    void OnPropertyChanged(int propId) override;

    // The whole years from the birth date to the day; no age before the first birthday. Without a
    // valid birth date the age stays as it is.
    void UpdateAge(const COleDateTime& today = COleDateTime::GetCurrentTime());
    // Whether the reference is the person of the other kind that the institution links to this one.
    bool IsLinkedPerson(const CDataObj& ref) const;

    CString m_strEmail;
    CString m_strPhone;
    COleDateTime m_birthDate = NoDate();
    CDataDecimal m_age;
    int m_gender = -1;  // -1: not set
};
