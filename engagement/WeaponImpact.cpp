// WeaponImpact.cpp: a weapon's warheads at the end of its run: direct damage
// to the target, sub-munitions released to fly on as new weapons, and the
// area-effect burst that reaches every unit around the weapon (WeaponImpact::
// AreaAttack), with its radii, log block and map rings.
#include <cmath>
#include <sstream>

#include "annex/AnnexTables.h"
#include "annex/DBEnum.h"
#include "annex/SubAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "engagement/CombatReport.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/WeaponFireCalls.h"
#include "engagement/WeaponRun.h"
#include "units/PositionNode.h"
#include "units/UnitList.h"
#include "units/Weapon.h"

namespace {
// A flag that can be combined with another warhead type, so it is masked off before types are
// compared.
constexpr uint32_t CLUSTER = 0x800;
constexpr uint32_t SUBMUNITION = 2;
constexpr uint32_t DEPTH_CHARGE = 4;
// The union of the four burst types 0x4000, 0x2000, 0x1000 and 0x400. ENHANCED lies outside it, so
// its strength is never read as tons.
constexpr uint32_t NUCLEAR_BITS = 0x7400;
constexpr uint32_t AIRBURST = 0x1000;
constexpr uint32_t SURFACE_BURST = 0x2000;
constexpr uint32_t SUB_BURST = 0x4000;
constexpr uint32_t SMALL_NUCLEAR = 0x400;
constexpr uint32_t ENHANCED = 0x8000;
constexpr int32_t CLUSTER_RADIUS = 409;
constexpr int32_t DEPTH_CHARGE_RADIUS = 4096;
constexpr uint32_t UNIT_DESTROYED = 0x40;   // the status flag of a destroyed unit
constexpr int32_t SUBMUNITION_STEP = 20;   // range units ahead of the parent
constexpr int32_t KILL_DAMAGE = 0xEFFF;
constexpr uint32_t KILL_KIND = 0x10;
// Tested against a ship's own status flags, while the submarine bit below is tested against the
// flags of its annex record.
constexpr uint32_t SHIP_SHOCK_RESISTANT = 0x40000000;
constexpr uint32_t SUB_SHOCK_RESISTANT = 0x8;
const char* const BOOM = "BOOMBOOMBOOMBOOMBOOMBOOMBOOMBOOMBOOMBOOM";

// Any type with the cluster bit counts as area effect, even 0x802. ApplyWarheads therefore has to
// test for sub-munitions first, or those would burst instead of being released.
bool IsAreaEffect(uint32_t type)
{
    const uint32_t t = type & ~CLUSTER;
    return t == DEPTH_CHARGE || t == SMALL_NUCLEAR || t == AIRBURST || t == SURFACE_BURST || t == SUB_BURST
           || t == ENHANCED || (type & CLUSTER) != 0;
}

void ReleaseSubmunitions(const WarheadLink& entry, uint8_t side, const LatLonPoint& at, int32_t heading)
{
    // For this warhead type the value is a weapon ID. An unknown one ends here, before any path
    // nodes are allocated.
    if (Annex::FindWeapon(entry.warheadValue) == nullptr)
        return;
    for (uint16_t i = 0; i < entry.Times(); ++i) {
        // Each sub-munition gets its own two-node path, from the release point to a point 20 range
        // units ahead on the parent's course.
        auto* first = new PositionNode(at);
        auto* second = new PositionNode(NavMath::Get_LatLonPoint_From_Vector(at, SUBMUNITION_STEP, heading));
        first->SetNext(second);
        second->SetPrev(first);
        NewWeaponOrder order;
        order.side = side;
        order.weaponID = entry.warheadValue;
        order.count = 1;
        // PostNewUnit takes over the chain whether or not an event is made, so it must not be
        // deleted here. Launcher and target IDs stay 0.
        order.path = first;
        order.due = GameTime(gam2arena::GetGameTime());
        WeaponFire::PostNewUnit(order);
    }
}

// The warheads of the weapon in chain order; direct damage only with a target.
void ApplyWarheads(Weapon& weapon, Unit* target)
{
    for (const WarheadLink* entry = weapon.warheads.First(); entry != nullptr; entry = entry->GetNext()) {
        const uint32_t type = entry->warheadType;
        if ((type & ~CLUSTER) == SUBMUNITION) {
            ReleaseSubmunitions(*entry, static_cast<uint8_t>(weapon.GetSideID()), weapon.GetPosition(),
                                weapon.GetCourse());
        } else if (IsAreaEffect(type)) {
            // The burst runs once for the link, whereas direct hits and sub-munitions are repeated
            // Times() times.
            WeaponRun::AreaAttack(*entry, weapon.GetPosition(), &weapon);
        } else if (type >= 4 && target != nullptr) {
            for (uint16_t hit = 0; hit < entry->Times(); ++hit) {
                // Read before the damage, which may change the flag. A unit already flagged is not
                // reported as a kill again, though its deletion is still scheduled.
                const bool intact = !target->TestFlags(UNIT_DESTROYED);
                const int32_t destroyed = target->ApplyDamage(entry->warheadValue, type, weapon.attackMask);
                if (destroyed != 0) {
                    // Told first: the deletion takes the unit out of every
                    // side's contacts, by which the line names it.
                    if (intact)
                        CombatReport::Kill(*target);
                    target->ScheduleDeletion(static_cast<uint8_t>(destroyed));
                }
            }
        }
    }
}

// The row of the kill and damage bounds a target class falls under.
bool Bounds(uint32_t classes, const WeaponRun::Burst& burst, int32_t& kill, int32_t& damage)
{
    const uint32_t k = classes & ~uint32_t{0x10};
    // The first matching row wins, so classes 0x5 take the ship bounds and not the air ones.
    if ((k & 0x1) != 0) {
        kill = burst.shipKill;
        damage = burst.shipDamage;
    } else if ((k & 0xC) != 0) {
        kill = burst.airKill;
        // AreaAttack tests for a bound of at least 0, so -1 switches the damage zone off.
        damage = -1;   // no damage bound: only killed
    } else if ((k & 0x140) != 0) {
        kill = burst.shipKill;
        damage = burst.shipDamage;
    } else if ((k & 0x280) != 0) {
        // These classes are tougher than ships: a shipKill of 3000 kills them only within 1500 and
        // damages them out to 3000.
        kill = burst.shipKill >> 1;
        damage = burst.shipKill;
    } else if ((k & 0x802) != 0) {
        kill = burst.subKill;
        damage = burst.subDamage;
    } else {
        // No row fits, and AreaAttack leaves the unit alone.
        return false;
    }
    return true;
}

}  // namespace

