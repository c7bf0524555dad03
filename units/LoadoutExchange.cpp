// LoadoutExchange.cpp: returning an old loadout's weapons to a base's stock
// and drawing a new loadout's from it.
#include "units/LoadoutExchange.h"

#include <algorithm>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "core/AllocationCheck.h"
#include "core/gam2arena.h"
#include "units/Group.h"
#include "units/Unit.h"

namespace {

// The first entry of the unit's run, or null.
StockEntry* FirstOfRun(StockChain& stocks, uint16_t unitID)
{
    for (StockEntry* entry = stocks.First(); entry != nullptr; entry = entry->GetNext())
        if (entry->unitID == unitID)
            return entry;
    return nullptr;
}

// The unit whose run of entries is the base's stock: the base itself, or for
// a facility in a group without entries of its own the group's first member
// facility that has entries.
uint16_t StockUnitOf(StockChain& stocks, uint16_t baseID)
{
    if (FirstOfRun(stocks, baseID) != nullptr)
        return baseID;
    const Unit* const base = gam2arena::FindUnit(baseID);
    if (base == nullptr || base->GetTypeLetter() != 'F')
        return baseID;
    const auto* const group = dynamic_cast<const Group*>(gam2arena::FindUnit(base->GetParentID()));
    if (group == nullptr)
        return baseID;
    for (const GroupEntry* member = group->members.First(); member != nullptr; member = member->GetNext()) {
        const Unit* const facility = gam2arena::FindUnit(member->GetKey());
        if (facility != nullptr && facility->GetTypeLetter() == 'F' && FirstOfRun(stocks, member->GetKey()))
            return member->GetKey();
    }
    return baseID;
}

// The weapon's entry in the unit's run, or null.
StockEntry* FindInRun(StockChain& stocks, uint16_t unitID, uint16_t weaponID)
{
    for (StockEntry* entry = FirstOfRun(stocks, unitID); entry != nullptr && entry->unitID == unitID;
         entry = entry->GetNext())
        if (entry->weaponID == weaponID)
            return entry;
    return nullptr;
}

// The rounds the aircraft carry of one weapon record, kept to 16 bits as the
// stocks count them.
uint16_t LoadoutExchangeRoundsFor(uint8_t aircraft, const WeaponRec& perAircraft)
{
    return static_cast<uint16_t>(uint32_t{aircraft} * perAircraft.shotsLeft);
}

void LoadoutExchangeReturnRounds(StockChain& stocks, uint16_t unitID, uint16_t weaponID, uint16_t rounds)
{
    if (StockEntry* const entry = FindInRun(stocks, unitID, weaponID)) {
        // Capped at the capacity (the sum taken in 32 bits, so it never
        // wraps); a stock already past its capacity is not lowered by a
        // return.
        const uint32_t capped = std::min<uint32_t>(uint32_t{entry->count} + rounds, entry->capacity);
        entry->count = static_cast<uint16_t>(std::max<uint32_t>(capped, entry->count));
        return;
    }
    auto* const entry = new StockEntry(unitID, 0, weaponID, rounds, NEW_STOCK_CAPACITY);
    AllocationCheck(entry);
    stocks.InsertAfter(entry, FirstOfRun(stocks, unitID));   // a null run: the chain's end
}

void ReturnLoadout(StockChain& stocks, uint16_t unitID, uint8_t aircraft, const LoadoutAnnex& loadout,
                   NavIDList& substitutions)
{
    for (const IDNode* id = loadout.weaponRecIDs.First(); id != nullptr; id = id->GetNext()) {
        const WeaponRec* const rec = Annex::FindWeaponRecord(id->GetKey());
        if (rec == nullptr)
            continue;
        uint16_t carried = rec->weaponID;
        if (NavIDNode* const substitute = substitutions.Find(carried)) {
            carried = substitute->GetValue();
            substitutions.Remove(substitute);
            delete substitute;
        }
        const WeaponAnnex* const weapon = Annex::FindWeapon(carried);
        if (weapon != nullptr && weapon->CheckKind())
            LoadoutExchangeReturnRounds(stocks, unitID, carried, LoadoutExchangeRoundsFor(aircraft, *rec));
    }
}

void NoteSubstitution(NavIDList& substitutions, uint16_t named, uint16_t carried)
{
    auto* const node = new NavIDNode(named, carried);
    AllocationCheck(node);
    substitutions.Insert(node);
}

void DrawLoadout(StockChain& stocks, uint16_t unitID, uint8_t aircraft, const LoadoutAnnex& loadout,
                 NavIDList& substitutions)
{
    std::vector<uint16_t> tried;   // the candidates tried for one weapon
    for (const IDNode* id = loadout.weaponRecIDs.First(); id != nullptr; id = id->GetNext()) {
        const WeaponRec* const rec = Annex::FindWeaponRecord(id->GetKey());
        if (rec == nullptr)
            continue;
        const uint16_t named = rec->weaponID;
        const uint16_t need = LoadoutExchangeRoundsFor(aircraft, *rec);
        tried.clear();
        uint16_t candidate = named;
        while (true) {
            const WeaponAnnex* const weapon = Annex::FindWeapon(candidate);
            if (weapon == nullptr) {
                NoteSubstitution(substitutions, named, 0);
                break;
            }
            if (!weapon->CheckKind()) {
                if (candidate != named)
                    NoteSubstitution(substitutions, named, candidate);
                break;
            }
            if (StockEntry* const stock = FindInRun(stocks, unitID, candidate)) {
                if (stock->count >= need) {
                    stock->count = static_cast<uint16_t>(stock->count - need);
                    if (candidate != named)
                        NoteSubstitution(substitutions, named, candidate);
                    break;
                }
                stock->count = 0;
            }
            // Short: the alternative, unless there is none or the
            // alternatives lead back to a candidate already tried.
            tried.push_back(candidate);
            candidate = weapon->alternateID;
            if (candidate == 0 || std::find(tried.begin(), tried.end(), candidate) != tried.end())
                break;
        }
    }
}

}  // namespace

void ExchangeLoadoutStock(StockChain& stocks, uint16_t baseID, uint8_t aircraft, uint16_t oldLoadout,
                          uint16_t newLoadout, NavIDList& substitutions)
{
    if (oldLoadout == newLoadout)
        return;
    const uint16_t unitID = StockUnitOf(stocks, baseID);
    if (const LoadoutAnnex* const old = Annex::FindLoadoutRecord(oldLoadout))
        ReturnLoadout(stocks, unitID, aircraft, *old, substitutions);
    substitutions.DeleteAll();
    if (const LoadoutAnnex* const fresh = Annex::FindLoadoutRecord(newLoadout))
        DrawLoadout(stocks, unitID, aircraft, *fresh, substitutions);
}
