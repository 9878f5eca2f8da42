#pragma once
// The profile's sections in the form of the profile file: UTF-8 XML, read and written here because the
// layer cannot use the program's XML model.
//
//   <profile>
//       <section name="Options">
//           <text name="Language" value="English"/>
//           <int name="FontSize" value="110"/>
//       </section>
//   </profile>

#include "platform/win/NoCaseLess.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A value keeps the type it was written with, as a registry value does.
using ProfileValue = std::variant<std::wstring, int>;
using ProfileSection = std::map<std::wstring, ProfileValue, NoCaseLess>;
using ProfileSections = std::map<std::wstring, ProfileSection, NoCaseLess>;

std::string FormatProfileXml(const ProfileSections& sections);

// nullopt when the text is not a profile in the form above; an empty text is an empty profile.
std::optional<ProfileSections> ParseProfileXml(std::string_view text);
