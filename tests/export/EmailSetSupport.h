#pragma once
// The e-mail target of a set for the send actions' tests: one teacher chosen, the message's fields
// filled and the own server on the loopback address.

#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "options/export/OptExport.h"

namespace test {

inline void SetUpEmailTarget(COptExport& set, const CObj& teacher, unsigned short port)
{
    set.m_exportTo = COptExport::kExportEmail;
    set.m_contentType = 1;
    set.m_objTypes.RemoveAll(true);
    set.m_objTypes.Add(kKindTeacher);
    set.m_choices.Lookup(kKindTeacher)->RemoveAll(true);
    set.m_choices.Lookup(kKindTeacher)->Add(teacher.m_selfRef);
    set.m_attachImage = set.m_attachPdfXps = set.m_attachICalendar = false;
    set.m_emailFrom = L"Office";
    set.m_emailFromAddress = L"office@school.test";
    set.m_emailSubject = L"Your timetable";
    set.m_emailMessage = L"Here it is.";
    set.m_emailProvider = 0;
    set.m_smtpServer = L"127.0.0.1";
    set.m_smtpPort = port;
    set.m_smtpSecurityType = 0;
    set.m_smtpLogin = L"user";
    set.m_smtpPassword = L"secret";
}

}  // namespace test
