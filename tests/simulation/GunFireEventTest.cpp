// GunFireEventTest.cpp: a gun burst's time of flight, its hit chance by
// range, target class, speed, altitude, aspect and crossing, the rounds
// resolved against the target (impacts shown only to the player's own
// entry), a missing weapon record, and the saved record round-tripped and
// refused when cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/WarheadAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/ArenaState.h"
#include "core/CoreCalls.h"
#include "core/IDNode.h"
#include "core/SoundPlayer.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/EngagementCalls.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "engagement/WeaponFireCalls.h"
#include "engagement/WeaponRun.h"
#include "simulation/SimulationFills.h"
#include "simulation/WeaponEvents.h"
#include "support/UnitsCallsGroups.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"
#include "units/Weapon.h"

#include "support/EngagementCallsGroups.h"
#include "support/RecordedAALog.h"

namespace {

constexpr uint16_t GUN = 9;
constexpr uint16_t FIRER = 1, TARGET = 2;
constexpr uint16_t PLAYER_ENTRY = 30, OTHER_ENTRY = 31;
constexpr int32_t NM = RANGE_PER_NM;

// A unit of a given target class whose rear aspect is small on radar.
class Target : public Unit {
public:
    Target(uint16_t id, uint32_t mask) : mask_(mask) { SetKey(id); }
    char GetTypeLetter() const override { return mask_ == 4 ? 'A' : 'S'; }
    uint32_t GetTargetMask() const override { return mask_; }
    int16_t GetRadarSignature(int aspect) const override { return aspect == 2 ? -60 : 0; }
    // Each warhead strike the engagement resolves; the target stays whole.
    int32_t ApplyDamage(int32_t, uint32_t, uint32_t) override;
    void SaveFields(std::ostream& out) const override { SaveUnitRecord(out); }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }

private:
    uint32_t mask_;
};

struct Seen {
    int impacts = 0;        // warhead strikes on the target
    int marks = 0;          // impact marks on the map
    int sounds = 0;
    int animations = 0;
};

Seen& Record()
{
    static Seen seen;
    return seen;
}

int32_t Target::ApplyDamage(int32_t, uint32_t, uint32_t)
{
    ++Record().impacts;
    return 0;
}

LatLonPoint DegreesOff(double degrees, double nm)
{
    // Small offsets near the equator: one nautical mile is one arc-minute.
    const double rad = degrees * 3.14159265358979 / 180.0;
    return {static_cast<int32_t>(nm * NM * std::cos(rad)), static_cast<int32_t>(nm * NM * std::sin(rad))};
}

class GunWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        Record() = Seen{};
        previousState = gam2arena::SetArenaState(&state);
        previousUnits = UnitList::SetArenaList(&units);
        previousEntries = SideContactsList::SetArenaList(&entries);
        Annex::Tables().Create();
        auto* shell = new WarheadAnnex(1);
        shell->warheadType = 0x20;
        shell->damage = 50;
        shell->count = 2;
        Annex::Tables().Warheads()->Insert(shell);
        auto* record = new WeaponAnnex(GUN);
        record->maxRange = 140;
        record->surfaceChance = 60;
        record->surfaceChanceFar = 40;
        record->airChance = 20;        // 50 percent
        record->airChanceLong = 0;     // 30 percent
        record->warheadIDs.Insert(new IDNode(1));
        Annex::Tables().Weapons()->Insert(record);

        EngagementCalls hooks = engagementcalls::WithoutWeaponRunCalls();
        hooks.showWeaponImpact = [](uint16_t) { ++Record().marks; };
        hooks.showWeaponAnimation = [](char, const WeaponAnnex&, const LatLonPoint&) { ++Record().animations; };
        engagementCalls.emplace(EngagementCallsSeam(), hooks);
        previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, [](uint32_t sound) {
            Record().sounds += sound == GunFireEvent::HIT_SOUND;
            return true;
        });
        WeaponFireSettings settings;
        settings.aaLog = true;
        previousSettings = SetWeaponFireSettings(settings);

        player = new SideContacts(PLAYER_ENTRY);
        entries.Insert(player);
        entries.Insert(new SideContacts(OTHER_ENTRY));
        entries.SetCurrent(player);
        firer = new Target(FIRER, 1);
        firer->sideEntryID = PLAYER_ENTRY;
        firer->SetSideID(3);
        units.Insert(firer);
        state.SetGameTime(GameTime(1000));
        state.Generator().SetSeed(12345);
    }
    void TearDown() override
    {
        units.DeleteAll();
        entries.SetCurrent(nullptr);
        entries.DeleteAll();
        SetWeaponFireSettings(previousSettings);
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
        engagementCalls.reset();
        Annex::Tables().Delete();
        SideContactsList::SetArenaList(previousEntries);
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }
    Target& AddTarget(uint32_t mask, LatLonPoint at, uint16_t knots, double courseDegrees)
    {
        auto* t = new Target(TARGET, mask);
        t->SetPosition(at);
        t->speed = knots;
        t->course = static_cast<int32_t>(courseDegrees * ANGLE_PER_DEGREE);
        units.Insert(t);
        return *t;
    }
    void DropTarget()
    {
        Unit* target = gam2arena::FindUnit(TARGET);
        units.Remove(target);
        delete target;
    }
    int16_t ChanceAgainst(const Target& target)
    {
        const GunFireEvent burst(GUN, TARGET, firer, 1);
        const Weapon rounds(GUN);
        return burst.HitChance(target, rounds, 140);
    }

    ArenaState state;
    UnitList units;
    SideContactsList entries;
    SideContacts* player = nullptr;
    Target* firer = nullptr;

    RecordedAALog aaLog;    // the after-action log

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousEntries = nullptr;
    std::optional<Seam<EngagementCalls>::Override> engagementCalls;
    SoundPlayer previousPlayer = nullptr;
    WeaponFireSettings previousSettings;
};

