// LaunchList.cpp: the order-of-battle text of a side, the launch list against
// a contact and the launch of the aircraft marked in it.
#include "bridge/LaunchList.h"

#include <cstring>
#include <iomanip>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/PlaneAnnex.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "core/AllocationCheck.h"
#include "core/IDList.h"
#include "core/LatLonPoint.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "simulation/AirOrders.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace launch_list {

// An aircraft with this status bit is not offered for a launch.
constexpr uint32_t NOT_LAUNCHABLE = 0x200;
// Characters of a second name the order of battle shows.
constexpr size_t SHORT_CLASS_LENGTH = 4;
// Field widths of a launch line.
constexpr int NAME_FIELD = 22;
constexpr int LOADOUT_FIELD = 15;
constexpr int RANGE_FIELD = 5;

// The first `length` characters of a name.
std::string Cut(const NameString& name, size_t length)
{
    return std::string(name.Text(), strnlen(name.Text(), length));
}

// A member line and the lines of its aircraft records whose plane.dat
// record exists.
void WriteMember(std::ostringstream& text, Unit& member)
{
    text << "  " << member.GetName().Text() << "  [" << Cut(member.GetClassName(), SHORT_CLASS_LENGTH) << "]\n";
    const PlaneRecList* const records = member.GetPlaneRecList();
    const AnnexTable<PlaneAnnex>* const planes = Annex::Tables().Planes();
    if (records == nullptr || planes == nullptr)
        return;
    for (const PlaneRec* record = records->First(); record != nullptr; record = record->GetNext()) {
        const PlaneAnnex* const type = planes->Find(record->planeAnnexID);
        if (type == nullptr)
            continue;
        text << "    " << static_cast<unsigned>(record->count) << ' ' << type->className.Text();
        if (record->onStation != 0)
            text << " [Launching]";
        text << '\n';
    }
}

// The loadout column of a launch line.
std::string LoadoutText(uint16_t loadoutID)
{
    if (loadoutID == 0)
        return "Minimal";
    const LoadoutAnnex* const loadout = Annex::FindLoadoutRecord(loadoutID);
    if (loadout == nullptr)
        return "Loadout Broken!";
    return Cut(loadout->name, LOADOUT_FIELD);
}

// The loadout an aircraft carries: a plane's own; 0 for other units.
uint16_t LoadoutOf(const Unit& unit)
{
    const auto* const plane = dynamic_cast<const Plane*>(&unit);
    return plane != nullptr ? plane->loadoutID : 0;
}

// One launch line of the aircraft against a contact at `target`.
void WriteLaunchLine(std::ostringstream& line, const Unit& aircraft, const LatLonPoint& target)
{
    const int32_t range = NavMath::Get_Vector(aircraft.GetPosition(), target).range / RANGE_PER_NM;
    const int32_t endurance = aircraft.GetEndurance();
    const int32_t minutes = endurance > 0 ? endurance / 60 : 0;
    line << std::left << aircraft.GetClassName().Text() << ' ' << std::setw(NAME_FIELD)
         << Cut(aircraft.GetName(), NAME_FIELD) << ' ' << std::setw(LOADOUT_FIELD) << LoadoutText(LoadoutOf(aircraft))
         << "     " << std::right << std::setw(RANGE_FIELD) << range << " nm  " << std::setw(0) << minutes
         << " min";
}

// The command's chain of launch lines; null when it carries none.
Chain<LaunchLine>* LinesOf(CommandMessage& command)
{
    command.FirstArgument();
    auto* const argument = dynamic_cast<LaunchLineArgument*>(command.GetCursor());
    return argument != nullptr ? &argument->Lines() : nullptr;
}

}  // namespace launch_list

LaunchLine::LaunchLine(const char* line, uint16_t id) : unitID(id)
{
    const size_t length = line != nullptr ? std::strlen(line) : 0;
    text = std::make_unique<char[]>(length + 1);
    if (length > 0)
        std::memcpy(text.get(), line, length);
}

