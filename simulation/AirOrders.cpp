// AirOrders.cpp: the two clicks of the aircraft order, the air order event
// with its saved form, and the side's intercept orders.
#include "simulation/AirOrders.h"

#include <string>
#include <vector>

#include "core/AllocationCheck.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "simulation/TankerEvent.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"

IDList AirOrderUnits;
IDList AirOrderDestinations;

namespace {

constexpr const char* TEXT_CANNOT_LAND = " cannot land at any of the selected destinations.";
constexpr const char* TEXT_NO_TANKER = " cannot refuel from any of the selected units.";

// The player's side; 0 without an Arena or a player side.
uint16_t AirOrdersPlayerSideID()
{
    return gArena != nullptr ? gArena->GetSideManager().GetPlayerSideID() : 0;
}

void AddID(IDList& list, uint16_t id)
{
    auto* const node = new IDNode(id);
    AllocationCheck(node);
    list.Insert(node);
}

// Moves every node of `from` into `to`; `from` ends empty.
void MoveIDs(IDList& from, IDList& to)
{
    while (IDNode* const node = from.First()) {
        from.Remove(node);
        to.Insert(node);
    }
}

// Whether every id of `part` is also in `whole` (true for an empty part).
bool ContainsAll(const IDList& whole, const IDList& part)
{
    for (const IDNode* node = part.First(); node != nullptr; node = node->GetNext())
        if (whole.Find(node->GetKey()) == nullptr)
            return false;
    return true;
}

void RemoveID(IDList& list, IDNode* node)
{
    list.Remove(node);
    delete node;
}

// The member ids of a group in key order; empty for any other unit.
std::vector<uint16_t> MemberIDs(const Unit& unit)
{
    std::vector<uint16_t> ids;
    if (const auto* const group = dynamic_cast<const Group*>(&unit))
        for (const GroupEntry* entry = group->members.First(); entry != nullptr; entry = entry->GetNext())
            ids.push_back(entry->GetKey());
    return ids;
}

// A message about unit: its name, one space, its second name (left out
// when withSecondName is false; the space stays), then the words.
std::string NamesOf(const Unit& unit, bool withSecondName)
{
    std::string text = unit.GetName().Text();
    text += ' ';
    if (withSecondName)
        text += unit.GetClassName().Text();
    return text;
}

void PostAbout(const Unit& unit, const std::string& text)
{
    ui2game::PostStaffReport(unit.GetSideID(), unit.sideEntryID, text.c_str(), LandOrRefuelEvent::MESSAGE_CLASS,
                             ' ');
}

void PostEventNow(Event* event)
{
    if (event == nullptr)
        return;
    event->SetDueTime(GameTime(0));
    PostOrDrop(event);
}

// The current contact record's contacts on the targets are dated now.
void RefreshCurrentContacts(const IDList& targets)
{
    SideContacts* const current = gam2arena::GetCurrentSide();
    if (current == nullptr)
        return;
    const GameTime now(gam2arena::GetGameTime());
    for (const IDNode* node = targets.First(); node != nullptr; node = node->GetNext())
        if (Contact* const contact = current->GetContact(node->GetKey()))
            contact->lastDetection = now;
}

}  // namespace

// ---- the two clicks ----

void BeginAirOrder(uint16_t unitID, const IDList* selection)
{
    const uint16_t side = AirOrdersPlayerSideID();
    AirOrderUnits.DeleteAll();
    AirOrderDestinations.DeleteAll();
    std::vector<uint16_t> ids;
    if (unitID != 0)
        ids.push_back(unitID);
    for (const IDNode* node = selection ? selection->First() : nullptr; node != nullptr; node = node->GetNext())
        ids.push_back(node->GetKey());
    for (const uint16_t id : ids) {
        const Unit* const unit = gam2arena::FindUnit(id);
        if (unit != nullptr && unit->GetSideID() == side && IsAircraftTypeLetter(unit->GetTypeLetter()))
            AddID(AirOrderUnits, id);
    }
}

