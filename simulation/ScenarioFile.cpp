// ScenarioFile.cpp: loading and saving scenario and saved-game files.
//
// A save writes the sections into a temporary file beside the target, flushes
// and syncs it, and renames it over the target only when every section was
// written: a failure or a crash part way leaves the last good file as it was.
//
// A load keeps the running world aside, whole, while it builds the new one in
// its place: the world objects, and what the section readers change beyond
// them (the scenario name and description, the annex tables and reference
// lists, the viewer's platform lists and the sensor indexes, the compression, the sonar conditions, the launch-list text and the
// few flags of the arena reader). After every section the stream and the
// reader's answer are checked, and a fatal report raised while reading counts
// as a damaged file. Any failure deletes what was built and puts the running
// world back; only a load read to the end replaces it.
#include "simulation/ScenarioFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/FailureCause.h"
#include "core/LaunchListText.h"
#include "core/Scen2ui.h"
#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "engagement/PairGeometry.h"
#include "engagement/SonarConditions.h"
#include "missions/SideManager.h"
#include "platform/Path.h"
#include "simulation/Arena.h"
#include "simulation/IniFile.h"
#include "simulation/LoadSeed.h"
#include "simulation/SimulationCalls.h"
#include "simulation/TimeCompression.h"
#include "units/DetectionOptions.h"
#include "units/Group.h"
#include "world/Environment.h"
#include "world/GISManager.h"
#include "world/Map.h"
#include "world/Navigator.h"
#include "world/OpenedFilePath.h"

namespace {

// ---------------------------------------------------------------------------
// Saving

// The tests' filter of the save's stream; none in the program.
SaveStreamFilter gSaveStreamFilter = nullptr;

// An output buffer over a file descriptor that remembers a failed write and
// notes its cause: the path given (the file the player asked for, not the
// temporary written) and the system's text.
class FileSink : public std::streambuf {
public:
    FileSink(int fd, const std::string& path) : fd_(fd), path_(path) { setp(buffer_, buffer_ + sizeof buffer_); }