namespace Game2UI2 {

std::string OrderOfBattleText(uint16_t sideID)
{
    std::ostringstream text;
    const UnitList* const units = UnitList::GetArenaList();
    if (units == nullptr || sideID == 0)
        return text.str();
    // One walk of the unit list: the side's groups, and its other units by
    // the group id they carry, each in unit-id order.
    std::vector<Unit*> sideUnits;
    std::unordered_map<uint16_t, std::vector<Unit*>> members;
    for (Unit* unit = units->First(); unit != nullptr; unit = unit->GetNext()) {
        if (unit->GetSideID() != sideID)
            continue;
        sideUnits.push_back(unit);
        if (unit->IsGroup())
            members.emplace(unit->GetID(), std::vector<Unit*>());
    }
    for (Unit* unit : sideUnits) {
        if (unit->IsGroup() || unit->GetParentID() == 0)
            continue;
        const auto group = members.find(unit->GetParentID());
        if (group != members.end())
            group->second.push_back(unit);
    }
    for (Unit* unit : sideUnits) {
        if (unit->IsGroup()) {
            text << unit->GetName().Text() << '\n';
            for (Unit* member : members[unit->GetID()])
                launch_list::WriteMember(text, *member);
            text << '\n';
        } else if (members.find(unit->GetParentID()) == members.end()) {
            text << unit->GetName().Text() << "  [" << launch_list::Cut(unit->GetClassName(), launch_list::SHORT_CLASS_LENGTH) << "]\n\n";
        }
    }
    return text.str();
}

void WriteOrderOfBattle(uint16_t sideID)
{
    if (sideID == 0)
        sideID = Game2UI2_calls::GetCurrentSideID();
    if (sideID == 0)
        return;
    game2ui::SetMessageText(OrderOfBattleText(sideID).c_str());
}

CommandMessage* BuildLaunchList(uint16_t contactID)
{
    const uint16_t player = Game2UI2_calls::GetCurrentSideID();
    const SideContacts* const record = gam2arena::GetCurrentSide();
    if (player == 0 || record == nullptr)
        return nullptr;
    const Contact* const contact = record->GetContact(contactID);
    if (contact == nullptr)
        return nullptr;
    // Where the contact is placed (its area's centre when it has one), not a
    // vertex drawn from its area: the range must not change from one list to
    // the next, nor the list take a number from the game's generator.
    const LatLonPoint target = static_cast<const PositionObject&>(*contact).GetPosition();

    auto* const argument = new LaunchLineArgument();
    AllocationCheck(argument);
    std::ostringstream line;
    for (const IDNode* id = record->ownUnits.First(); id != nullptr; id = id->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(id->GetKey());
        if (unit == nullptr || unit->GetTypeLetter() != 'P' || unit->GetSideID() != player ||
            unit->TestFlags(launch_list::NOT_LAUNCHABLE))
            continue;
        line.str("");
        launch_list::WriteLaunchLine(line, *unit, target);
        auto* const launchLine = new LaunchLine(line.str().c_str(), unit->GetID());
        AllocationCheck(launchLine);
        argument->Lines().Append(launchLine);
    }
    if (argument->Lines().First() == nullptr) {
        delete argument;
        return nullptr;
    }
    auto* const command = new CommandMessage(LAUNCH_COMMAND_CODE, contactID, 0, 0, &LaunchSelected, nullptr);
    AllocationCheck(command);
    command->AddArgument(argument);
    return command;
}

void LaunchSelected(CommandMessage* command)
{
    if (command == nullptr)
        return;
    IDList targets;
    IDList aircraft;
    targets.Insert(new IDNode(static_cast<uint16_t>(command->GetHeader()->param1)));
    if (const Chain<LaunchLine>* const lines = launch_list::LinesOf(*command)) {
        for (const LaunchLine* line = lines->First(); line != nullptr; line = line->GetNext()) {
            if (line->selected != 0 && aircraft.Find(static_cast<uint16_t>(line->unitID)) == nullptr)
                aircraft.Insert(new IDNode(static_cast<uint16_t>(line->unitID)));
        }
    }
    if (aircraft.First() != nullptr)
        gam2side::OrderSideMission(Game2UI2_calls::GetCurrentSideID(), aircraft, targets);
    delete command;
}

}  // namespace Game2UI2