void WeaponRun::ResolveImpact(Weapon& weapon, Unit& target)
{
    ApplyWarheads(weapon, &target);
}

void WeaponRun::DetonateWithoutTarget(Weapon& weapon)
{
    // Without a target, sub-munitions are still released and area bursts still go off; only direct
    // damage is left out.
    ApplyWarheads(weapon, nullptr);
}

// Turns a warhead's type and strength into the radii and damage that AreaAttack applies. What the
// strength means depends on the type: a yield for nuclear and enhanced bursts, points of damage
// for depth charges and clusters.
WeaponRun::Burst WeaponRun::PlanBurst(uint32_t warheadType, uint16_t strength)
{
    Burst b;
    double yield = strength;
    if ((warheadType & NUCLEAR_BITS) != 0) {
        b.yieldLine = true;
        // Nuclear strengths up to 32767 are kilotons. Higher ones count tons down from 65536:
        // 65036 means 500 tons, a yield of 0.5.
        if (strength <= 32767) {
            b.yieldAmount = strength;
        } else {
            b.yieldAmount = 65536 - strength;
            b.yieldInTons = true;
            yield = (65536 - strength) / 1000.0;
        }
    }
    // The base radius grows with about the cube root of the yield: 1 gives 1300 and 8 gives 2599,
    // so eight times the yield only doubles the reach.
    const auto r = static_cast<int32_t>(1300.0 * std::pow(yield, 0.3333));
    const uint32_t t = warheadType & ~CLUSTER;
    b.shownType = t;
    switch (t) {
    case DEPTH_CHARGE:
        b.subDamage = DEPTH_CHARGE_RADIUS;
        b.baseDamage = strength;
        b.effectRange = DEPTH_CHARGE_RADIUS;
        return b;
    case SMALL_NUCLEAR:
        // The braced list replaces the whole Burst, so the yield fields worked out above and the
        // type have to be passed through again.
        b = {r / 10, r / 100, r / 1000, r, r / 10, r / 1000, r, true, b.yieldLine, b.yieldAmount, b.yieldInTons, t};
        return b;
    case AIRBURST:
        b = {r * 10, r / 100, r / 10000, r, r / 100, r / 10, r * 10, true, b.yieldLine, b.yieldAmount,
             b.yieldInTons, t};
        return b;
    case SURFACE_BURST:
        b = {r, r, r / 100, r * 10, r, r / 10, r * 10, true, b.yieldLine, b.yieldAmount, b.yieldInTons, t};
        return b;
    case SUB_BURST:
        b = {r / 1000, r / 100, 0, r, r * 10, r / 10, r * 10, true, b.yieldLine, b.yieldAmount, b.yieldInTons, t};
        return b;
    case ENHANCED:
        b.shipDamage = r * 2;
        b.effectRange = r * 2;
        return b;
    default:
        // Reached by a cluster whose remaining bits match no case above. A cluster bit combined
        // with, say, DEPTH_CHARGE takes that case instead, because the switch works on the masked
        // type.
        if ((warheadType & CLUSTER) != 0) {
            b.shipDamage = CLUSTER_RADIUS;
            b.baseDamage = strength;
            b.effectRange = CLUSTER_RADIUS;
        }
        return b;
    }
}

