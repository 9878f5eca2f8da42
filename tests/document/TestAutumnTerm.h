#pragma once
// The parts of a small timetable file that the panes' tests open: an autumn term of generic weekdays,
// whose first Monday is 2 September 2024, with Monday and Tuesday in its one week, and two morning
// periods.

namespace test {

inline constexpr const wchar_t* kAutumnWeek =
    L"<D><y i=\"Y1\" N=\"Autumn\" H=\"2/9/2024\" J=\"20/12/2024\" V=\"1, 2, 3, 4, 5\" dates=\"0\">"
    L"<w i=\"W1\" N=\"Week\" y=\"Y1\"><d i=\"D1\" N=\"Monday\" w=\"W1\" v=\"1\"/>"
    L"<d i=\"D2\" N=\"Tuesday\" w=\"W1\" v=\"2\"/></w></y></D>";
inline constexpr const wchar_t* kAutumnPeriods =
    L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
    L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/><l i=\"P2\" N=\"2\" M=\"M1\" I=\"9:00\" E=\"10:00\"/>"
    L"</M></B></L>";

}  // namespace test
