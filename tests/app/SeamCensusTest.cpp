// SeamCensusTest.cpp: the records of calls by which a lower layer reaches an
// upper one (structures with function-pointer members), listed by name with
// their members, and beside them the main loop's steps, which a test hands
// in place of the real ones. What the windows are only told goes as a notice
// (bridge/Notice.h); a new record, or a new member of one, is a deliberate
// act: it fails here until it is added to the list below. Each folder fills
// the records in its own fills file, <folder>/<Folder>Fills.cpp; the few
// places that set one elsewhere are listed with their reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The layer folders and the program's, whose headers are counted.
const char* const FOLDERS[] = {"core",     "world",      "annex",   "units",   "engagement",
                               "missions", "simulation", "widgets", "bridge",  "windows",
                               "mapwin",   "platform",   "app"};

struct CallRecord {
    std::string header;   // path from the source root
    std::string name;
    std::vector<std::string> members;
};

// The records as they stand, header by header (paths in order), each with
// its members in the order declared.
const std::vector<CallRecord> KNOWN = {
    {"annex/AnnexCalls.h", "AnnexCalls",
     {"computeWeaponPerformance", "usableRange", "buildPerformanceTable", "closeViewerTablesUsers",
      "releaseViewerTables", "tempAnnexOpened"}},
    {"app/MainLoop.h", "MainLoopSteps",
     {"animationStep", "interfaceStep", "refreshScreen", "arenaStep", "navigatorStep", "environmentStep",
      "idleBetweenSteps"}},
    {"bridge/WindowCalls.h", "WindowCalls",
     {"makeEvaluationWindow", "makePictureWindow", "makeMessageWindow",
      "makeAnimationWindow", "makeAirOperationsWindow", "openReloadWeaponSelection", "openARMTargetSelection",
      "findWindowByType", "animationsOn",
      "canPlayCue", "cueSound",
      "isInMapIdList", "getFormationPick", "getFormationUnit", "playReportSound"}},
    {"core/CoreCalls.h", "CoreCalls",
     {"fatal", "error", "post", "watch", "loadSymbolSet", "symbolSet", "saveWindowLayout", "loadWindowLayout",
      "findSide", "getCurrentSide", "setCurrentSide", "getSideList", "makeEvent", "playSound", "findUnit"}},
    {"engagement/EngagementCalls.h", "EngagementCalls",
     {"makeContactUpdateEvent", "makeRemoveEmptyEntryEvent", "makeContactAreaEvent", "setRelation",
      "getRelation", "canSelectUnit", "onNewContact", "getUnitContactFlags", "getPlaneRecContactFlags",
      "unitMayMarkContacts", "planesMayMarkContacts", "postGameMessage", "getBaseName", "findRecordName",
      "getSensorRoleText", "getFormationPick", "getFormationUnit", "openAirOperations", "makeNewUnitEvent",
      "makeGunFireEvent", "makeReloadEvent", "checkVictoryConditions2", "recordViolation", "recordUnitEvent",
      "isContactOfPlayer", "showWeaponFire", "showWeaponAnimation", "pointValidForType",
      "makeWeaponTargetEvent", "makeWeaponStepEvent", "makeClearPathEvent", "makeMultiActionEvent",
      "showWeaponImpact", "addTimedMapRing", "addToAALog"}},
    {"mapwin/MenuCommands.h", "MenuFileCalls",
     {"askForFileName", "runFileDialog", "saveGame", "startScenarioSelection", "openLoadFileDialog"}},
    {"missions/MissionsCalls.h", "MissionsCalls",
     {"makeMissionEvent", "makeSetSensorsEvent", "makeAttackExecutionEvent", "getSide", "notifyParentUnit",
      "makeShareContactsEvent", "joinGroup", "roleClass", "removeMissionEvents", "setPosture",
      "getCapabilities", "copyRecordName", "copyPlaneRecordName", "copySubRecordName", "copyShipRecordName",
      "copyFacilityRecordName", "cancelAircraftLaunches", "listSides",
      "findSide", "getSideText", "showMessageWindow", "runModalWindow", "showEndOfGamePicture",
      "showEvaluationText"}},
    {"simulation/SimulationCalls.h", "SimulationCalls",
     {"saveGame", "refreshGameWindows", "isWindowKindOpen", "yieldTimeslice", "resetCueCount",
      "makeRemoveEmptyEntryEvent", "loadMissionNames", "idleBetweenSteps", "updateClockWindow", "allocateWeapons",
      "openArmTargetWindow",
      "showPlaneLaunchAnimation", "showPlaneLandAnimation",
      "unitDeleted", "openReloadWeaponSelection", "setBusyCursor", "setNormalCursor", "openCompressionDialog",
      "startMovieMaker", "stopMovieMaker", "filterSaveStream", "startAllegro", "installKeyboard", "installMouse",
      "exitAllegro", "clearKeyboardBuffer", "waitForConsoleKey", "setMouseSpeed", "loadPaletteFile",
      "savePaletteFile", "buildSoundManager", "setGraphicsMode640x480", "showTitlePicture", "playIntroSample",
      "stopIntroSample", "playTitleAnimation", "shutdownWorld"}},
    {"units/UnitsCalls.h", "UnitsCalls",
     {"sideExists", "isFocusUnit", "clearFocus", "tellMission", "tellMissionChanged", "tellPlaneRecSplit",
      "tellLoadoutChanged", "askMission", "missionTest", "addPlaneRecToMission", "addPlaneRecID",
      "checkVictoryConditions2", "openSideRecord", "addUnitToSide", "processUnitMission",
      "setUnitGroup", "setPlaneMissions", "areHostile", "doctrineDecision", "getGameOptions",
      "pathChanged", "collectContacts", "findContact", "entryAddMember", "entryRemoveMember", "missionUnitEvent",
      "getLandDestination", "postGameMessage", "areFriendly", "getBaseName", "getUnitMissionInfo",
      "missionReleaseUnit", "checkVictoryConditions", "computeIntercept", "buildNavPath", "createSonobuoyLeg",
      "findSonobuoyType", "refreshUnit", "getUnitMissionID", "canUnitEngage", "findEngagingMount",
      "userSetMissionUnitSensors", "planeCapability", "updateAllMissions", "makeSetSpeedEvent",
      "makeDeleteUnitEvent", "dropQueuedAttacksOn", "makeTowedArrayEvent", "makeSetSensorsEvent", "makeStationEvent",
      "makeSetAltitudeEvent", "makeLaunchAircraftEvent", "getSensorSetting", "makeMergeUnitEntriesEvent",
      "makeSetCurrentEntryEvent", "getMultiAction", "switchesSensorType", "makeLandEvent",
      "makeMissionUnitEvent", "makeUnitReadyEvent", "getReadyRecordID", "setReadyRecordID",
      "makeMultiActionEvent", "makeMultiActionAmounts", "getLaunchRecordID", "readdressLaunchEvent",
      "makeDropSonobuoyEvent", "makeLandOrRefuelEvent", "unitDestroyed", "setUnitPath", "detachFromGroup", "legValidForUnit", "getMountStatusText"}},
    {"widgets/WidgetsCalls.h", "WidgetsCalls", {"saveModalScreenshot"}},
    {"windows/WindowsCalls.h", "WindowsCalls",
     {"makeMainWindow", "openLoadFileDialog",
      "openOverviewWindow", "isMapWindowActive", "buildInterceptCandidates", "openInterceptWindow",
      "buildAirOpsList", "mapPrefs", "openFormationWindow", "openFormationPreferences",
      "readZoomLayout", "buildZoomLayout", "saveZoomLayout", "readFormationLayout", "buildFormationLayout",
      "saveFormationLayout", "waitTitleSecond"}},
    {"world/WorldCalls.h", "WorldCalls",
     {"getCurrentSideID", "getThreatZoneList", "isVisibleToPlayer", "isContactOfPlayer", "handlePathReturn"}},
};