void CompleteAirOrder(uint16_t clickedID, const IDList* selection)
{
    const uint16_t side = AirOrdersPlayerSideID();
    if (side == 0) {
        // Without a player side there is nobody to ask about friendship:
        // nothing is ordered.
        AirOrderUnits.DeleteAll();
        AirOrderDestinations.DeleteAll();
        return;
    }
    IDList hostile;
    IDList landing;
    IDList aircraft;
    std::vector<uint16_t> ids;
    if (clickedID != 0)
        ids.push_back(clickedID);
    for (const IDNode* node = selection ? selection->First() : nullptr; node != nullptr; node = node->GetNext())
        ids.push_back(node->GetKey());
    for (const uint16_t id : ids) {
        const Unit* const unit = gam2arena::FindUnit(id);
        if (unit == nullptr || !gArena->GetSideManager().AreFriendly(side, unit->GetSideID())) {
            AddID(hostile, id);
            continue;
        }
        if (unit->GetSideID() != side)
            continue;   // a friend's unit takes no part
        const char letter = unit->GetTypeLetter();
        if (!unit->IsGroup() || letter == 'A') {
            if (landing.Find(id) == nullptr)
                AddID(IsAircraftTypeLetter(letter) ? aircraft : landing, id);
            continue;
        }
        // A group stands for its members: its planes are tankers, its other
        // members (an air group among them) landing places.
        for (const uint16_t memberID : MemberIDs(*unit)) {
            if (landing.Find(memberID) != nullptr)
                continue;
            const Unit* const member = gam2arena::FindUnit(memberID);
            if (member != nullptr)
                AddID(member->GetTypeLetter() == 'P' ? aircraft : landing, memberID);
        }
    }

    uint8_t interceptFlag = 0;
    uint8_t landFlag = 0;
    AirOrderDestinations.DeleteAll();
    if (hostile.First() != nullptr) {
        interceptFlag = 1;
        MoveIDs(hostile, AirOrderDestinations);
    } else if (landing.First() != nullptr) {
        landFlag = 1;
        MoveIDs(landing, AirOrderDestinations);
    } else {
        MoveIDs(aircraft, AirOrderDestinations);
        if (ContainsAll(AirOrderUnits, AirOrderDestinations)) {
            // Nothing named but the ordered aircraft: they fly home.
            AirOrderDestinations.DeleteAll();
            for (const IDNode* node = AirOrderUnits.First(); node != nullptr; node = node->GetNext()) {
                const auto* const plane = dynamic_cast<const Plane*>(gam2arena::FindUnit(node->GetKey()));
                if (plane == nullptr || plane->GetTypeLetter() != 'P')
                    continue;
                auto* const event = new LandOrRefuelEvent(node->GetKey(), plane->homeBaseID, 0, 1);
                AllocationCheck(event);
                PostEventNow(event);
            }
        }
    }

    if (AirOrderUnits.First() != nullptr && AirOrderDestinations.First() != nullptr) {
        auto* const event = new LandOrRefuelEvent(interceptFlag, landFlag);
        AllocationCheck(event);
        PostEventNow(event);
    }
    AirOrderUnits.DeleteAll();
    AirOrderDestinations.DeleteAll();
}

// ---- LandOrRefuelEvent ----

LandOrRefuelEvent::LandOrRefuelEvent(uint16_t unitID, uint16_t destinationID, uint8_t interceptFlag,
                                     uint8_t landFlag)
    : InterceptFlag(interceptFlag), LandFlag(landFlag)
{
    AddID(Units, unitID);
    if (const Unit* const destination = gam2arena::FindUnit(destinationID)) {
        if (destination->IsGroup()) {
            for (const uint16_t memberID : MemberIDs(*destination))
                AddID(Destinations, memberID);
        } else {
            AddID(Destinations, destinationID);
        }
    }
    const Unit* const unit = gam2arena::FindUnit(unitID);
    SideID = unit != nullptr ? unit->GetSideID() : 0;
}

LandOrRefuelEvent::LandOrRefuelEvent(uint8_t interceptFlag, uint8_t landFlag)
    : InterceptFlag(interceptFlag), LandFlag(landFlag)
{
    MoveIDs(AirOrderUnits, Units);
    MoveIDs(AirOrderDestinations, Destinations);
}

uint16_t LandOrRefuelEvent::GetSubject() const
{
    const IDNode* const first = Units.First();
    return first != nullptr && first->GetNext() == nullptr ? first->GetKey() : 0;
}