    // Writes what is buffered; false once any write has failed.
    bool Drain()
    {
        const char* next = pbase();
        while (!failed_ && next < pptr()) {
            const ssize_t written = ::write(fd_, next, static_cast<size_t>(pptr() - next));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                failed_ = true;
                NoteFailedPath(path_, written < 0 ? errno : ENOSPC);
            } else
                next += written;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return !failed_;
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return Drain() ? 0 : -1; }

private:
    int fd_;
    const std::string& path_;
    bool failed_ = false;
    char buffer_[1 << 16];
};

// Notes which section a failed save stopped in, after any deeper cause.
bool CheckSection(std::ostream& out, bool written, const char* section)
{
    if (written && out)
        return true;
    NoteFailureCause(std::string("the ") + section + " section could not be written");
    return false;
}

// Every section of the running world, in file order; false when a world
// object is missing, the map writer answers false or the stream fails. The
// sections after a failed one are not written.
bool WriteSections(std::ostream& out, ScenarioFileForm form)
{
    if (gAdmin == nullptr || gMap == nullptr || gEnvironment == nullptr || gArena == nullptr ||
        gNavigator == nullptr) {
        NoteFailureCause("no game is open");
        return false;
    }
    const bool savedGame = form == ScenarioFileForm::SAVED_GAME;
    gAdmin->WriteHeader(out, savedGame ? 0 : 1);
    if (!CheckSection(out, true, "header"))
        return false;

    // The settings block: the values in force. A scenario leaves them to the
    // player's INI file.
    if (savedGame) {
        const uint8_t inForce = Scen2ui::GetSymbolSet();
        const uint8_t symbolSet = inForce != 0 ? inForce : (gIniSettings.symbolSet == 2 ? 2 : 1);
        SaveField<uint16_t>(out, DetectionOptions::GetRealismLevel());
        SaveField<uint16_t>(out, gIniSettings.executiveOfficerAssistance);
        SaveField<uint8_t>(out, symbolSet);
        if (!CheckSection(out, true, "settings"))
            return false;
    }

    if (!CheckSection(out, gMap->Save(out), "map"))
        return false;
    gEnvironment->Save(out);
    if (!CheckSection(out, true, "weather"))
        return false;
    gArena->Save(out);
    if (!CheckSection(out, true, "arena"))
        return false;
    gNavigator->Save(out);
    if (!CheckSection(out, true, "navigator"))
        return false;
    if (savedGame) {
        Scen2ui::SaveOrderOfBattle(out);
        if (!CheckSection(out, true, "notes"))
            return false;
    }
    return CheckSection(out, Scen2ui::SaveWindowLayout(out), "window layout");
}

// Makes sure a rename into the folder of `file` is on disk; best effort.
void SyncFolderOf(const std::string& file)
{
    const size_t slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes the sections into the open temporary file `fd` and closes it; true
// when all of them reached the disk. A failure notes its cause, naming the
// file at `shownPath`, the one the save was asked for.
bool WriteTemporary(int fd, const std::string& shownPath, ScenarioFileForm form)
{
    bool written = false;
    {
        FileSink sink(fd, shownPath);
        std::unique_ptr<std::streambuf> filter = gSaveStreamFilter != nullptr ? gSaveStreamFilter(sink) : nullptr;
        std::ostream out(filter != nullptr ? filter.get() : &sink);
        written = WriteSections(out, form);
        out.flush();
        written = written && static_cast<bool>(out) && sink.Drain();
        if (written && !out)
            NoteFailureCause("the window layout section could not be written");
    }
    if (written && ::fsync(fd) != 0) {
        NoteFailedPath(shownPath, errno);
        written = false;
    }
    if (::close(fd) != 0) {
        NoteFailedPath(shownPath, errno);
        written = false;
    }
    return written;
}

// ---------------------------------------------------------------------------
// Loading

// The five world objects.
struct WorldObjects {
    ScenarioAdmin* admin = nullptr;
    Map* map = nullptr;
    Environment* environment = nullptr;
    Arena* arena = nullptr;
    Navigator* navigator = nullptr;
};

WorldObjects InstalledObjects()
{
    return {gAdmin, gMap, gEnvironment, gArena, gNavigator};
}

// Makes `world` the running one: the globals, and what an Arena installs for
// the model (the arena state, its unit and entry lists, its side manager).
void InstallObjects(const WorldObjects& world)
{
    gAdmin = world.admin;
    gMap = world.map;
    gEnvironment = world.environment;
    gNavigator = world.navigator;
    gArena = world.arena;
    if (world.arena != nullptr) {
        gam2arena::SetArenaAccess(world.arena);
        UnitList::SetArenaList(&world.arena->GetUnitList());
        SideContactsList::SetArenaList(&world.arena->GetEntryList());
        InstallSideManagerCalls(&world.arena->GetSideManager());
    }
}

// Deletes the running world objects in the order of shutdown (the Arena
// tears down the annex tables and reference lists with it) and leaves every
// global null.
void DeleteInstalledObjects()
{
    PairGeometry::Close();   // its threads read the map
    delete gEnvironment;
    gEnvironment = nullptr;
    delete gNavigator;
    gNavigator = nullptr;
    delete gArena;                     // clears gArena
    gArena = nullptr;
    delete gMap;
    gMap = nullptr;
    delete gAdmin;
    gAdmin = nullptr;
}

// What the section readers change beyond the world objects, as one world
// holds it. Take moves or copies it out, Put puts it back.
struct WorldState {
    std::string name;
    std::string description;
    AnnexTables tables;                // swapped out of Annex::Tables()
    std::string referenceLists;        // their saved form
    Annex::PlatformListSet platformLists;   // swapped out, as the tables
    Annex::SensorIndexSet sensorIndexes;    // likewise
    bool mapValid = false;
    int16_t userCompression = 0;
    bool timeLock = false;
    uint8_t legacyA = 0;
    uint8_t legacyB = 0;
    uint8_t databasePresent = 0;
    ArenaStepState step;
    uint16_t czInterval = 0, czWidth = 0, czFirst = 0, czLast = 0;
    int16_t layerDepth = 0;
    uint8_t groupNames = 0;
    std::vector<char> launchList;

    void Take()
    {
        name.assign(ScenarioAdmin::GetScenarioName());
        description.assign(ScenarioAdmin::GetScenarioDescription());
        Annex::Tables().Swap(tables);
        std::ostringstream lists(std::ios::binary);
        Annex::SaveReferenceLists(lists);
        referenceLists = lists.str();
        Annex::SwapPlatformLists(platformLists);
        Annex::SwapSensorIndexes(sensorIndexes);
        mapValid = Map::IsMapValid();
        userCompression = GetUserTimeCompression();
        timeLock = IsTimeLocked();
        legacyA = GetLegacyLayoutA();
        legacyB = GetLegacyLayoutB();
        databasePresent = GetDatabasePresent();
        step = GetArenaStepState();
        czInterval = SonarConditions::czInterval;
        czWidth = SonarConditions::czWidth;
        czFirst = SonarConditions::czFirst;
        czLast = SonarConditions::czLast;
        layerDepth = SonarConditions::layerDepth;
        groupNames = Group::GetNameCounter();
        launchList.assign(gLaunchListText, gLaunchListText + LaunchListText::TEXT_SIZE);
    }

    // Needs: the tables and lists now installed are no world's (deleted with
    // the Arena that held them, or already taken). What the readers built
    // beside them (platform lists, sensor indexes) goes with this holder.
    void Put()
    {
        ScenarioAdmin::SetScenarioName(name.c_str());
        ScenarioAdmin::SetScenarioDescription(description.c_str());
        Annex::Tables().Delete();
        Annex::Tables().Swap(tables);
        std::istringstream lists(referenceLists, std::ios::binary);
        Annex::LoadReferenceLists(lists);
        Annex::SwapPlatformLists(platformLists);
        Annex::SwapSensorIndexes(sensorIndexes);
        Map::SetMapValid(mapValid);
        SetUserTimeCompression(userCompression);
        SetTimeLock(timeLock);
        SetLegacyLayoutFlags(legacyA, legacyB);
        SetDatabasePresent(databasePresent);
        GetArenaStepState() = step;
        SonarConditions::czInterval = czInterval;
        SonarConditions::czWidth = czWidth;
        SonarConditions::czFirst = czFirst;
        SonarConditions::czLast = czLast;
        SonarConditions::layerDepth = layerDepth;
        Group::SetNameCounter(groupNames);
        std::memcpy(gLaunchListText, launchList.data(), LaunchListText::TEXT_SIZE);
    }
};

// The first fatal report raised while a file is read: the load takes it as a
// damaged file and refuses it, rather than ending the program or going on.
// The first error report of the section being read is kept as well (and
// passed on as before): when the section is refused, it tells why.
class FatalCatch {
public:
    FatalCatch()
    {
        CoreCalls calls = CoreCallsSeam().Get();
        previous_ = calls;
        calls.fatal = &Note;
        calls.error = &NoteError;
        CoreCallsSeam().Set(calls);
        sCatch = this;
    }
    // Puts back the report handlers it found; the other members stay as they
    // are now.
    ~FatalCatch()
    {
        CoreCalls calls = CoreCallsSeam().Get();
        calls.fatal = previous_.fatal;
        calls.error = previous_.error;
        calls.post = previous_.post;
        CoreCallsSeam().Set(calls);
        sCatch = nullptr;
    }
    FatalCatch(const FatalCatch&) = delete;
    FatalCatch& operator=(const FatalCatch&) = delete;

    bool Caught() const { return !text_.empty(); }
    const std::string& Text() const { return text_; }

    // Forgets the error report of the section before.
    void StartSection() { sectionError_.clear(); }
    const std::string& SectionError() const { return sectionError_; }

private:
    static void Note(const char* text)
    {
        if (sCatch != nullptr && sCatch->text_.empty())
            sCatch->text_ = text != nullptr && text[0] != '\0' ? text : "ScenarioLoader: fatal report";
    }

    static void NoteError(const char* text)
    {
        if (sCatch == nullptr)
            return;
        if (sCatch->sectionError_.empty() && text != nullptr)
            sCatch->sectionError_ = text;
        if (sCatch->previous_.error != nullptr)
            sCatch->previous_.error(text);
    }

    static inline FatalCatch* sCatch = nullptr;
    CoreCalls previous_;   // the record found; only its reports are put back
    std::string text_;
    std::string sectionError_;
};

// The cause of a refused section, on the line after the loader's own text:
// the section, the byte it started at, and why, from the deepest layer that
// said (a noted cause, a fatal report, the section's first error report).
void NoteRefusedSection(const char* section, std::streamoff start, const FatalCatch& fatal)
{
    std::string why = GetFailureCause();
    if (why.empty())
        why = fatal.Caught() ? fatal.Text() : fatal.SectionError();
    while (!why.empty() && why.back() == '\n')
        why.pop_back();
    if (why.empty())
        why = "the section is cut short or damaged";
    std::string cause = std::string("the ") + section + " section";
    if (start >= 0)
        cause += " (from byte " + std::to_string(start) + ")";
    cause += " was refused: " + why;
    ClearFailureCause();
    NoteFailureCause(cause);
}

// The settings block as read, applied once the whole file has loaded.
struct FileSettings {
    bool present = false;
    uint16_t realismLevel = 0;
    uint8_t symbolSet = 0;
};

// Reads every section into new objects installed as the running world.
// Answers "" when all were read, else the text of the failure.
std::string ReadSections(std::istream& in, FatalCatch& fatal, FileSettings& settings)
{
    // A failed section, or a fatal report raised in it, ends the load there.
    const char* section = "header";
    std::streamoff sectionStart = 0;
    auto begin = [&](const char* name) {
        section = name;
        sectionStart = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        fatal.StartSection();
        ClearFailureCause();           // a cause belongs to the section that failed
    };
    auto failed = [&](bool answer) { return !answer || !in || fatal.Caught(); };
    auto failure = [&](const char* text) {
        NoteRefusedSection(section, sectionStart, fatal);
        return fatal.Caught() ? fatal.Text() : std::string(text);
    };

    gAdmin = new (std::nothrow) ScenarioAdmin;
    if (gAdmin == nullptr)
        return "ScenarioLoader::Can't make admin object";

    begin("header");
    PostToMessageLog("Loading Scenario Info...");
    bool answer = gAdmin->ReadHeader(in);
    if (answer && gAdmin->HasFullHeader()) {
        uint16_t executiveOfficerAssistance = 0;
        settings.present = true;
        LoadField(in, settings.realismLevel);
        LoadField(in, executiveOfficerAssistance);   // the INI's stays in force
        LoadField(in, settings.symbolSet);
        if (settings.symbolSet > 2)    // sets 1 and 2 exist, 0 keeps the one in force
            in.setstate(std::ios::failbit);
    }
    if (failed(answer))
        return failure("Failed to load Scenario Info!");

    begin("map");
    PostToMessageLog("Loading Map...");
    gMap = new (std::nothrow) Map;
    if (gMap == nullptr)
        return "ScenarioLoader::Can't make MAP object";
    answer = gMap->Create_Map(in, gIniSettings.mapDir.c_str());
    if (failed(answer))
        return failure("Failed to load Map!");

    begin("weather");
    PostToMessageLog("Loading Weather...");
    gEnvironment = new (std::nothrow) Environment;
    if (gEnvironment == nullptr)
        return "ScenarioLoader::Can't make ENVIRONMENT object";
    answer = gEnvironment->Load(in);
    if (failed(answer))
        return failure("Failed to load Weather!");

    begin("arena");
    PostToMessageLog("Loading Arena...");
    Arena* arena = new (std::nothrow) Arena;   // installs itself as gArena
    if (arena == nullptr)
        return "ScenarioLoader::Can't make ARENA object";
    arena->SetSonarStartValues();
    ScheduleWeatherAlarm();
    answer = arena->Load(in);
    if (failed(answer))
        return failure("Failed to load Arena!");

    begin("navigator");
    PostToMessageLog("Loading Navigator...");
    gNavigator = new (std::nothrow) Navigator;
    if (gNavigator == nullptr)
        return "ScenarioLoader::Can't make NAVIGATOR object";
    answer = gNavigator->Load(in);
    if (failed(answer))
        return failure("Failed to load Navigator!");

    if (gAdmin->HasFullHeader()) {
        begin("notes");
        answer = Scen2ui::LoadOrderOfBattle(in);
        if (failed(answer))
            return failure("Failed to load Notes!");
    }

    begin("window layout");
    PostToMessageLog("Loading Interface...");
    answer = Scen2ui::LoadWindowLayout(in);
    if (failed(answer))
        return failure("Failed to load Interface!");
    return "";
}

// Deletes the old world, kept aside while the new one loaded, as it would
// have been deleted running: with its own objects, tables and lists in
// place. The new world is put back afterwards.
void DeleteOldWorld(const WorldObjects& oldObjects, WorldState& oldState)
{
    const WorldObjects newObjects = InstalledObjects();
    const bool mapValid = Map::IsMapValid();
    std::ostringstream lists(std::ios::binary);
    Annex::SaveReferenceLists(lists);

    AnnexTables newTables;
    Annex::Tables().Swap(newTables);
    Annex::Tables().Swap(oldState.tables);
    Annex::PlatformListSet newLists;
    Annex::SwapPlatformLists(newLists);
    Annex::SwapPlatformLists(oldState.platformLists);
    InstallObjects(oldObjects);
    DeleteInstalledObjects();

    Annex::Tables().Delete();
    Annex::Tables().Swap(newTables);
    Annex::SwapPlatformLists(newLists);
    std::istringstream saved(lists.str(), std::ios::binary);
    Annex::LoadReferenceLists(saved);
    InstallObjects(newObjects);
    Map::SetMapValid(mapValid);
}

} // namespace

SaveStreamFilter SetSaveStreamFilter(SaveStreamFilter filter)
{
    const SaveStreamFilter previous = gSaveStreamFilter;
    gSaveStreamFilter = filter;
    return previous;
}

std::string ScenarioSaveTemporary(const char* path)
{
    // Hidden, and with an ending no saved game has: the temporary of one
    // target is never the name of another file a save would replace (with
    // "<name>.tmp", saving "game" would have removed a saved game "game.tmp").
    const std::string target = platform::NativePathForCreate(path != nullptr ? path : "");
    const size_t slash = target.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + "." + target.substr(nameStart) + ".saving";
}

bool LoadScenarioFile(const char* path)
{
    ClearFailureCause();
    if (path == nullptr || path[0] == '\0') {
        SetOpenedFilePath("");
        NoteFailureCause("no file was named");
        return false;
    }
    const std::string native = platform::NativePath(path);
    std::ifstream in(native, std::ios::binary);
    if (!in) {
        NoteFailedPath(native, errno);
        SetOpenedFilePath("");
        ErrorBox(("Scenario file did not open: " + platform::ShownPath(path) + "\n" + GetFailureCause()).c_str());
        return false;
    }
    SetOpenedFilePath(path);
    const bool result = ScenarioLoader(in, platform::ShownPath(path));
    if (!result)
        SetOpenedFilePath("");
    return result;
}

bool ScenarioLoader(std::istream& in, const std::string& shownPath)
{
    ClearFailureCause();
    PairGeometry::Close();   // its threads read the running map
    const WorldObjects oldObjects = InstalledObjects();
    WorldState oldState;
    oldState.Take();
    // The running world stays installed in gArena only, so that the new
    // Arena takes over from it and leaves nothing of it to put back.
    gAdmin = nullptr;
    gMap = nullptr;
    gEnvironment = nullptr;
    gNavigator = nullptr;
    // Until the new Arena installs itself, no reader reaches the running
    // game's clock, generator, event queue or lists: the weather of an older
    // file takes its first step as it loads, drawing random numbers and
    // posting an event.
    ArenaAccess* const access = gam2arena::SetArenaAccess(nullptr);
    UnitList* const unitList = UnitList::SetArenaList(nullptr);
    SideContactsList* const entryList = SideContactsList::SetArenaList(nullptr);

    FileSettings settings;
    std::string failure;
    {
        FatalCatch fatal;
        failure = ReadSections(in, fatal, settings);
    }

    if (!failure.empty()) {
        // What was built goes, with the tables and lists of its Arena; the
        // running world comes back as it was.
        if (gArena == oldObjects.arena)
            gArena = nullptr;          // no new Arena was made
        DeleteInstalledObjects();
        gam2arena::SetArenaAccess(access);
        UnitList::SetArenaList(unitList);
        SideContactsList::SetArenaList(entryList);
        InstallObjects(oldObjects);
        oldState.Put();
        const std::string file = shownPath.empty() ? std::string() : shownPath + ": ";
        ErrorBox((failure + "\n" + file + GetFailureCause()).c_str());
        return false;
    }

    DeleteOldWorld(oldObjects, oldState);
    ApplyLoadSeed();                   // "--seed=N": every loaded game draws alike

    // A saved game's word is in force for its game only: a file without one
    // plays under the player's chosen word, not the word of the file before.
    DetectionOptions::SetRealismLevel(settings.present ? settings.realismLevel
                                                       : DetectionOptions::GetChosenRealismLevel());
    if (settings.present)
        Scen2ui::LoadSymbolSet(settings.symbolSet);
    SetTimeLock(true);                 // a loaded game comes up paused

    PostToMessageLog("Setting up GIS Manager...");
    if (gGISManager == nullptr)
        gGISManager = new (std::nothrow) GISManager;
    if (gGISManager != nullptr)
        gGISManager->Load();

    PostToMessageLog("Setting Up Movie Maker...");
    if (SimulationCallsSeam().Get().stopMovieMaker != nullptr)
        SimulationCallsSeam().Get().stopMovieMaker();
    if (SimulationCallsSeam().Get().startMovieMaker != nullptr)
        SimulationCallsSeam().Get().startMovieMaker(ScenarioAdmin::GetScenarioName());

    PostToMessageLog("Done Loading Scenario.");
    return true;
}

bool SaveScenarioFile(const char* path, ScenarioFileForm form)
{
    ClearFailureCause();
    if (path == nullptr || path[0] == '\0') {
        NoteFailureCause("no file was named");
        return false;
    }
    const std::string target = platform::NativePathForCreate(path);
    const std::string temporary = ScenarioSaveTemporary(path);
    // Every cause names the file asked for: the hidden temporary beside it
    // is the save's own affair, and a player looking for it finds nothing.
    const std::string shown = platform::ShownPath(path);

    // A writer killed part way leaves its temporary behind: it goes now.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        NoteFailedPath(shown, errno);
        ErrorBox(("File Stream did not open!  Scenario not saved!\n" + GetFailureCause()).c_str());
        return false;
    }
    bool saved = WriteTemporary(fd, shown, form);
    if (saved && std::rename(temporary.c_str(), target.c_str()) != 0) {
        NoteFailedPath(shown, errno);
        saved = false;
    }
    if (!saved) {
        ::unlink(temporary.c_str());
        NoteFailureCause("the file could not be written");   // when nothing deeper said why
        ErrorBox(("Scenario not saved: writing " + platform::ShownPath(path) + " failed; the file is kept as it was.\n"
                  + GetFailureCause())
                     .c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}
