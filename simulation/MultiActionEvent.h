// MultiActionEvent.h: the after-effects of a hit on a unit (0x0a): a struck
// mount or sensor, fires that spread or die down every ten minutes, flooding
// of the hull, breakdowns, a disabled plant, their repairs after a delay the
// unit's damage-control rating decides, and the final loss check. One event
// holds one action code; handling may change the code of the same event,
// re-time it for its repair stage, or post further events. Each stage
// reports one line to the message log for units of the player's own view.
// The unit model makes the first event of a chain through the makers that
// InstallMultiActionEvents puts behind units/UnitEvents.h and the weapon's
// run (engagement/WeaponRun.h).
#pragma once

#include <cstdint>

#include "core/Event.h"

class Unit;

class MultiActionEvent : public Event {
public:
    // Action codes.
    static constexpr uint32_t STRUCK_PART = 1;
    static constexpr uint32_t MOUNT_HIT = 2;
    static constexpr uint32_t AIR_FACILITY_HIT = 3;
    static constexpr uint32_t AIRCRAFT_HIT = 4;
    static constexpr uint32_t SENSOR_HIT = 5;
    static constexpr uint32_t FLOODING = 7;
    static constexpr uint32_t FIRE = 8;
    static constexpr uint32_t SMALL_FIRE = 9;
    static constexpr uint32_t FIRE_CHANCE = 10;
    static constexpr uint32_t MOUNT_FIRE = 11;
    static constexpr uint32_t PROPULSION_HIT = 12;
    static constexpr uint32_t AIRFIELD_DAMAGE = 15;
    static constexpr uint32_t FLIGHT_FACILITY_HIT = 16;
    static constexpr uint32_t HANGAR_FACILITY_HIT = 17;
    static constexpr uint32_t MAJOR_BREAKDOWN = 13;
    static constexpr uint32_t MINOR_BREAKDOWN = 14;
    static constexpr uint32_t LOSS_CHECK = 19;
    static constexpr uint32_t LOSS_CHECK_2 = 20;

    // Stages.
    static constexpr uint8_t FIRST_STAGE = 0;
    static constexpr uint8_t REPAIR_STAGE = 1;

    // The resource file of the report texts (high 16 bits) and the text every
    // report line starts with.
    static constexpr int32_t REPORT_FILE = 0x7B0000;
    static constexpr int32_t REPORT_HEAD = 0x7B01BB;
    // A report line is cut to this many characters.
    static constexpr size_t REPORT_WIDTH = 131;

    // Fires and flooding are looked at again after this many game seconds.
    static constexpr uint32_t SPREAD_SECONDS = 600;
    static constexpr uint32_t FLOODING_SECONDS = 60;
    // An airfield's repair grows by an hour a draw up to three days.
    static constexpr uint32_t AIRFIELD_STEP = 3600;
    static constexpr uint32_t AIRFIELD_LONGEST = 259200;

    MultiActionEvent() = default;
    // Stage 0, both parameters 0, due at once.
    MultiActionEvent(uint32_t action, uint16_t unitID);

    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    uint8_t TypeCode() const override { return EventCode::MULTI_ACTION; }
    // Saved form after the code (15 bytes): action u32, stage u8, unitID,
    // a, b (u16 each), due time.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    uint32_t GetAction() const { return action; }

    // Deletes every queued damage event of the unit in `stage` whose action,
    // a and b equal the given ones where those are not 0.
    static void CancelMatching(uint16_t unitID, uint16_t a, uint16_t b, uint32_t action, uint8_t stage);
    // One line to the message log for a unit of the player's own view: its
    // name, two blanks, the report head and the text `resource`.
    static void Report(const Unit* unit, int32_t resource);
    // The repair delay in seconds that up to four draws against the rating
    // give (1, 12, 24 or 48 hours by the first draw below it), 0 when none
    // is below it: the part cannot be repaired. `reverse` takes a draw the
    // rating is below instead; `longOnly` leaves the hour out (three draws).
    static uint32_t RepairDelay(uint8_t rating, bool reverse = false, bool longOnly = false);

    // What is left of a flight facility (a ship's deck, kind code `kind`,
    // `size` aircraft spaces) after `damage` hits: its new size and its
    // current value, the kind code halved as the damage eats the deck.
    struct FacilityValue {
        uint8_t size = 0;
        uint32_t current = 0;
    };
    static FacilityValue FlightFacilityValue(uint32_t damage, uint32_t kind, uint8_t size);
    // The current value of a land air facility after `damage` hits: the kind
    // code shifted right by the bit length of the damage per share of the
    // size that the kind allows, at least 4.
    static uint32_t AirfieldValue(uint32_t damage, uint32_t kind, uint8_t size);

    uint32_t action = 0;
    uint8_t stage = FIRST_STAGE;
    uint16_t unitID = 0;
    uint16_t a = 0;   // the struck part's key, the fire's level or the flooding load
    uint16_t b = 0;   // a chance argument, the previous level or the sensor's mount

private:
    // The event's action on the unit; answers whether the event stays queued.
    bool Act(Unit& unit);
    bool StruckPart(Unit& unit);
    bool AirFacilityHit(Unit& unit);
    bool AircraftHit(Unit& unit);
    bool FlightFacilityHit(Unit& unit);
    bool HangarFacilityHit(Unit& unit);
    // Every aircraft of each aircraft record held by the facility is lost
    // when Random(100) falls below step x (r + 1) + base, r one Random(10)
    // for them all; a record with losses gets an aircraft hit (action 4).
    void AircraftLosses(Unit& unit, uint16_t facilityKey, int32_t step, int32_t base) const;
    bool MountHit(Unit& unit);
    bool SensorHit(Unit& unit);
    bool Flooding(Unit& unit);
    bool Fire(Unit& unit);
    bool SmallFire(Unit& unit);
    bool FireChance();
    bool MountFire(Unit& unit);
    bool PropulsionHit(Unit& unit);
    bool AirfieldDamage(Unit& unit);
    bool MajorBreakdown(Unit& unit);
    bool MinorBreakdown(Unit& unit);
    bool LossCheck(Unit& unit);
    void Blast(Unit& unit) const;
    void DueIn(uint32_t seconds);
};

namespace multi_action_event {
// The damage event's makers behind the unit model's and the weapon run's
// calls and the reading of a queued event's action (0 for another event),
// installed by InstallMultiActionEvents (SimulationFills.h).
uint32_t ActionOf(const Event& event);
Event* MakeWithAmounts(uint16_t unitID, uint32_t action, uint16_t first, uint16_t second);
Event* MakeWithValue(uint16_t unitID, uint32_t action, uint16_t value);
}  // namespace multi_action_event