std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every `struct Name {` of the text whose body (to its matching brace)
// declares a member `(*name)(`: the first such name of each declaration, so
// that a parameter that is itself a call (`bool (*whileShown)()`) is no
// member. Comments are left out first.
void FindCallRecords(const std::string& header, const std::string& text, std::vector<CallRecord>& out)
{
    static const std::regex opening(R"(\bstruct\s+(\w+)\s*\{)");
    static const std::regex member(R"(\(\s*\*\s*(\w+)\s*\)\s*\()");
    static const std::regex comment(R"(//[^\n]*)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), opening); it != std::sregex_iterator(); ++it) {
        size_t end = static_cast<size_t>(it->position(0) + it->length(0));
        const size_t start = end;
        for (int depth = 1; depth > 0 && end < text.size(); ++end)
            depth += text[end] == '{' ? 1 : text[end] == '}' ? -1 : 0;
        const std::string body = std::regex_replace(text.substr(start, end - start), comment, "");
        CallRecord record{header, (*it)[1].str(), {}};
        std::istringstream declarations(body);
        for (std::string declaration; std::getline(declarations, declaration, ';');) {
            std::smatch m;
            if (std::regex_search(declaration, m, member))
                record.members.push_back(m[1].str());
        }
        if (!record.members.empty())
            out.push_back(std::move(record));
    }
}