TEST_F(GunWorld, TheBurstFallsDueAfterTwoSecondsPerMile)
{
    struct Row {
        double nm;
        uint32_t range;
        uint32_t due;
    };
    for (const Row& row : {Row{10.5, 10, 1020}, Row{0, 0, 1000}, Row{7.5, 7, 1014}}) {
        AddTarget(1, DegreesOff(0, row.nm), 20, 0);
        const GunFireEvent burst(GUN, TARGET, firer, 4);
        EXPECT_EQ(burst.rangeNm, row.range) << row.nm;
        EXPECT_EQ(burst.GetTime().Get(), row.due) << row.nm;
        EXPECT_EQ(burst.firingEntryKey, PLAYER_ENTRY);
        EXPECT_EQ(burst.firingSideID, 3);
        DropTarget();
    }
    // Without a target or a firer the burst carries its ids and falls due now.
    const GunFireEvent blind(GUN, TARGET, firer, 4);
    EXPECT_EQ(blind.GetTime().Get(), 1000u);
    EXPECT_EQ(blind.rangeNm, 0u);
    EXPECT_EQ(blind.rounds, 4);
}

TEST_F(GunWorld, SurfaceChanceByRangeAndSpeed)
{
    struct Row {
        double nm;
        uint16_t knots;
        int16_t chance;
    };
    // 7 nm x 20 = 140 tenths is still near; 8 nm is far.
    for (const Row& row : {Row{7.5, 20, 60}, Row{8.5, 20, 40}, Row{7.5, 36, 50}, Row{7.5, 10, 70},
                           Row{7.5, 11, 60}, Row{8.5, 35, 40}}) {
        const Target& target = AddTarget(1, DegreesOff(0, row.nm), row.knots, 90);
        EXPECT_EQ(ChanceAgainst(target), row.chance) << row.nm << " nm " << row.knots << " kn";
        DropTarget();
    }
}

TEST_F(GunWorld, AirChanceBySpeedClassAndAltitude)
{
    struct Row {
        uint16_t knots;
        uint16_t classBits;
        int16_t altitude;
        int16_t chance;
    };
    // Due north of the firer and heading for it: bow on (the small rear
    // signature stays out) and not crossing.
    for (const Row& row : {Row{0, 0, 0, 85}, Row{1301, 0, 0, 15}, Row{500, 0x6000, 0, 65}, Row{500, 0x6200, 0, 50},
                           Row{1300, 0, 0, 50}, Row{0, 0x6000, 0, 85}}) {
        Target& target = AddTarget(4, DegreesOff(0, 5.5), row.knots, 180);
        target.SetStateFlags(row.classBits);
        target.SetAltitude(row.altitude);
        EXPECT_EQ(ChanceAgainst(target), row.chance) << row.knots << " kn, class " << row.classBits;
        DropTarget();
    }
}

