// WeaponWorld.h: what the weapon-fire tests run in: the contact world with
// a weapon annex (a gun, a missile, a decoy, a bomb, a torpedo), a firing
// ship carrying one mount, and the
// weapon-fire calls recording the events, victory reports and cues.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContactWorld.h"
#include "annex/AnnexTables.h"
#include "core/CoreCalls.h"
#include "core/SoundPlayer.h"
#include "engagement/EngagementCalls.h"
#include "engagement/EngagementFills.h"
#include "engagement/WeaponFireCalls.h"
#include "units/Mount.h"
#include "support/EngagementCallsGroups.h"
#include "units/PositionNode.h"

namespace weapontest {

// The constructor adds one weapon record under each of these ids, so a test can load or adjust any
// of them without creating it first.
constexpr uint16_t GUN = 1, MISSILE = 2, DECOY = 3, BOMB = 4, TORPEDO = 5, SAM = 6, LINKED = 7;
// Only SHIP is added by the constructor; a test that needs a unit under INCOMING has to add it.
constexpr uint16_t SHIP = 100, INCOMING = 200;

// One record type serves two lists: victory reports fill every field, while gun bursts carry no
// side, so they are stored with side 0 and the letter 'G'.
struct Spent {
    uint8_t side;
    uint16_t weaponID;
    char letter;
    uint16_t count;
};

// The constructor redirects process-wide state (annex tables, engagement calls, sound player, fire
// settings) to this fixture and the destructor puts it back, so only one may be alive at a time. A
// test loads rounds on the mount, runs the fire code, and then reads the recording vectors.
class WeaponWorld : public contacttest::ContactWorld {
public:
    WeaponWorld()
    {
        // The recorders below capture nothing and reach the fixture through this pointer, so it is
        // set before any of them can be called.
        Self() = this;
        // No step bonus unless a test gives the step length.
        state.SetStepLength(0);
        // The tables must exist before the first Insert, including those made by AddWeapon.
        Annex::Tables().Create();
        auto* blast = new WarheadAnnex(1);
        blast->warheadType = 0x20;
        blast->damage = 200;
        blast->count = 4;
        Annex::Tables().Warheads()->Insert(blast);
        AddWeapon(GUN, 8, 0x1, 0, 40);
        AddWeapon(MISSILE, 1, 0x1, 0, 1000).warheadIDs.Insert(new IDNode(1));
        AddWeapon(DECOY, WEAPON_KIND_DECOY, 0x3, 0, 0);
        AddWeapon(BOMB, 2, 0x1, 0, 20);
        AddWeapon(TORPEDO, 16, 0x2, 0, 100);
        AddWeapon(SAM, 1, 0x8, 0, 100);
        // The node id 9 is the key of the comm record inserted just below, as the missile's node
        // id 1 is the key of the warhead above.
        AddWeapon(LINKED, 4, 0x1, 0, 100).commIDs.Insert(new IDNode(9));
        auto* comm = new CommAnnex(9);
        comm->commType = 5;
        Annex::Tables().Comms()->Insert(comm);

        EngagementCalls calls = engagementcalls::WithoutWeaponFireCalls();
        calls.makeNewUnitEvent = [](const NewWeaponOrder& order) -> Event* {
            Self()->launched.push_back(order);
            // The path is counted here because the null return leaves it with the caller; the
            // pointer kept in the stored order may be stale by the time a test looks.
            Self()->pathLengths.push_back(CountNodes(order.path));
            return nullptr;   // no event: the path goes back to the caller
        };
        calls.makeGunFireEvent = [](uint16_t weaponID, uint16_t, uint16_t, uint8_t count) -> Event* {
            Self()->gunBursts.push_back({0, weaponID, 'G', count});
            return nullptr;
        };
        calls.makeReloadEvent = [](const RoundTransferOrder& order) -> Event* {
            Self()->transfers.push_back(order);
            return nullptr;
        };
        calls.checkVictoryConditions2 = [](uint8_t side, uint16_t weaponID, char letter, uint16_t count) {
            Self()->spent.push_back({side, weaponID, letter, count});
        };
        calls.isContactOfPlayer = [](uint16_t) { return true; };
        calls.showWeaponFire = [](char letter, const WeaponAnnex&, const LatLonPoint&) {
            Self()->animations.push_back(std::string("fire ") + letter);
        };
        calls.showWeaponAnimation = [](char letter, const WeaponAnnex&, const LatLonPoint&) {
            Self()->animations.push_back(std::string("kill ") + letter);
        };
        // The optional stays empty until the record is complete, and lets the destructor end the
        // override at a chosen point.
        fireCalls.emplace(EngagementCallsSeam(), calls);
        previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, [](uint32_t resource) {
            Self()->sounds.push_back(static_cast<int32_t>(resource));
            return true;
        });
        previousSettings = SetWeaponFireSettings(WeaponFireSettings{});

        ship = &AddUnit(SHIP, 'S', 0x1, LatLonPoint(0, 0));
        mount = new Mount(1);
        mount->SetOwner(ship);
        mount->fireInterval = 5;
        mount->roundsReady = 10;
        mount->arcMask = 0xFF;
        ship->mounts.Insert(mount);
    }
    ~WeaponWorld()
    {
        // Teardown runs in the reverse order of the constructor, with Self() cleared last, so a
        // recorder called during it still finds the fixture.
        SetWeaponFireSettings(previousSettings);
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
        fireCalls.reset();
        Annex::Tables().Delete();
        Self() = nullptr;
    }

    // Returns the very record the table holds, so the caller can go on to add warhead or comm
    // links.
    WeaponAnnex& AddWeapon(uint16_t id, uint32_t kind, uint32_t mask, uint16_t minRange, uint32_t maxRange)
    {
        auto* w = new WeaponAnnex(id);
        w->weaponKind = kind;
        w->targetMask = mask;
        w->minRange = minRange;
        w->maxRange = maxRange;
        w->className.Set(("Weapon " + std::to_string(id)).c_str());
        Annex::Tables().Weapons()->Insert(w);
        return *w;
    }
    // The result of Find is dereferenced unchecked, so id must already be in the table.
    WeaponAnnex& Record(uint16_t id) { return *Annex::Tables().Weapons()->Find(id); }
    // key identifies the record on the mount and weaponID picks the annex entry, so two loads of
    // one weapon can have separate keys.
    WeaponRec& Load(uint16_t key, uint16_t weaponID, uint16_t shots, int8_t ready)
    {
        auto* rec = new WeaponRec(key);
        rec->weaponID = weaponID;
        rec->shotsLeft = shots;
        rec->readyShots = ready;
        mount->weapons.Insert(rec);
        return *rec;
    }
    static int CountNodes(const PositionNode* node)
    {
        int n = 0;
        for (; node != nullptr; node = node->GetNext())
            ++n;
        return n;
    }

    // The static sits inside an inline member function, so every test file including this header
    // shares the same pointer.
    static WeaponWorld*& Self()
    {
        static WeaponWorld* self = nullptr;
        return self;
    }

    contacttest::FakeUnit* ship = nullptr;
    Mount* mount = nullptr;
    std::vector<NewWeaponOrder> launched;
    std::vector<int> pathLengths;
    std::vector<Spent> gunBursts;
    std::vector<RoundTransferOrder> transfers;
    std::vector<Spent> spent;
    std::vector<int32_t> sounds;
    std::vector<std::string> animations;

private:
    std::optional<Seam<EngagementCalls>::Override> fireCalls;
    SoundPlayer previousPlayer = nullptr;
    WeaponFireSettings previousSettings;
};

}  // namespace weapontest