std::vector<CallRecord> FindTreeCallRecords(const std::filesystem::path& root)
{
    std::vector<CallRecord> found;
    for (const char* folder : FOLDERS) {
        std::vector<std::filesystem::path> headers;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".h")
                headers.push_back(entry.path());
        std::sort(headers.begin(), headers.end());
        for (const auto& path : headers)
            FindCallRecords(path.lexically_relative(root).generic_string(), ReadWhole(path), found);
    }
    return found;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

TEST(SeamCensus, EveryRecordOfCallsIsOnTheList)
{
    const std::vector<CallRecord> found = FindTreeCallRecords(TESSARN_SOURCE_DIR);
    std::map<std::string, const CallRecord*> known;
    for (const CallRecord& record : KNOWN)
        known[record.header + " " + record.name] = &record;
    size_t members = 0;
    for (const CallRecord& record : found) {
        members += record.members.size();
        const auto it = known.find(record.header + " " + record.name);
        if (it == known.end()) {
            ADD_FAILURE() << "a new record of calls, not on the list: " << record.header << " " << record.name
                          << " {" << Joined(record.members) << "}";
            continue;
        }
        EXPECT_EQ(Joined(record.members), Joined(it->second->members))
            << "the members of " << record.header << " " << record.name << " changed";
        known.erase(it);
    }
    for (const auto& [where, record] : known)
        ADD_FAILURE() << "on the list but gone from the tree (take it off): " << where;
    // The figures, for the log.
    std::cout << "records of calls: " << found.size() << ", members: " << members << "\n";
}

// The program's own places that set calls outside their folder's fills file:
// the file, how many sets it holds and why. Each is a scoped switch that
// sets, runs and puts back, or a call that follows the program's state while
// it runs.
struct SetsOutsideFills {
    int count;
    const char* why;
};
const std::map<std::string, SetsOutsideFills> SETS_OUTSIDE_FILLS = {
    {"annex/TempAnnex.cpp", {1, "the viewer tables' release, set when the first such table is made"}},
    {"app/MainLoop.cpp", {2, "the loop's idle call, set while a loop turns and put back after"}},
    {"app/ProgramMain.cpp", {1, "the headless run's report handlers, put back when it ends"}},
    {"engagement/SideContactsList.cpp", {1, "the side record look-ups of the Arena's list that is current"}},
    {"missions/SideManager.cpp", {3, "the side calls of the side manager that is current"}},
    {"simulation/HeadlessRun.cpp", {5, "the headless tally's reports and idle call, each put back"}},
    {"simulation/ScenarioFile.cpp", {2, "the loader's fatal catch, put back when the load ends"}},
    {"units/UnitList.cpp", {1, "the unit look-up of the unit list that is current"}},
    {"windows/Interface.cpp", {2, "the modal loops' screenshot call, for as long as the Interface lives"}},
};

// Every Seam a program header declares holds one of the records above: a
// single call that reaches upward is a member of its layer's record, not a
// seam of its own.
TEST(SeamCensus, EverySeamHoldsARecordOfTheList)
{
    static const std::regex declared(R"(\bSeam<\s*([\w:]+)\s*>\s*&\s*(\w+)\s*\(\s*\))");
    std::set<std::string> records;
    for (const CallRecord& record : KNOWN)
        records.insert(record.name);
    int seams = 0;
    for (const char* folder : FOLDERS)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(TESSARN_SOURCE_DIR) / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h")
                continue;
            const std::string text = ReadWhole(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), declared); it != std::sregex_iterator();
                 ++it) {
                ++seams;
                EXPECT_EQ(records.count((*it)[1].str()), 1u)
                    << entry.path().lexically_relative(TESSARN_SOURCE_DIR).generic_string() << ": " << (*it)[2]
                    << " holds " << (*it)[1] << ", no record of the list: make the call a member of its layer's record";
            }
        }
    EXPECT_GE(seams, 10);
}

