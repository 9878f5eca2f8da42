#pragma once
// The checks of the dialog templates, menus and accelerator tables that a loader cannot make one file at
// a time: a folder holds them under dialogs/, menus/ and accelerators/ as <id>.xml, and every control
// must show its text in every vocabulary within its own rectangle.

#include "platform/ui/dialogs/DialogTemplate.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The texts that a vocabulary gives each phrase id: its default one and those of each orientation.
struct LintVocabulary {
    std::string name;
    std::map<int, std::vector<std::wstring>> texts;
};

// The vocabulary of the file laid on the English one, as the program stacks them, read through the
// process-wide language.
LintVocabulary ReadLintVocabulary(const std::filesystem::path& english, const std::filesystem::path& file);

// Each fault as "<folder>/<file>: <what>", "control <id>: " or "entry <n>: " before what is wrong
// where the fault is one control's or entry's; files in the order of their names. A control's class
// is known when the layer has it registered.
std::vector<std::string> LintResources(const std::filesystem::path& root, const std::vector<LintVocabulary>& vocabularies);

// The template of dialogs/<id>.xml under the root, a twin with the controls of its original.
std::optional<DialogTemplate> ReadLintTemplate(const std::filesystem::path& root, int id);
// The ids of the files <id>.xml of the folder, in order.
std::vector<int> ResourceFileIds(const std::filesystem::path& folder);