TEST_F(GunWorld, AirChanceFallsInTheHighBands)
{
    Target& target = AddTarget(4, DegreesOff(0, 5.5), 0, 180);
    int16_t seen[12] = {};
    for (uint16_t band = 0; band < 12; ++band) {
        // The band follows the altitude; find an altitude of each band.
        for (int16_t altitude = 0; altitude < 30000; altitude = static_cast<int16_t>(altitude + 10)) {
            if (PositionObject::AltitudeBand(altitude) == band) {
                target.SetAltitude(altitude);
                seen[band] = ChanceAgainst(target);
                break;
            }
        }
    }
    for (uint16_t band = 0; band < 12; ++band) {
        if (seen[band] == 0)
            continue;   // no altitude gives this band
        const int16_t expected = band == 6 ? 70 : (band >= 9 && band <= 11 ? 75 : 85);
        EXPECT_EQ(seen[band], expected) << "band " << band;
    }
}

TEST_F(GunWorld, AspectAndCrossingAreFoldedAcrossNorth)
{
    struct Row {
        const char* what;
        double bearingToFirer;   // from the target, degrees
        double course;
        uint16_t knots;
        int16_t chance;
    };
    for (const Row& row : {
             // A firer 20 degrees off the bow of a target heading 350: aspect
             // 0, not astern (the rear signature would cost 20).
             Row{"bow across north", 10, 350, 0, 85},
             Row{"astern", 190, 10, 0, 65},
             // Due north of the firer and flying north: the line of sight
             // does not turn, so the target is not crossing (seen astern).
             Row{"opening due north", 180, 0, 600, 30},
             Row{"crossing", 180, 90, 600, 12},
         }) {
        // The firer sits at the origin; place the target so that the firer
        // lies along the given bearing from it.
        const LatLonPoint at = DegreesOff(row.bearingToFirer + 180, 5.5);
        const Target& target = AddTarget(4, at, row.knots, row.course);
        EXPECT_EQ(ChanceAgainst(target), row.chance) << row.what;
        DropTarget();
    }
}

TEST_F(GunWorld, RoundsHitAndShowOnlyToThePlayersEntry)
{
    // A surface target at 20 knots, 1 nm off, with a sure hit.
    Annex::FindWeapon(GUN)->surfaceChance = 100;
    AddTarget(1, DegreesOff(0, 1.5), 20, 0);
    struct Row {
        uint16_t entry;
        bool weaponHit;
        uint16_t rounds;
        Seen seen;
    };
    // Three sure hits of a shell of warhead count 2: 12 strikes (see below).
    for (const Row& row : {Row{PLAYER_ENTRY, false, 3, {12, 3, 3, 0}}, Row{PLAYER_ENTRY, true, 3, {12, 3, 0, 3}},
                           Row{OTHER_ENTRY, false, 3, {12, 0, 0, 0}}, Row{PLAYER_ENTRY, false, 0, {0, 0, 0, 0}}}) {
        Record() = Seen{};
        WeaponRunSettings settings;
        settings.weaponHit = row.weaponHit;
        const WeaponRunSettings before = SetWeaponRunSettings(settings);
        firer->sideEntryID = row.entry;
        GunFireEvent burst(GUN, TARGET, firer, row.rounds);
        const uint32_t seed = state.Generator().QuerySeed();
        EXPECT_FALSE(burst.HandleEvent());
        EXPECT_EQ(Record().impacts, row.seen.impacts) << row.entry << " " << row.rounds;
        EXPECT_EQ(Record().marks, row.seen.marks);
        EXPECT_EQ(Record().sounds, row.seen.sounds);
        EXPECT_EQ(Record().animations, row.seen.animations);
        if (row.rounds == 0) {
            EXPECT_EQ(state.Generator().QuerySeed(), seed) << "no draw for no rounds";
        }
        SetWeaponRunSettings(before);
    }
}

// A shell's warhead count is its impacts per hitting round; a record that
// leaves the count at 0 (the sample database's naval guns) strikes once, as
// the weapon's damage rating reads it, and never for nothing.
TEST_F(GunWorld, AWarheadCountOfZeroStrikesOncePerHit)
{
    Annex::FindWeapon(GUN)->surfaceChance = 100;
    AddTarget(1, DegreesOff(0, 1.5), 20, 0);
    struct Row {
        uint16_t count;
        int impacts;   // strikes of a burst of 3 sure hits
    };
    // The burst resolves a hitting round's impact count times, and each
    // impact strikes with every warhead count times again: a count of 2
    // strikes four times per hit.
    for (const Row& row : {Row{0, 3}, Row{1, 3}, Row{2, 12}}) {
        Record() = Seen{};
        Annex::Tables().Warheads()->Find(1)->count = row.count;
        GunFireEvent burst(GUN, TARGET, firer, 3);
        EXPECT_FALSE(burst.HandleEvent());
        EXPECT_EQ(Record().impacts, row.impacts) << "count " << row.count;
    }
}

