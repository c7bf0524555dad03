// Tests of refused scenario files: every cut of a saved file, damaged counts
// and an unknown event are refused with the reason in an error box, and the
// running world stays exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ScenarioFileWorld.h"
#include "annex/AnnexFile.h"
#include "core/FailureCause.h"
#include "support/SampleAnnex.h"
#include "annex/AnnexTables.h"
#include "core/StreamFields.h"
#include "world/Weather.h"

#include "support/Sanitizers.h"

namespace {

using scenarioworld::ScenarioFileWorld;
using scenarioworld::WriteBytes;

// Byte offsets of the fields the damaged-count rows change, worked out from
// the running world's own sections.
struct Offsets {
    size_t descriptionLength = 44;
    size_t settings = 0;
    size_t map = 0;
    size_t arena = 0;
    size_t sideCount = 0;
    size_t referenceLists = 0;
    size_t unitCount = 0;
    size_t eventCount = 0;
    size_t notes = 0;
    size_t layout = 0;
};

template <class Write>
size_t SizeOf(Write write)
{
    std::ostringstream out(std::ios::binary);
    write(out);
    return out.str().size();
}

Offsets FindOffsets(size_t fileSize)
{
    Offsets o;
    o.settings = 79 + std::strlen(ScenarioAdmin::GetScenarioDescription()) + 1;
    o.map = o.settings + 5;
    const size_t weather = o.map + SizeOf([](std::ostream& out) { gMap->Save(out); });
    o.arena = weather + SizeOf([](std::ostream& out) { gEnvironment->Save(out); });
    o.sideCount = o.arena + 8 + 4 + 4;
    const size_t compression = o.sideCount + SizeOf([](std::ostream& out) { gArena->GetSideManager().Save(out); });
    o.referenceLists = compression + 2;
    o.unitCount = o.referenceLists + SizeOf([](std::ostream& out) { Annex::SaveReferenceLists(out); });
    const size_t entries = o.unitCount + SizeOf([](std::ostream& out) { gArena->GetUnitList().Save(out); });
    o.eventCount = entries + SizeOf([](std::ostream& out) { gArena->GetEntryList().Save(out); }) + 2;
    o.layout = fileSize - Scen2ui::LAYOUT_END_SIZE;
    o.notes = o.layout - 2 - std::strlen(gLaunchListText);
    return o;
}

// The loader's own text: the error box's first line (the cause follows it).
std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

void PutWord(std::string& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

class RefusedFiles : public ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        saved = SavedBytes("good.sav");
        ASSERT_FALSE(saved.empty());
        offsets = FindOffsets(saved.size());
        before = WorldState();
        reports.Clear();
    }

    // Loads `bytes` as a file: it must be refused, the loader's error box
    // last (after any of the section readers' own), and leave the world as
    // it was.
    void ExpectRefused(const std::string& bytes, const std::string& reason = "")
    {
        WriteBytes("damaged.sav", bytes);
        SetOpenedFilePath("earlier.sav");
        reports.Clear();
        EXPECT_FALSE(LoadScenarioFile("damaged.sav"));
        EXPECT_STREQ(GetOpenedFilePath(), "");
        ASSERT_FALSE(reports.errors.empty());
        if (!reason.empty()) {
            EXPECT_EQ(FirstLine(reports.errors.back()), reason);
        }
        EXPECT_TRUE(reports.fatals.empty());   // a fatal report of a reader is the file's refusal
        EXPECT_EQ(WorldState(), before);
    }

    std::string saved;
    Offsets offsets;
    std::vector<std::string> before;
};

