#pragma once
// Contents for cabinet tests: text that compresses as a timetable part does, and bytes that do not
// compress at all. Both are the same on every run.

#include <cstddef>
#include <string>

std::string TimetableText(std::size_t size);
std::string RandomBytes(std::size_t size, unsigned seed = 1);
