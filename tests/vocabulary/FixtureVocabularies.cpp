/*
 * Supplies small vocabularies as program resources, so that tests can load them by name like
 * built-in ones. Each XML text is a constant; a helper wraps it in a resource record, and a static
 * initializer registers the whole array before main runs. The first text is the broadest, with
 * nested orientations, icons, comments, spaced-out text, an empty phrase, one without an id and
 * one without a generic variant. The others overlap it, break off early, lack the expected root,
 * or hold a list of everyday phrases. Tests depend on exact ids and texts, so changing an entry
 * can change their results.
 */
#include "tests/vocabulary/FixtureVocabularies.h"

#include "platform/win/Resources.h"

#include <string_view>

namespace {

// With a byte-order mark, as the built-in vocabularies are stored.
constexpr std::string_view kAlphaText = "\xEF\xBB\xBF" R"(<?xml version="1.0" encoding="utf-8"?>
<!-- comments and text between the elements are skipped -->
<merova-language rtl="no">
  <orientations>
    <orient id="generic" icon="Icons\Individuals.png:1">Generic</orient>
    <orient id="school">
      <orient id="genericschool" icon="Icons\Individuals.png:2">School</orient>
      <!-- a nested orientation -->
      <orient id="elementaryschool" sample="Sample\Elementary School\*.plorx8">Elementary School</orient>
      <orient id="highschool" sample="Sample\High School\*.plorx8| Sample\High School\Extra.grelox8">High School</orient>
    </orient>
    <orient id="college" sample="Sample\College\*.grelox8">College</orient>
    <orient id="hospital">Hospital</orient>
    <orient id="university" sample="Sample\University\Campus.PLORX8">University</orient>
  </orientations>
  <phrases>
    <phrase id="900001">Plain Alpha</phrase>
    <phrase id="900002" icon="Icons\Time.png:18:16">With Icons</phrase>
    <phrase id="900003" translate="no" bold="yes">
      <orientations>
        <orient id="generic" icon="Icons\Individuals.png:5">Supervisor</orient>
        <orient id="school" icon="Icons\Individuals.png:6">Teacher</orient>
        <orient id="hospital">Nurse</orient>
      </orientations>
    </phrase>
    <phrase id="900004">
      <orientations>
        <orient id="generic">Item</orient>
        <orient id="school">Lesson</orient>
      </orientations>
    </phrase>
    <phrase id="900005">   Spaced
        out   text  </phrase>
    <phrase id="900006">Kept from Alpha</phrase>
    <phrase id="900009" icon="Icons\Unknown.png:3">Icon of no strip</phrase>
    <phrase id="900040">Preschool; Elementary; Middle; High</phrase>
    <phrase id="900041"></phrase>
    <phrase id="900042"><orientations><orient id="highschool">High only</orient></orientations></phrase>
    <phrase>Without an id</phrase>
    <phrase id="230">9</phrase>
    <phrase id="258">Trebuchet MS, Segoe UI, Tahoma</phrase>
    <phrase id="263">Trebuchet MS</phrase>
    <phrase id="5518" icon="Icons\Time.png:1">Shared one</phrase>
    <phrase id="5519" icon="Icons\Time.png:2">Shared two</phrase>
    <phrase id="5520" icon="Icons\Time.png:3">Shared three</phrase>
    <phrase id="5523" icon="Icons\Time.png:4">Shared four</phrase>
    <phrase id="5525"><orientations><orient id="school" icon="Icons\Buildings.png:2">Varied</orient></orientations></phrase>
    <phrase id="5473">Keeps its text</phrase>
    <phrase id="6167">Mouse Wheel</phrase>
    <phrase id="6173">Double Click</phrase>
    <phrase id="3867">Date</phrase>
    <phrase id="3821">Page Number</phrase>
  </phrases>
</merova-language>
)";

// Shares some ids with the first text and differs in what it says about them. Phrase 900004 has
// variants there and plain text here, 900003 lists its variants in another order and has none for
// hospital, and 900002 names no icon. Ids 900005 and 900006 are left out, while 900007 and 900008
// exist only here. The variant of 900007 carries two keys in one id. It also reads right to left,
// declares a new orientation, transport, and gives hospital another name.
constexpr std::string_view kBetaText = "\xEF\xBB\xBF" R"(<merova-language rtl="yes">
  <orientations>
    <orient id="hospital" icon="Icons\Buildings.png:4">Clinic</orient>
    <orient id="transport" sample="Sample\Transport\*.plorx8">Transport</orient>
    <orient id="school">
      <orient id="genericschool">Schule</orient>
    </orient>
  </orientations>
  <phrases>
    <phrase id="900001">Plain Beta</phrase>
    <phrase id="900002">Beta Icons Kept</phrase>
    <phrase id="900003">
      <orientations>
        <orient id="school">Beta School</orient>
        <orient id="generic" icon="Icons\Buildings.png:7">Beta Generic</orient>
      </orientations>
    </phrase>
    <phrase id="900004">Beta Plain Now</phrase>
    <phrase id="900007">
      <orientations>
        <orient id="college, university">Higher</orient>
      </orientations>
    </phrase>
    <phrase id="900008">Only in Beta</phrase>
  </phrases>
</merova-language>
)";

// Breaks off inside the second phrase: 900030 is complete, but 900031 and the elements around it
// are never closed. Closing the tags would make it an ordinary vocabulary and take away the
// failing input. It has no byte-order mark, and neither have the two texts below.
constexpr std::string_view kBrokenText = R"(<merova-language><phrases><phrase id="900030">Read</phrase><phrase id="900031">Lost)";