TEST_F(RefusedFiles, EveryCutIsRefused)
{
    // The offsets tell the sections apart; each cut names the section it
    // falls in.
    ASSERT_EQ(saved.substr(offsets.layout), std::string(Scen2ui::LAYOUT_END_SIZE, '\0'));
    const Offsets& o = offsets;
    // Under the sanitizers a sample of 128 cuts (and the sections' edges)
    // keeps the sweep within its time on a loaded two-core machine.
    for (size_t length : CutsToTry(saved.size(), {o.descriptionLength, o.settings, o.map, o.sideCount, o.referenceLists,
                                                  o.unitCount, o.eventCount, o.notes, o.layout}, 128, 8)) {
        SCOPED_TRACE(testing::Message() << "cut at " << length << " of " << saved.size());
        const std::string cut = saved.substr(0, length);
        std::istringstream in(cut, std::ios::binary);
        reports.Clear();
        ASSERT_FALSE(ScenarioLoader(in));
        ASSERT_FALSE(reports.errors.empty());
        ASSERT_TRUE(reports.fatals.empty());
        if (length >= offsets.notes && length < offsets.layout) {
            ASSERT_EQ(FirstLine(reports.errors.back()), "Failed to load Notes!");
        }
        if (length >= offsets.layout) {          // the end marker's last 14 bytes too
            ASSERT_EQ(FirstLine(reports.errors.back()), "Failed to load Interface!");
        }
        if (length % 97 == 0 || length + 16 >= saved.size()) {
            ASSERT_EQ(WorldState(), before);
        }
    }
    EXPECT_EQ(WorldState(), before);
    ExpectRefused(saved.substr(0, saved.size() - 1));
    // The whole file still loads.
    EXPECT_TRUE(LoadScenarioFile("good.sav"));
}

