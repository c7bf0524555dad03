// SpeedDialogRequest.cpp: the Game2UI1 bridge's side of the speed dialog:
// the request built from the unit, the altitude and speed orders made of
// the player's answer, and the cruise speed a stopped unit takes for the
// course the player plots for her.
#include "bridge/Game2UI1.h"

#include <string>

#include "bridge/MapObjects.h"
#include "bridge/SpeedRequest.h"
#include "bridge/UnitPaths.h"
#include "bridge/gam2side.h"
#include "bridge/ui2game.h"
#include "core/ErrorReport.h"
#include "core/gam2arena.h"
#include "simulation/UnitOrderEvents.h"
#include "units/Nav2Game.h"
#include "units/PropulsionPlant.h"
#include "units/SimObject.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace Game2UI1 {

namespace speed_dialog_request {

// The preset altitudes (metres) of the altitude and depth buttons.
constexpr int32_t AIRCRAFT_BANDS[SpeedRequest::ALTITUDE_BANDS] = {10, 40, 610, 3510, 20010, 50010};
constexpr int32_t SUBMARINE_BANDS[SpeedRequest::ALTITUDE_BANDS] = {0, -20, -40, -100, -190, -370};

// The text cut to size - 1 characters into the buffer, and its zero.
template <size_t N>
void CopyCut(char (&buffer)[N], const std::string& text)
{
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    text.copy(buffer, n);
    buffer[n] = '\0';
}

}  // namespace speed_dialog_request

namespace speed_dialog_request {

// An order now (the unit's pending orders of its type removed first) or at
// the request's point of the unit's path.
void Deliver(const SpeedRequest& request, Event* order)
{
    if (request.atPoint) {
        game2ui::AttachOrderToWaypoint(request.unitID, &request.point, order);
        return;
    }
    gam2arena::RemoveUnitEvents(request.unitID, order->TypeCode());
    PostOrDrop(order);
}

}  // namespace speed_dialog_request

char SpeedDialogKind(uint16_t typeWord)
{
    switch (typeWord & SimObject::SYMBOL_KIND_MASK) {
    case 0x0200:
    case 0x1000:
    case 0x2000:
        return 'S';
    case 0x0400:
    case 0x5000:
    case 0x6000:
    case 0x7000:
        return 'P';
    case 0x0600:
    case 0x3000:
    case 0x4000:
        return 'U';
    default:
        return 0;
    }
}

SpeedRequest* MakeSpeedRequest(uint16_t unitID, const PositionObject* point)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return nullptr;
    const char kind = SpeedDialogKind(unit->GetStateFlags());
    if (kind == 0)
        return nullptr;

    auto* request = new SpeedRequest;
    const char* const heading = kind == 'P' ? "Set Speed/Alt For " : kind == 'U' ? "Set Speed/Depth For " : "Set Speed For ";
    speed_dialog_request::CopyCut(request->title, std::string(heading) + unit->GetName().Text());
    // The position's own altitude (tens of metres, below 0 under water), which
    // the plants' bands and the altitude orders go by. The unit's virtual
    // altitude is where its sensors stand (a ship's sensor height, a
    // submarine's depth + 2): a ship read there meets none of its plants'
    // bands, so every button would offer 0 knots, and a submarine's Ok would
    // order it 20 metres up.
    const int16_t altitude = unit->PositionObject::GetAltitude();
    request->altitude = int32_t{altitude} * 10;
    if (kind != 'S') {
        const int32_t* const bands = kind == 'P' ? speed_dialog_request::AIRCRAFT_BANDS : speed_dialog_request::SUBMARINE_BANDS;
        for (int i = 0; i < SpeedRequest::ALTITUDE_BANDS; ++i)
            request->altitudeBands[i] = bands[i];
    }
    // The limits in the altitude field's units (metres), as its value is.
    int16_t low = 0;
    int16_t high = 0;
    unit->GetAltitudeEnvelope(1, low, high);
    speed_dialog_request::CopyCut(request->altitudeRange, std::to_string(int{low} * 10) + ".." + std::to_string(int{high} * 10));

    request->speed = unit->speed;
    request->speedBands[0] = 0;
    for (int16_t band = 0; band < 4; ++band) {
        uint16_t top = unit->GetMaxSpeedAtAltitude(band, altitude);
        if (top == 0 && band >= 2)
            top = request->speedBands[band];
        request->speedBands[band + 1] = top;
    }
    speed_dialog_request::CopyCut(request->speedRange, "0.." + std::to_string(request->speedBands[4]));
    request->kind = static_cast<uint32_t>(kind);
    request->unitID = unitID;
    if (point != nullptr) {
        request->atPoint = true;
        request->point = *point;
    }
    return request;
}

void ApplySpeedDialog(SpeedRequest* request)
{
    if (request == nullptr)
        return;
    const Unit* const unit = gam2arena::FindUnit(request->unitID);
    if (unit == nullptr) {
        delete request;   // the unit is gone: nothing to order
        return;
    }
    const bool asksSpeed = request->kind != 'P' && request->speed != 0 && !request->atPoint;
    const auto tellNeedsCourse = [unit] {
        const std::string line =
            std::string(unit->GetName().Text()) + " needs a course first: plot her path, then set her speed.";
        PostToMessageLog(line.c_str());
    };
    // A ship without a course is refused before anything changes: she keeps
    // her mission. A submarine still takes her depth, so she is ordered.
    if (asksSpeed && request->kind != 'U' && !Nav2Game::HasCourse(*unit)) {
        tellNeedsCourse();
        delete request;
        return;
    }
    gam2side::ReturnToStandingMission(request->unitID);
    // Asked again once the unit is in the standing missions: moving there
    // can take its path away.
    const bool withoutCourse = asksSpeed && !Nav2Game::HasCourse(*unit);
    if (withoutCourse)
        tellNeedsCourse();
    if (withoutCourse && request->kind != 'U') {
        delete request;   // a ship's answer is its speed alone: nothing is ordered
        return;
    }
    if (request->kind == 'P' || request->kind == 'U')
        speed_dialog_request::Deliver(*request, new SetAltitudeEvent(request->unitID, request->altitude / 10));
    if (!withoutCourse)
        speed_dialog_request::Deliver(*request, new SetSpeedEvent(request->unitID, request->speed));
    delete request;
}

void SailPlottedCourse(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr || unit->speed != 0 || !Nav2Game::HasCourse(*unit) ||
        gam2arena::FindUnitEvent(unitID, nullptr, EventCode::SET_SPEED) != nullptr)
        return;
    const char kind = SpeedDialogKind(unit->GetStateFlags());
    if (kind != 'S' && kind != 'U')
        return;
    const uint16_t cruise = unit->GetMaxSpeedAtAltitude(PlantSetting::CRUISE, unit->PositionObject::GetAltitude());
    if (cruise == 0)
        return;
    Game2UI::SetUnitSpeed(unitID, cruise);
    const std::string line = std::string(unit->GetName().Text()) + " sails her course at cruise speed: " +
                             std::to_string(cruise) + " knots.";
    PostToMessageLog(line.c_str());
}

}  // namespace Game2UI1