// This one is well-formed XML, but its root has another name, so its phrase isn't inside a
// merova-language element. That sets it apart from the text above, which has the right root and a
// broken end.
constexpr std::string_view kNoRootText = R"(<vocabulary><phrases><phrase id="900032">Not read</phrase></phrases></vocabulary>)";

// Only generic and school are declared, and the first eight phrases have one variant for each; the
// rest are plain. The weekday names run from Sunday at 206 to Saturday at 212, and the short forms
// follow in the same order seven ids later: Wednesday is 209 and its W is 216. Some texts repeat,
// such as M for both 214 and 6336, so a phrase can be told apart by its id but not by its text.
constexpr std::string_view kKindsText = R"(<merova-language>
  <orientations>
    <orient id="generic">Generic</orient>
    <orient id="school"><orient id="genericschool">School</orient></orient>
  </orientations>
  <phrases>
    <phrase id="2577"><orientations><orient id="generic" icon="Icons\Individuals.png:1">Supervisor</orient><orient id="school" icon="Icons\Individuals.png:2">Teacher</orient></orientations></phrase>
    <phrase id="2504"><orientations><orient id="generic">Supervisors</orient><orient id="school">Teachers</orient></orientations></phrase>
    <phrase id="2621"><orientations><orient id="generic">All Supervisors</orient><orient id="school">All Teachers</orient></orientations></phrase>
    <phrase id="2581"><orientations><orient id="generic">Location</orient><orient id="school">Room</orient></orientations></phrase>
    <phrase id="2502"><orientations><orient id="generic">Locations</orient><orient id="school">Rooms</orient></orientations></phrase>
    <phrase id="2576"><orientations><orient id="generic">Theme</orient><orient id="school">Subject</orient></orientations></phrase>
    <phrase id="2500"><orientations><orient id="generic">Themes</orient><orient id="school">Subjects</orient></orientations></phrase>
    <phrase id="2486"><orientations><orient id="generic">Participants</orient><orient id="school">Students</orient></orientations></phrase>
    <phrase id="2501">Groups</phrase>
    <phrase id="2505">Equipment</phrase>
    <phrase id="2507">Activities</phrase>
    <phrase id="2487">Conflicts</phrase>
    <phrase id="3765">Days</phrase>
    <phrase id="2506">Weeks</phrase>
    <phrase id="3887">Terms</phrase>
    <phrase id="5945">Holidays</phrase>
    <phrase id="2503" icon="Icons\Time.png:9">Periods</phrase>
    <phrase id="2858">Sets</phrase>
    <phrase id="5514">Time Scales</phrase>
    <phrase id="5294">Cells</phrase>
    <phrase id="3723">Blocked Cells</phrase>
    <phrase id="3834">Time Scale</phrase>
    <phrase id="5318">Periods List</phrase>
    <phrase id="5206">Vocabulary</phrase>
    <phrase id="6537">Assistant</phrase>
    <phrase id="206">Sunday</phrase>
    <phrase id="207">Monday</phrase>
    <phrase id="208">Tuesday</phrase>
    <phrase id="209">Wednesday</phrase>
    <phrase id="210">Thursday</phrase>
    <phrase id="211">Friday</phrase>
    <phrase id="212">Saturday</phrase>
    <phrase id="213">Su</phrase>
    <phrase id="214">M</phrase>
    <phrase id="215">T</phrase>
    <phrase id="216">W</phrase>
    <phrase id="217">Th</phrase>
    <phrase id="218">F</phrase>
    <phrase id="219">Sa</phrase>
    <phrase id="2616">Yes</phrase>
    <phrase id="2617">No</phrase>
    <phrase id="3748">Please choose</phrase>
    <phrase id="3874">Days of the Week</phrase>
    <phrase id="6192">Gender</phrase>
    <phrase id="6193">Male</phrase>
    <phrase id="6194">Female</phrase>
    <phrase id="6336">M</phrase>
    <phrase id="6337">F</phrase>
  </phrases>
</merova-language>
)";

// The record points straight into the text and copies nothing, so the text must outlive it; the
// constants above do. The name has to bring its own quotation marks, as the type does.
ProgramResource Vocabulary(LPCTSTR name, std::string_view text)
{
    // Type comes first, then name. Both are strings, so the compiler wouldn't notice a swap. The
    // size is that of the view, which counts the three bytes of a byte-order mark but no closing
    // null.
    return {L"\"LANGUAGE\"", name, reinterpret_cast<const BYTE*>(text.data()), static_cast<DWORD>(text.size())};
}

// A new vocabulary becomes loadable only once it is listed here, under a name that no other entry
// uses.
const ProgramResource kFixtures[] = {
    Vocabulary(L"\"VOCABTEST_ALPHA\"", kAlphaText),
    Vocabulary(L"\"VOCABTEST_BETA\"", kBetaText),
    Vocabulary(L"\"VOCABTEST_BROKEN\"", kBrokenText),
    Vocabulary(L"\"VOCABTEST_NOROOT\"", kNoRootText),
    Vocabulary(L"\"VOCABTEST_KINDS\"", kKindsText),
};

// The variable exists for its initializer, which registers the array as a side effect. It has to
// stay below the array, because variables of one source file are initialized from top to bottom.
// Nothing here is visible to other source files, so the object file must be linked into the test
// program directly; from a static library the linker could leave it out, and the vocabularies
// would not be registered.
[[maybe_unused]] const bool registered = RegisterProgramResources(kFixtures);

}  // namespace