TEST_F(GunWorld, MissesDrawButDoNothing)
{
    Annex::FindWeapon(GUN)->surfaceChance = 0;
    AddTarget(1, DegreesOff(0, 1.5), 36, 0);   // 0 - 10: never hits
    GunFireEvent burst(GUN, TARGET, firer, 5);
    const uint32_t seed = state.Generator().QuerySeed();
    EXPECT_FALSE(burst.HandleEvent());
    EXPECT_NE(state.Generator().QuerySeed(), seed);
    EXPECT_EQ(Record().impacts, 0);
    EXPECT_EQ(Record().marks, 0);
}

TEST_F(GunWorld, AGoneTargetOrAMissingRecordEndsTheBurst)
{
    AddTarget(1, DegreesOff(0, 1.5), 20, 0);
    GunFireEvent lost(GUN, TARGET, firer, 3);
    DropTarget();
    EXPECT_FALSE(lost.HandleEvent());
    EXPECT_EQ(Record().impacts, 0);
    EXPECT_TRUE(aaLog.Text().empty());

    AddTarget(1, DegreesOff(0, 1.5), 20, 0);
    GunFireEvent unknown(77, TARGET, firer, 3);
    EXPECT_FALSE(unknown.HandleEvent());
    EXPECT_EQ(Record().impacts, 0);
    const std::string log = aaLog.Text();
    EXPECT_NE(log.find("***** Database Error *****"), std::string::npos);
    EXPECT_NE(log.find("WeaponAnnexID = 77\n"), std::string::npos);
    EXPECT_NE(log.find("Firing Side was unknown...possible error.  Side ID Number was 3\n"), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 11);
}

TEST_F(GunWorld, MadeThroughTheWeaponFireCallsFromTheFiringId)
{
    AddTarget(1, DegreesOff(0, 10.5), 20, 0);
    InstallWeaponEvents();
    Event* made = EngagementCallsSeam().Get().makeGunFireEvent(GUN, TARGET, FIRER, 6);
    ASSERT_NE(made, nullptr);
    auto* burst = static_cast<GunFireEvent*>(made);
    EXPECT_EQ(burst->TypeCode(), EventCode::GUN_FIRE);
    EXPECT_EQ(burst->rounds, 6);
    EXPECT_EQ(burst->GetTime().Get(), 1020u);
    delete made;
    UninstallWeaponEvents();
}

TEST_F(GunWorld, RecordRoundTripsAndRefusesEveryCut)
{
    AddTarget(1, DegreesOff(0, 10.5), 20, 0);
    const GunFireEvent burst(GUN, TARGET, firer, 7);
    std::ostringstream out;
    burst.Save(out);
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), 27u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), EventCode::GUN_FIRE);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), PLAYER_ENTRY);   // the entry key first
    EXPECT_EQ(static_cast<uint8_t>(bytes[23]), 1020 & 0xFF);  // the due time last
    GunFireEvent back;
    std::istringstream in(bytes.substr(1));
    ASSERT_TRUE(back.Load(in));
    std::ostringstream again;
    back.Save(again);
    EXPECT_EQ(again.str(), bytes);
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        GunFireEvent part;
        std::istringstream partIn(bytes.substr(1, cut - 1));
        EXPECT_FALSE(part.Load(partIn)) << cut;
    }
}

TEST(GunFireRecord, SavesItsFieldsInOrderAfterTheCode)
{
    GunFireEvent burst;
    burst.firingEntryKey = 0x0102;
    burst.targetID = 0x0304;
    burst.weaponID = 0x0506;
    burst.rangeNm = 0x0708090A;
    burst.firingPosition = {0x0B0C0D0E, -2};
    burst.rounds = 0x1112;
    burst.firingSideID = 0x1314;
    burst.SetTime(GameTime(0x15161718));
    std::ostringstream out;
    burst.Save(out);
    const std::string expected("\x48\x02\x01\x04\x03\x06\x05\x0A\x09\x08\x07\x0E\x0D\x0C\x0B\xFE\xFF\xFF\xFF"
                               "\x12\x11\x14\x13\x18\x17\x16\x15",
                               27);
    EXPECT_EQ(out.str(), expected);
    GunFireEvent back;
    std::istringstream in(expected.substr(1));
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.targetID, 0x0304);
    EXPECT_EQ(back.weaponID, 0x0506);
    EXPECT_EQ(back.firingPosition.lon, -2);
    EXPECT_EQ(back.GetTime().Get(), 0x15161718u);
}

}  // namespace
