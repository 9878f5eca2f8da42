#pragma once
// The dialog templates of the base windows' tests, registered as the program's resources once per
// process, with the "MEROVA_DIALOG" class they name.

// A captioned dialog of the base class with close and minimise boxes: a button of id 3908 ("Save"), a
// label whose id has no phrase ("Keep me"), a read-only edit beside a label.
inline constexpr int kPhraseDialogTemplate = 62001;
inline constexpr int kKeptTextId = 62010;
inline constexpr int kReadOnlyEditId = 62011;
inline constexpr int kLabelId = 62012;
// A captioned tool window of the base class.
inline constexpr int kToolDialogTemplate = 62002;
// A form of 100 x 60 units with the 3908 button and a label whose id has no phrase.
inline constexpr int kFormTemplate = 62003;
// A dialog bar of 120 x 20 units with the 3908 button.
inline constexpr int kBarTemplate = 62004;
// An empty form of 300 x 150 units, as large as the pages of a sheet dialog.
inline constexpr int kPageTemplate = 62005;

void RegisterBaseWindowTemplates();