void WeaponRun::AreaAttack(const WarheadLink& entry, const LatLonPoint& burst, Weapon* weapon)
{
    // The weapon is needed below both to leave itself out of the burst and for its attack mask.
    if (weapon == nullptr)
        return;
    const Burst b = PlanBurst(entry.warheadType, entry.warheadValue);
    const bool logging = GetWeaponFireSettings().aaLog;
    std::ostringstream log;
    if (logging) {
        char typeName[DBEnum::NAME_SIZE] = {};
        DBEnum::GetWarheadKindName(b.shownType, typeName);
        log << "\n" << BOOM << "\n\nExecuting Area Effect Weapon Attack\n";
        if (b.yieldLine)
            log << "Weapon Yield       = " << b.yieldAmount << (b.yieldInTons ? " tons" : " kilotons") << "\n";
        log << "Weapon type        = " << typeName << "\n"
            << "Air Kill Radius    = " << b.airKill << "\n"
            << "Ship Kill Radius   = " << b.shipKill << "\n"
            << "Sub Kill Radius    = " << b.subKill << "\n"
            << "Ship Damage Radius = " << b.shipDamage << "\n"
            << "Sub Damage Radius  = " << b.subDamage << "\n"
            << "Base Damage Amount = " << b.baseDamage << "\n";
    }
    if (b.fallOff) {
        // Each ring starts one step after the one before and ends one step sooner: the first runs
        // from 0 to 15, the second from 1 to 14, the last from 5 to 10. Radii of zero are not
        // drawn.
        const struct {
            int32_t radius;
            uint8_t colour;
            int32_t delay, duration;
        } rings[] = {{b.subKill, 0x35, 0, 15},   {b.shipKill, 0x31, 1, 13}, {b.subDamage, 0x36, 2, 11},
                     {b.shipDamage, 0x32, 3, 9}, {b.airKill, 0x33, 4, 7},   {b.effectRange, 0x30, 5, 5}};
        for (const auto& ring : rings)
            if (ring.radius != 0)
                AddTimedMapRing(burst, ring.radius, ring.colour, ring.delay, ring.duration);
    }
    UnitList* const units = UnitList::GetArenaList();
    for (Unit* unit = units != nullptr ? units->First() : nullptr; unit != nullptr; unit = unit->GetNext()) {
        if (unit == weapon)
            continue;
        // The outer limit is checked against the true range, before shock resistance stretches it,
        // and a unit exactly at the limit is out.
        int32_t r = NavMath::Get_Vector(burst, unit->GetPosition()).range;
        if (r >= b.effectRange)
            continue;
        const std::string name = unit->GetName().Text();
        if (logging)
            log << name << " is within the maximum range of the warhead effect.\n";
        const char letter = unit->GetTypeLetter();
        // Ships carry resistance in their own flags, while for type 'U' it is looked up in the
        // annex; a submarine without a record there is not resistant.
        bool resistant = letter == 'S' && unit->TestFlags(SHIP_SHOCK_RESISTANT);
        if (letter == 'U' && Annex::Tables().Subs() != nullptr) {
            const SubAnnex* sub = Annex::Tables().Subs()->Find(unit->GetAnnexID());
            resistant = sub != nullptr && (sub->subFlags & SUB_SHOCK_RESISTANT) != 0;
        }
        if (resistant) {
            // Resistance makes the unit count as half as far away again, so 1000 becomes 1500
            // against the kill and damage bounds. The product is formed in 64 bits so that
            // tripling cannot overflow.
            r = static_cast<int32_t>((int64_t{r} * 3) >> 1);
            if (logging)
                log << name << " has Shock Resistance.\n";
        }
        int32_t kill = 0;
        int32_t bound = 0;
        if (!Bounds(unit->GetTargetMask(), b, kill, bound))
            continue;
        int32_t destroyed = 0;
        const bool intact = !unit->TestFlags(UNIT_DESTROYED);
        if (r <= kill) {
            if (logging)
                log << "   " << name << " is within Kill Range (instant kill).\n";
            // Inside the kill radius a fixed damage and kind replace the warhead's own, so neither
            // its strength nor the fall-off matters.
            destroyed = unit->ApplyDamage(KILL_DAMAGE, KILL_KIND, weapon->attackMask);
        } else if (bound >= 0 && r <= bound) {
            int32_t damage = b.baseDamage;
            if (b.fallOff && bound != kill) {
                // Damage falls with the cube of the remaining distance to the bound. With kill
                // 1000, bound 2000 and range 1500, f is 0.5 and the cube 0.125, so a base of 800
                // gives 100; at the bound itself it is 0. Without fall-off the full base amount
                // applies throughout.
                const double f = static_cast<double>(bound - r) / (bound - kill);
                const float cube = static_cast<float>(f * f * f);
                damage = static_cast<int32_t>(b.baseDamage * cube);
            }
            if (logging)
                log << "   Applying " << damage << " points of damage to " << name << "\n";
            destroyed = unit->ApplyDamage(damage, entry.warheadType, weapon->attackMask);
        } else {
            // Within the effect range but beyond the bounds of its own class, a unit takes no
            // damage and no impact is shown.
            continue;
        }
        ShowWeaponImpact(unit->GetID());
        if (destroyed != 0) {
            if (logging)
                log << "   " << name << " has been destroyed by an Area Effect Weapon.\n";
            if (intact)
                CombatReport::Kill(*unit);
            unit->ScheduleDeletion(static_cast<uint8_t>(destroyed));
        }
    }
    if (logging) {
        log << "\n" << BOOM << "\n\n";
        // The block is collected during the walk and added in one piece at the end.
        AddToAALog(log.str());
    }
}