// How many times text sets calls: a seam's Set, or its SetMember (one member
// of its record, as a place that follows the current state sets its call).
// Comments are left out.
int CountSets(const std::string& text)
{
    static const std::regex comment(R"(//[^\n]*)");
    static const std::regex seamSet(R"(\b\w+Seam\(\)\s*\.\s*Set(Member)?\s*\()");
    // Most files name no seam at all: they are passed over without a regex.
    if (text.find("Seam()") == std::string::npos)
        return 0;
    const std::string code = std::regex_replace(text, comment, "");
    return static_cast<int>(std::distance(std::sregex_iterator(code.begin(), code.end(), seamSet),
                                          std::sregex_iterator()));
}

// Every program source that sets calls is its folder's fills file,
// <folder>/<Folder>Fills.cpp, or one of the places above with as many sets
// as listed: a maintainer finds where a member lands in one file per folder.
TEST(SeamCensus, EveryRecordIsFilledFromItsFoldersFillsFile)
{
    std::map<std::string, SetsOutsideFills> outside = SETS_OUTSIDE_FILLS;
    for (const char* folder : FOLDERS) {
        std::string fillsName = folder;
        fillsName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(fillsName[0])));
        const std::string fillsFile = std::string(folder) + "/" + fillsName + "Fills.cpp";
        const std::filesystem::path root = std::filesystem::path(TESSARN_SOURCE_DIR) / folder;
        std::vector<std::filesystem::path> sources;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                sources.push_back(entry.path());
        std::sort(sources.begin(), sources.end());
        for (const auto& path : sources) {
            const std::string relative = path.lexically_relative(TESSARN_SOURCE_DIR).generic_string();
            const int sets = CountSets(ReadWhole(path));
            if (sets == 0 || relative == fillsFile)
                continue;
            const auto listed = outside.find(relative);
            if (listed == outside.end()) {
                ADD_FAILURE() << relative << " sets calls " << sets << " time(s): move the fill into " << fillsFile
                              << ", or list the place with its reason";
                continue;
            }
            EXPECT_EQ(sets, listed->second.count)
                << relative << " sets calls a different number of times than listed (" << listed->second.why
                << "): a new fill belongs in " << fillsFile;
            outside.erase(listed);
        }
    }
    for (const auto& [file, listed] : outside)
        ADD_FAILURE() << "listed as setting calls but sets none (take it off): " << file;
}

// The counter: a seam's Set or SetMember and a single setter's call count, a
// declaration and a comment do not.
TEST(SeamCensus, TheCounterTakesSetsNotDeclarations)
{
    const struct {
        const char* text;
        int sets;
    } cases[] = {
        {"    CoreCallsSeam().Set(calls);\n", 1},
        {"    return CoreCallsSeam().Set(calls);\n", 1},
        {"    CoreCallsSeam().SetMember(&CoreCalls::findUnit, &Find);\n", 1},
        {"    previous = UnitsCallsSeam().SetMember(&UnitsCalls::makeLandEvent, nullptr);\n", 1},
        {"    M SetMember(M Held::*member, std::type_identity_t<M> value)\n", 0},
        {"    // CoreCallsSeam().Set(calls) is done by the fills.\n", 0},
        {"    const CoreCalls calls = CoreCallsSeam().Get();\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountSets(c.text), c.sets) << c.text;
}

// The finder itself: a record is one struct with a function-pointer member,
// a nested brace does not end it early, and a struct of plain data is none.
TEST(SeamCensus, TheFinderCountsEachRecordOfCallsOnce)
{
    const std::string text = "struct Plain { int a; };\n"
                             "struct Calls {\n"
                             "    void (*tell)(int value) = nullptr;\n"
                             "    struct Inner { int b; } inner{};\n"
                             "    bool (*ask)() = nullptr;\n"
                             "    // A comment that names (*noMember)(...); in passing.\n"
                             "    void (*show)(int picture, bool (*whileShown)()) = nullptr;\n"
                             "};\n"
                             "using Loose = void (*)(int);\n";
    std::vector<CallRecord> found;
    FindCallRecords("x/Calls.h", text, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Calls");
    EXPECT_EQ(found[0].members, (std::vector<std::string>{"tell", "ask", "show"}));
}

}  // namespace
