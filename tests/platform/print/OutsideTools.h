#pragma once
// The outside programs that the print tests read the layer's output with, skipped when one is missing
// except under CI, which installs them (tools/apt-packages.txt).

#include "tests/support/OutsideTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#define SKIP_WITHOUT(tool, package)       \
    if (!OutsideToolFound(tool, package)) \
    GTEST_SKIP() << tool << " is not installed (package " << package << ")"

// A page's size in points, as pdfinfo gives it.
struct PdfPage {
    double width;
    double height;
};

// The pages of the PDF file, none when pdfinfo cannot read it.
std::vector<PdfPage> PdfPages(const std::filesystem::path& file);
