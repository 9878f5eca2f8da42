#pragma once
// The user's text-size option, as the controls that size rows and items by it ask it.

// True while the "FontSize" option is below 110 percent.
bool IsFontSizeNormal();
