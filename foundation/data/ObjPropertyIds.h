#pragma once
// The property ids through which every object is read and written. The id's range fixes the value's
// type, and the ids are stored in timetable files: none may ever change. Where one meaning has an id per
// kind, the name says the kind.

inline constexpr int kPropDeleted = 2;
// A schema row's switches: the property is in use, and it is kept out of lists.
inline constexpr int kPropEnabled = 3;
inline constexpr int kPropUnlisted = 4;
// A time scale holds for every object of a kind: 7 teachers to 12 subjects.
inline constexpr int kPropScaleAllFirst = 7;
inline constexpr int kPropScaleAllLast = 12;
inline constexpr int kPropScaleContinuous = 13;  // a time scale's day runs on into the next
inline constexpr int kPropListOnline = 14;       // a period list's periods are for online activities
inline constexpr int kPropListFilled = 15;       // a period list's changes reach the cells placed at it
inline constexpr int kPropSubjectsPerTerm = 16;  // the students collection reads per-term subjects
// A group's members take part in only some of its activities: its students, its teachers.
inline constexpr int kPropStudentsAny = 17;
inline constexpr int kPropTeachersAny = 18;
inline constexpr int kPropStudentOnline = 19;  // the student does not attend in person
inline constexpr int kPropActivityOnline = 20;
inline constexpr int kPropHolidayBlocks = 21;
inline constexpr int kPropPeriodBlocked = 22;
inline constexpr int kPropPeriodOnline = 23;
inline constexpr int kPropColor = 26;
inline constexpr int kPropCellBlockColor = 27;  // the colour of blocked cells
inline constexpr int kPropSourceActivity = 30;  // the activity a daily change copies
inline constexpr int kPropStartRoom = 31;
inline constexpr int kPropEndRoom = 32;
// A cell's chosen start room and end room.
inline constexpr int kPropCellStartRoom = 33;
inline constexpr int kPropCellEndRoom = 34;
inline constexpr int kPropParents = 40;
inline constexpr int kPropActivitySet = kPropParents;  // an activity's parent is its set
inline constexpr int kPropChildren = 41;
inline constexpr int kPropActivities = 42;  // the activities the object takes part in
inline constexpr int kPropSameDayAs = 47;
// A period list's day selection: its days, its further objects, its weekdays and its dates.
inline constexpr int kPropSelectionDays = 48;
inline constexpr int kPropSelectionObjects = 49;
// A time scale's objects of a kind: 50 teachers to 55 subjects.
inline constexpr int kPropScaleObjsFirst = 50;
inline constexpr int kPropScaleObjsLast = 55;
// A subject's students, teachers, terms and the subjects it may not overlap; its rooms are 74.
inline constexpr int kPropSubjectStudents = 57;
inline constexpr int kPropSubjectTeachers = 58;
inline constexpr int kPropSubjectTerms = 59;
inline constexpr int kPropSubjectMayNotOverlap = 60;
inline constexpr int kPropGroupStudents = 61;
inline constexpr int kPropGroupTeachers = 62;
inline constexpr int kPropGroupMayNotOverlap = 63;
inline constexpr int kPropGroupMayOverlap = 64;
inline constexpr int kPropStudentGroups = 65;
inline constexpr int kPropStudentElectives = 66;
inline constexpr int kPropStudentSubjects = 67;
inline constexpr int kPropStudentTerms = 68;
inline constexpr int kPropTeacherGroups = 69;
inline constexpr int kPropTeacherSubjects = 70;
// A room's equipment (with the items present), subjects and distances (with the minutes).
inline constexpr int kPropRoomEquipment = 71;
inline constexpr int kPropRoomSubjects = 72;
inline constexpr int kPropRoomDistances = 73;
inline constexpr int kPropSubjectRooms = 74;
inline constexpr int kPropEquipmentRooms = 75;
// An activity's lists of the resource kinds: 76 teachers, then one id per kind up to 81 subjects.
inline constexpr int kPropActivityTeachers = 76;
inline constexpr int kPropActivityEquipment = 79;
inline constexpr int kPropActivitySubjects = 81;
inline constexpr int kPropMainTeachers = 82;
inline constexpr int kPropAssistants = 83;
inline constexpr int kPropObservers = 84;
// The occurrence of an activity or a set.
inline constexpr int kPropDays = 85;
inline constexpr int kPropPeriods = 86;
inline constexpr int kPropWeeks = 87;
inline constexpr int kPropTerms = 88;
inline constexpr int kPropMaxStudentsPerGroup = 89;
inline constexpr int kPropCellTerms = 90;
inline constexpr int kPropCellWeeks = 91;
inline constexpr int kPropCellDays = 92;
inline constexpr int kPropCellPeriods = 93;
// A cell's chosen objects of a resource kind: 94 plus the kind, 94 teachers to 99 subjects.
inline constexpr int kPropCellChoicesFirst = 94;
inline constexpr int kPropCellChoicesLast = 99;
// The chosen objects of the teacher roles follow: 101 assistants, 102 observers.
inline constexpr int kPropChosenMainTeachers = 100;
inline constexpr int kPropChosenAssistants = 101;
inline constexpr int kPropChosenObservers = 102;
inline constexpr int kPropStudentTermSubjects = 114;
inline constexpr int kPropSubjectTermStudents = 115;
inline constexpr int kPropCount = 118;  // the number of objects a list holds
inline constexpr int kPropSubjectMaxStudents = 119;  // 0: no limit
inline constexpr int kPropGroupStudentsTotal = 120;
inline constexpr int kPropGroupManualStudents = 121;
// A group's limits of students: in total (0: none), and of each gender (below 0: none).
inline constexpr int kPropGroupStudentLimit = 122;
inline constexpr int kPropGroupMaleLimit = 123;
inline constexpr int kPropGroupFemaleLimit = 124;
inline constexpr int kPropGroupMaxStudents = 125;  // beside each group of an activity's per-group maxima
inline constexpr int kPropTeacherMaxStudents = 126;
inline constexpr int kPropManualStudents = 127;
inline constexpr int kPropMaxStudents = 128;
inline constexpr int kPropMaxStudentsMale = 129;
inline constexpr int kPropMaxStudentsFemale = 130;
// A room's limits at the same time: students, people, groups and activities.
inline constexpr int kPropRoomMaxStudents = 131;
inline constexpr int kPropRoomMaxPeople = 132;
inline constexpr int kPropRoomMaxGroups = 133;
inline constexpr int kPropRoomMaxActivities = 134;
inline constexpr int kPropEquipmentCount = 135;  // the items of an equipment in stock
inline constexpr int kPropLength = 136;
inline constexpr int kPropLengthMax = 138;
inline constexpr int kPropQuantity = 139;  // an activity's planned quantity
inline constexpr int kPropSpan = 141;
inline constexpr int kPropOccurrences = 142;
inline constexpr int kPropDayInterval = 143;
inline constexpr int kPropWeekInterval = 144;
inline constexpr int kPropCellSeqNum = 145;  // as the document numbers the cell
inline constexpr int kPropCellManualSeqNum = 146;
inline constexpr int kPropAge = 149;
inline constexpr int kPropTeacherUnits = 150;
inline constexpr int kPropUnits = 151;
inline constexpr int kPropGender = 154;
// A collection's list settings.
inline constexpr int kPropSortBy = 155;
inline constexpr int kPropQtySum = 156;
inline constexpr int kPropTimeQtySum = 157;
inline constexpr int kPropQtyCells = 158;
inline constexpr int kPropPeriodBreak = 159;  // 0 none, 1 a break, 2 a short break
inline constexpr int kPropScaleAllObjects = 160;  // the time scale holds for every object
inline constexpr int kPropListAllDays = 161;      // the period list holds on every day
// The groups collection's participation of students and of teachers: 0 each group's own, 1 all, 2 some.
inline constexpr int kPropStudentsMode = 162;
inline constexpr int kPropTeachersMode = 163;
inline constexpr int kPropLocationType = 164;
// A time scale's units, the period list its periods column shows and how the periods are sized.
inline constexpr int kPropScaleTimeUnits = 177;
inline constexpr int kPropScalePeriodsColumn = 178;
inline constexpr int kPropScalePeriodsSize = 179;
// The activities' per-cell settings: 165 plus the kind for kinds 0 to 5, 171 to 173 the teacher roles.
inline constexpr int kPropFirstPerCell = 165;
inline constexpr int kPropFirstRolePerCell = 171;
inline constexpr int kPropLastPerCell = 173;
inline constexpr int kPropCheckConflicts = 174;
// The institution's type (an index of the orientation table) and whether its activities are online.
inline constexpr int kPropSchoolType = 175;
inline constexpr int kPropSchoolOnline = 176;
inline constexpr int kPropSetType = 180;
inline constexpr int kPropDefaultSetType = 181;
inline constexpr int kPropPosition = 182;  // asked for by descriptors: enumeration values by position
inline constexpr int kPropDayWeekdays = 185;
inline constexpr int kPropSelectionWeekdays = 186;
inline constexpr int kPropWeekdays = 187;  // of the occurrence of an activity or a set
inline constexpr int kPropTermWeekdays = 188;
inline constexpr int kPropModes = 189;  // of a schema row: the working modes that show the property
// The start times of the kinds, 193 to 198, merge to the earliest; other times to the latest.
inline constexpr int kPropFirstStartTime = 193;
inline constexpr int kPropPeriodStartTime = kPropFirstStartTime;
inline constexpr int kPropPeriodFilledStart = 194;  // where the range that counts as filled starts
inline constexpr int kPropScaleStartTime = 195;
inline constexpr int kPropStartTime = 196;
inline constexpr int kPropCellStartTime = 197;
inline constexpr int kPropLastStartTime = 198;
inline constexpr int kPropHolidayStartTime = kPropLastStartTime;
inline constexpr int kPropPeriodEndTime = 201;
inline constexpr int kPropPeriodFilledEnd = 202;
inline constexpr int kPropScaleEndTime = 203;
inline constexpr int kPropEndTime = 204;
inline constexpr int kPropCellEndTime = 205;
inline constexpr int kPropHolidayEndTime = 206;
inline constexpr int kPropMinutesFromHome = 210;  // of the institution: between frontal and online activities
// A time scale's rows: their length, the division of each and the step of placing activities.
inline constexpr int kPropScaleInterval = 211;
inline constexpr int kPropScaleSubInterval = 212;
inline constexpr int kPropScalePrecision = 213;
inline constexpr int kPropRangeLength = 214;  // the minutes from a period's or a time scale's start to its end
inline constexpr int kPropCellLength = 217;
inline constexpr int kPropDayDate = 220;
inline constexpr int kPropSelectionStart = 221;
inline constexpr int kPropSelectionEnd = 222;
inline constexpr int kPropStartDate = 223;  // of a week or a term
inline constexpr int kPropEndDate = 224;
inline constexpr int kPropBirthDate = 225;
inline constexpr int kPropFromDate = 226;  // of the occurrence of an activity or a set
inline constexpr int kPropToDate = 227;
// The institution's own texts.
inline constexpr int kPropSchoolName = 231;
inline constexpr int kPropSchoolNumber = 232;
inline constexpr int kPropSchoolDirector = 233;
inline constexpr int kPropSchoolPhone = 234;
inline constexpr int kPropSchoolFax = 235;
inline constexpr int kPropSchoolEmail = 236;
inline constexpr int kPropSchoolTelegram = 237;
inline constexpr int kPropSchoolWebsite = 238;
inline constexpr int kPropSchoolAddress = 239;
inline constexpr int kPropSchoolDescription = 240;
inline constexpr int kPropSchoolNote = 241;
// A schema row's texts: its default column width, its widths per shown property, the attribute that
// stores the property and its possible values.
inline constexpr int kPropColWidth = 242;
inline constexpr int kPropOtherColWidths = 243;
inline constexpr int kPropXmlTag = 244;
inline constexpr int kPropPossibleValues = 245;
inline constexpr int kPropName = 246;
inline constexpr int kPropShortName = 250;
inline constexpr int kPropShortOrName = 251;
inline constexpr int kPropId = 252;
inline constexpr int kPropEmail = 253;
inline constexpr int kPropPhone = 254;
inline constexpr int kPropTelegramChannel = 255;
inline constexpr int kPropNote = 256;
inline constexpr int kPropDepartments = 257;
// The name and the identifier that show also for a deleted object.
inline constexpr int kPropNameAlias = 258;
inline constexpr int kPropIdAlias = 259;
inline constexpr int kPropTermYear = 261;
inline constexpr int kPropTermType = 262;
inline constexpr int kPropCultureDate = 263;
inline constexpr int kPropLongNames = 264;  // asked for by descriptors: enumeration values in long form
inline constexpr int kPropRangeLengthText = 265;
// A resource's planned and scheduled quantities.
inline constexpr int kPropTotalPlannedQty = 267;
inline constexpr int kPropScheduled = 268;
inline constexpr int kPropUnscheduled = 269;
inline constexpr int kPropMaxPlannedQty = 270;
inline constexpr int kPropUnassignedQty = 271;
inline constexpr int kPropLengthText = 272;
inline constexpr int kPropSpanText = 273;
inline constexpr int kPropQuantityText = 274;
inline constexpr int kPropActivityScheduled = 275;
inline constexpr int kPropActivityUnscheduled = 276;
inline constexpr int kPropCellUnits = 277;  // a cell's length in its activity's counting unit
inline constexpr int kPropSubjectTypes = 279;
inline constexpr int kPropSubjectLevels = 280;
inline constexpr int kPropGroupGrade = 281;
inline constexpr int kPropGroupSection = 282;
inline constexpr int kPropStudentEnrolled = 283;
inline constexpr int kPropTeacherJobCode = 284;
inline constexpr int kPropTeacherEmployers = 285;
inline constexpr int kPropTeacherEmployerQuantity = 286;
inline constexpr int kPropActivityTypes = 287;
inline constexpr int kPropSection = 288;
inline constexpr int kPropActivityStudentsTotal = 289;
inline constexpr int kPropTimes = 290;
inline constexpr int kPropActivityLink = 291;
inline constexpr int kPropLevels = 292;
inline constexpr int kPropActivityEmployer = 293;
inline constexpr int kPropCellType = 294;
inline constexpr int kPropCellNote = 295;
inline constexpr int kPropCellLink = 296;
// The ids from here on are the properties the user defines.
inline constexpr int kPropFirstExtra = 298;
