#pragma once
// The rich-edit tests' streams of RTF: the whole text of a control streamed out, and RTF streamed in
// in place of its text.

#include "platform/ui/WindowTypes.h"

#include <string>

std::string RtfOf(HWND rich);
void ReadRtf(HWND rich, std::string rtf);