bool LandOrRefuelEvent::HandleEvent()
{
    const uint16_t side = SideID != 0 ? SideID : AirOrdersPlayerSideID();
    if (Units.First() == nullptr || Destinations.First() == nullptr)
        return false;
    CheckUnits(side);
    if (InterceptFlag != 0) {
        gam2side::OrderSideMission(side, Units, Destinations);
        return false;
    }
    if (LandFlag != 0)
        OrderLanding();
    else
        OrderRefuelling();
    return false;
}

void LandOrRefuelEvent::CheckUnits(uint16_t side)
{
    std::vector<uint16_t> members;
    IDNode* next = nullptr;
    // The id of the last node kept (an air group's node is kept for this
    // test only, then deleted); -1 before the first.
    int32_t keptID = -1;
    for (IDNode* node = Units.First(); node != nullptr; node = next) {
        next = node->GetNext();
        const Unit* const unit = gam2arena::FindUnit(node->GetKey());
        // An aircraft named twice is ordered once: two landings of one plane
        // would put it into its base twice. The list is in id order, so a
        // repeat follows the id it repeats.
        const bool repeated = keptID == static_cast<int32_t>(node->GetKey());
        if (repeated || unit == nullptr || unit->GetSideID() != side || !IsAircraftTypeLetter(unit->GetTypeLetter())) {
            RemoveID(Units, node);
            continue;
        }
        keptID = node->GetKey();
        if (LandFlag != 0 && unit->GetTypeLetter() == 'A') {
            for (const uint16_t memberID : MemberIDs(*unit))
                members.push_back(memberID);
            RemoveID(Units, node);
        }
    }
    // The members of a landing air group are checked as the ordered aircraft
    // were: present, of the side, aircraft, and not ordered already.
    for (const uint16_t memberID : members) {
        const Unit* const member = gam2arena::FindUnit(memberID);
        if (member != nullptr && member->GetSideID() == side && IsAircraftTypeLetter(member->GetTypeLetter())
            && Units.Find(memberID) == nullptr)
            AddID(Units, memberID);
    }
}

void LandOrRefuelEvent::OrderLanding()
{
    for (const IDNode* dest = Destinations.First(); dest != nullptr && Units.First() != nullptr;
         dest = dest->GetNext()) {
        Unit* const destination = gam2arena::FindUnit(dest->GetKey());
        const int32_t limit =
            destination != nullptr ? static_cast<int32_t>(destination->GetMaxAircraftSize(true, true)) : 0;
        if (limit == 0)
            continue;
        const char letter = destination->GetTypeLetter();
        IDNode* next = nullptr;
        for (IDNode* node = Units.First(); node != nullptr; node = next) {
            next = node->GetNext();
            const auto* const plane = dynamic_cast<const Plane*>(gam2arena::FindUnit(node->GetKey()));
            if (plane == nullptr || plane->GetTypeLetter() != 'P')
                continue;
            const uint32_t flags = plane->aircraftFlags;
            const int32_t places = destination->GetAircraftRoom(flags);
            const bool allowed = (letter != 'S' && letter != 'A') || (flags & SHIPBOARD_FLAGS) != 0;
            // The size bits 11..19 read as a number, halved above 4: the
            // bits 0x800, 0x1000, 0x2000, 0x4000, 0x8000 give 1, 2, 4, 4, 8.
            int32_t size = static_cast<int32_t>((flags >> 11) & 0x1FF);
            if (size > 4)
                size >>= 1;
            if (allowed && places != 0 && size <= limit) {
                PostEventNow(MakeLandEvent(node->GetKey(), dest->GetKey(), GameTime(0)));
                RemoveID(Units, node);
            }
        }
    }
    for (const IDNode* node = Units.First(); node != nullptr; node = node->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(node->GetKey());
        if (unit != nullptr && unit->GetTypeLetter() == 'P')
            PostAbout(*unit, NamesOf(*unit, true) + TEXT_CANNOT_LAND);
    }
}