TEST_F(RefusedFiles, DamagedCountsAreRefused)
{
    struct Row {
        const char* what;
        size_t Offsets::*field;
        uint16_t value;
        const char* reason;
    };
    const Row rows[] = {
        {"description longer than its buffer", &Offsets::descriptionLength, 5000, "Failed to load Scenario Info!"},
        {"symbol set 9", &Offsets::settings, 0, "Failed to load Scenario Info!"},   // byte 4 of the block, below
        {"a map file name of length 0", &Offsets::map, 0, "Failed to load Map!"},   // one byte, below
        {"65535 sides", &Offsets::sideCount, 0xFFFF, ""},
        {"65535 ids in the first reference list", &Offsets::referenceLists, 0xFFFF, "Failed to load Arena!"},
        {"65535 units", &Offsets::unitCount, 0xFFFF, ""},
        {"65535 events", &Offsets::eventCount, 0xFFFF, ""},   // the reason depends on the bytes read as events
        {"negative notes length", &Offsets::notes, 0xFFFF, "Failed to load Notes!"},
        {"notes longer than the rest of the file", &Offsets::notes, 0x7FFF, "Failed to load Notes!"},
        {"a window record where the end marker belongs", &Offsets::layout, 2, "Failed to load Interface!"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string bytes = saved;
        if (r.field == &Offsets::settings)
            bytes[offsets.settings + 4] = 9;
        else if (r.field == &Offsets::map)
            bytes[offsets.map] = 0;
        else
            PutWord(bytes, offsets.*r.field, r.value);
        ExpectRefused(bytes, r.reason);
    }
}

TEST_F(RefusedFiles, UnknownEventCodeIsRefusedWithItsReport)
{
    // The first event of the list given a code no class has.
    ASSERT_GE(saved[offsets.eventCount], 1);
    std::string bytes = saved;
    bytes[offsets.eventCount + 2] = static_cast<char>(0xFE);
    ExpectRefused(bytes, "Attempted to Load Unknown Event!");
}

TEST_F(RefusedFiles, AnnexThatCannotBeReadKeepsTheViewerListsAndIndexes)
{
    // The running world's lists and indexes, built from the whole annex
    // files, must come back as they were, not be read again from a folder
    // that has meanwhile lost its files.
    ASSERT_NE(PlatformLists(), "none");
    ASSERT_EQ(SensorIndexes().find("none"), std::string::npos);
    Annex::SetAnnexDir(tree.root + "/gone/");
    ExpectRefused(saved);
    EXPECT_NE(PlatformLists(), "none");
}

TEST_F(RefusedFiles, OlderFileRefusedAfterItsWeatherLeavesTheGameItsDrawsAndQueue)
{
    // An older file's weather takes its first step as it loads: it draws
    // random numbers and, with a disturbance certain, posts a weather event.
    // Neither may reach the running game when the file is then refused.
    gEnvironment->SetUpWeather(gMap->Get_LatLonRect(), 0)->SetDisturbanceChance(100);
    saved = SavedBytes("weather.sav");
    const size_t weather = offsets.map + SizeOf([](std::ostream& out) { gMap->Save(out); });
    const size_t weatherSize = SizeOf([](std::ostream& out) { gEnvironment->Save(out); });
    before = WorldState();

    std::string older = saved.substr(0, weather + 1);   // up to the weather flag
    older += saved.substr(weather + 2, weatherSize - 2);   // the grid, without the kind byte
    const int16_t version[] = {2, 1, 9, 0};              // before the kind byte was saved
    for (size_t i = 0; i < 4; ++i)
        PutWord(older, 2 * i, static_cast<uint16_t>(version[i]));
    ExpectRefused(older, "Failed to load Arena!");
}

TEST_F(RefusedFiles, RefusedFileAfterALoadedOneKeepsTheLoadedWorld)
{
    ASSERT_TRUE(LoadScenarioFile("good.sav"));
    before = WorldState();
    ExpectRefused(saved.substr(0, offsets.notes));
    // The world kept works on: it saves and loads again.
    EXPECT_EQ(SavedBytes("after.sav"), saved);
    EXPECT_TRUE(LoadScenarioFile("after.sav"));
}

TEST_F(RefusedFiles, RefusedFileWithoutARunningWorldLeavesNone)
{
    // As at start-up: no world objects, no annex tables, no reference lists.
    delete gEnvironment;
    gEnvironment = nullptr;
    delete gNavigator;
    gNavigator = nullptr;
    delete gArena;
    delete gMap;
    gMap = nullptr;
    delete gAdmin;
    gAdmin = nullptr;
    ASSERT_FALSE(Annex::Tables().Exist());
    before = WorldState();
    for (size_t cut : {offsets.unitCount + 40, offsets.notes, saved.size() - 1}) {
        SCOPED_TRACE(cut);
        ExpectRefused(saved.substr(0, cut));
        EXPECT_EQ(gArena, nullptr);
        EXPECT_EQ(gMap, nullptr);
        EXPECT_FALSE(Annex::Tables().Exist());
    }
    EXPECT_TRUE(LoadScenarioFile("good.sav"));
    EXPECT_NE(gArena, nullptr);
}

// Every refused open keeps the loader's text and adds the cause on the next
// line: the path that did not open with the system's text, or the section
// and the record refused. They used to say only that the file was refused.
TEST_F(RefusedFiles, CauseNamesThePathOrTheSectionAndRecord)
{
    std::filesystem::copy(sampleannex::SAMPLE_DIR, "annex-copy");
    const std::string arena = "the arena section (from byte " + std::to_string(offsets.arena) + ") was refused: ";
    const std::string mapSection = "the map section (from byte " + std::to_string(offsets.map) + ") was refused: ";
    std::string unknownEvent = saved;
    unknownEvent[offsets.eventCount + 2] = static_cast<char>(0xFE);
    const uint16_t firstWeapon = Annex::GetReferenceList(Annex::ReferenceList::Weapon).First()->GetKey();
    size_t weapons = 0;
    for (const IDNode* n = Annex::GetReferenceList(Annex::ReferenceList::Weapon).First(); n; n = n->GetNext())
        ++weapons;
    ASSERT_GT(weapons, 1u);
    const std::string weaponFile = scenarioworld::ReadBytes("annex-copy/weapon.dat");

    struct Row {
        const char* what;
        std::string file;              // the file's bytes; "" opens absent.sav
        std::string mapDir, annexDir;  // "" keeps the fixture's
        std::string weaponDat;         // the copied annex's weapon.dat; "" keeps it
        std::string cause;
    };
    const Row rows[] = {
        {"missing file", "", "", "", "", "absent.sav: No such file or directory"},
        {"map folder renamed", saved, "MAPS-gone/", "", "",
         mapSection + "MAPS-gone/SAMPLE.cst: No such file or directory"},
        {"annex folder renamed", saved, "", "ANNEX-gone/", "",
         arena + "ANNEX-gone/airfacil.dat: No such file or directory"},
        {"unknown event code", unknownEvent, "", "", "", arena + "Attempted to Load Unknown Event!"},
        // The damaged platform database used to be taken without a word.
        {"weapon.dat empty", saved, "", "annex-copy/", std::string(),
         arena + "annex-copy/weapon.dat: the record " + std::to_string(firstWeapon)
             + " that the scenario needs is missing (" + std::to_string(weapons) + " records in all)"},
        {"weapon.dat cut after its count", saved, "", "annex-copy/", weaponFile.substr(0, 6),
         arena + "annex-copy/weapon.dat: the record " + std::to_string(firstWeapon)
             + " that the scenario needs is missing (" + std::to_string(weapons) + " records in all)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const IniSettings ini = gIniSettings;
        const std::string annexDir = Annex::GetAnnexDir();
        if (!r.mapDir.empty())
            gIniSettings.mapDir = r.mapDir;
        if (!r.annexDir.empty())
            Annex::SetAnnexDir(r.annexDir);
        if (std::string(r.what).rfind("weapon.dat", 0) == 0)
            WriteBytes("annex-copy/weapon.dat", r.weaponDat);
        const char* const path = r.file.empty() ? "absent.sav" : "damaged.sav";
        if (!r.file.empty())
            WriteBytes(path, r.file);
        reports.Clear();
        EXPECT_FALSE(LoadScenarioFile(path));
        const std::string cause = GetFailureCause();
        EXPECT_EQ(cause, r.cause);
        ASSERT_FALSE(reports.errors.empty());
        // The box of a file that opened names it before the cause: it named
        // only the section and the byte.
        const std::string file = r.file.empty() ? std::string() : std::string(path) + ": ";
        EXPECT_EQ(reports.errors.back().substr(reports.errors.back().find('\n') + 1), file + cause);
        EXPECT_TRUE(reports.fatals.empty());
        gIniSettings = ini;
        Annex::SetAnnexDir(annexDir);
        WriteBytes("annex-copy/weapon.dat", weaponFile);
        EXPECT_EQ(WorldState(), before);
    }
}

// The path a refusal names shows with '/' between its names, as the player
// reads paths here: a scenario folder as the INI file spells it
// ("...\\SCENARIO\\") once showed its backslashes.
TEST_F(RefusedFiles, TheRefusalShowsThePathWithSlashes)
{
    reports.Clear();
    EXPECT_FALSE(LoadScenarioFile("SCENARIO-gone\\absent.sav"));
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(reports.errors[0].substr(0, reports.errors[0].find('\n')),
              "Scenario file did not open: SCENARIO-gone/absent.sav");
}

// Only what the scenario names is needed: a weapon.dat that holds the one
// weapon a game names, and lacks the others, still opens it; a game naming
// every weapon is refused with the first one missing.
TEST_F(RefusedFiles, AnnexFileLackingRecordsIsTakenWhileItHoldsWhatTheScenarioNames)
{
    std::filesystem::copy(sampleannex::SAMPLE_DIR, "annex-copy");
    AnnexTable<WeaponAnnex> weapons(ANNEX_WEAPON);
    ASSERT_TRUE(ReadAnnexFile("annex-copy/weapon.dat", weapons, true));
    WeaponAnnex* const first = weapons.First();
    ASSERT_TRUE(first != nullptr && first->GetNext() != nullptr);
    const uint16_t firstKey = first->GetKey();
    const uint16_t secondKey = first->GetNext()->GetKey();
    while (WeaponAnnex* const other = first->GetNext()) {
        weapons.Remove(other);
        delete other;
    }
    std::ostringstream lacking(std::ios::binary);
    ASSERT_TRUE(WriteAnnexFile(lacking, weapons, ANNEX_VERSION));

    const std::string all = SavedBytes("all-weapons.sav");
    IDList& named = Annex::GetReferenceList(Annex::ReferenceList::Weapon);
    named.DeleteAll();
    named.Insert(new IDNode(firstKey));
    const std::string one = SavedBytes("one-weapon.sav");
    WriteBytes("annex-copy/weapon.dat", lacking.str());
    Annex::SetAnnexDir("annex-copy/");

    EXPECT_TRUE(LoadScenarioFile("one-weapon.sav")) << GetFailureCause();
    EXPECT_NE(Annex::FindWeapon(firstKey), nullptr);
    EXPECT_FALSE(LoadScenarioFile("all-weapons.sav"));
    const std::string cause = "the arena section (from byte " + std::to_string(offsets.arena)
        + ") was refused: annex-copy/weapon.dat: the record " + std::to_string(secondKey)
        + " that the scenario needs is missing";
    EXPECT_EQ(GetFailureCause().rfind(cause, 0), 0u)
        << GetFailureCause();
}

} // namespace
