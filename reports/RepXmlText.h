#pragma once
// The texts of the "reports" part's attributes as XML readers outside the program read them: the XML
// layer keeps "&" and line ends of values as they are, so the part writes the references itself, and
// reads them back, line feeds in row keys among them.

#include "platform/mfc/values/String.h"

// "&", "<", ">", tabs, line feeds and carriage returns as references; the quote is the writer's.
CString EscapeReportXmlText(const CString& text);
// The references EscapeReportXmlText writes, and "&quot;" and "&apos;"; any other "&" stays.
CString UnescapeReportXmlText(const CString& text);