void LandOrRefuelEvent::OrderRefuelling()
{
    for (const IDNode* tankerNode = Destinations.First(); tankerNode != nullptr; tankerNode = tankerNode->GetNext()) {
        Unit* const tanker = gam2arena::FindUnit(tankerNode->GetKey());
        if (tanker == nullptr || !IsAircraftTypeLetter(tanker->GetTypeLetter()))
            continue;
        const bool tankerIsGroup = tanker->GetTypeLetter() == 'A';
        int32_t available = 0;
        if (tanker->CanAttackType('P')) {
            available = tanker->GetSpareFuel(AIRCRAFT_FUEL);
        } else {
            PostAbout(*tanker, NamesOf(*tanker, !tankerIsGroup) + ResourceString(TEXT_CANNOT_REFUEL));
        }
        if (available <= 0)
            continue;
        IDNode* next = nullptr;
        for (IDNode* node = Units.First(); node != nullptr; node = next) {
            next = node->GetNext();
            Unit* const receiver = gam2arena::FindUnit(node->GetKey());
            // A tanker that is also among the receivers (still selected when
            // the other tanker was clicked) does not fill itself; it waits
            // for the other tankers.
            if (receiver == nullptr || receiver == tanker || !IsAircraftTypeLetter(receiver->GetTypeLetter()))
                continue;
            if (!receiver->CanSupportType('P')) {
                PostAbout(*receiver, NamesOf(*receiver, true) + ResourceString(TEXT_CANNOT_TAKE_FUEL));
                continue;
            }
            int32_t need = receiver->GetFuelRoom(AIRCRAFT_FUEL);
            need += need >> 2;   // a quarter more
            if (available > need) {
                // Without the tanker event (out of memory) the receiver is
                // not served and hears so below.
                Event* const refuel = tanker_event::MakeTankerEvent(node->GetKey(), tankerNode->GetKey(), need);
                if (refuel == nullptr)
                    continue;
                PostEventNow(refuel);
                available -= need;
                RemoveID(Units, node);
            } else {
                // A smaller receiver further on may still fit.
                const bool receiverIsGroup = receiver->GetTypeLetter() == 'A';
                PostAbout(*receiver, NamesOf(*tanker, !tankerIsGroup) + ResourceString(TEXT_NO_FUEL_TO_GIVE) +
                                         NamesOf(*receiver, !receiverIsGroup) + ".");
            }
        }
    }
    for (const IDNode* node = Units.First(); node != nullptr; node = node->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(node->GetKey());
        if (unit != nullptr && unit->GetTypeLetter() == 'P')
            PostAbout(*unit, NamesOf(*unit, true) + TEXT_NO_TANKER);
    }
}

void LandOrRefuelEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    Units.Save(out);
    Destinations.Save(out);
    SaveField(out, InterceptFlag);
    SaveField(out, LandFlag);
    SaveField(out, SideID);
}

bool LandOrRefuelEvent::Load(std::istream& in)
{
    IDList units;
    IDList destinations;
    uint8_t interceptFlag = 0;
    uint8_t landFlag = 0;
    uint16_t sideID = 0;
    units.Load(in);
    if (in)
        destinations.Load(in);
    LoadField(in, interceptFlag);
    LoadField(in, landFlag);
    LoadField(in, sideID);
    if (!in)
        return false;
    Units.DeleteAll();
    Destinations.DeleteAll();
    MoveIDs(units, Units);
    MoveIDs(destinations, Destinations);
    InterceptFlag = interceptFlag;
    LandFlag = landFlag;
    SideID = sideID;
    SetDueTime(GameTime(0));
    return true;
}

namespace air_orders {

Event* MakeLandOrRefuelEvent(uint16_t unitID, uint16_t destinationID, uint8_t interceptFlag, uint8_t landFlag)
{
    auto* const event = new LandOrRefuelEvent(unitID, destinationID, interceptFlag, landFlag);
    AllocationCheck(event);
    return event;
}

}  // namespace air_orders

// ---- the side's intercept orders ----

void gam2side::OrderSideMission(uint16_t sideID, const IDList& units, const IDList& targets)
{
    Side* const side = gam2arena::GetSide(sideID);
    if (side == nullptr)
        return;
    RefreshCurrentContacts(targets);
    side->AssignInterceptMission(&units, &targets);
}

void gam2side::OrderIntercept(uint16_t sideID, const IDList& units, const IDList& targets)
{
    Side* const side = gam2arena::GetSide(sideID);
    if (side == nullptr)
        return;
    RefreshCurrentContacts(targets);
    side->CreateInterceptMission(&units, &targets);
}
