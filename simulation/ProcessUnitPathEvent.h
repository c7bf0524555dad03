// ProcessUnitPathEvent.h: the event (0x07) that leads a unit along a path of
// several points the player gave it, one leg at a time: each leg is asked of
// the Navigator through a RequestPathEvent (RequestPathEvent.h), and the
// events hung on each point move onto the unit's own path where the route
// reaches that point.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Chain.h"
#include "core/Event.h"
#include "units/PositionNode.h"

class Unit;

class ProcessUnitPathEvent : public Event {
public:
    // Game seconds between two handlings while the clock runs.
    static constexpr uint32_t RECHECK_SECONDS = 15;
    // The message-log text for a unit whose class has no navigation type.
    static constexpr int32_t TEXT_NO_PATH_VALUE = 0x7B0250;

    ProcessUnitPathEvent() = default;
    // Takes every point of `path` over (the caller's chain is left empty),
    // first point first: the point the unit heads for. Stops the unit's
    // present route orders (Nav2Game::StopUnit), which also clears its
    // ROUTE_PENDING status bit. Due at once.
    ProcessUnitPathEvent(uint16_t unitId, Chain<PositionNode>& path);

    ProcessUnitPathEvent(const ProcessUnitPathEvent&) = delete;
    ProcessUnitPathEvent& operator=(const ProcessUnitPathEvent&) = delete;

    // One step along the path (see the .cpp). Answers true to come back:
    // RECHECK_SECONDS later while the clock runs, at once while it stands
    // (time compression 0). False ends the event: the unit is gone, the last
    // leg has been handed over, or the unit's class has no navigation type
    // (reported in the message log).
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::PROCESS_UNIT_PATH; }

    // Saved form, little-endian:
    //   type code   u8    0x07
    //   started     u8    1 once the first leg has reached the unit
    //   unit id     u16
    //   points      u16 count, then each PositionNode's record (its
    //               position and its events)
    //   due time    u32   game seconds
    // Load reads into a new chain; a damaged record (cut short, a point or
    // event that does not read) fails the stream, answers false and leaves
    // the event as it was.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    bool HasStarted() const { return started != 0; }
    // The points still ahead, first the one the unit heads for.
    const Chain<PositionNode>& GetPoints() const { return points; }

    // The navigation type of the unit's class (its state flags' symbol kind
    // bits, SimObject::SYMBOL_KIND_MASK); 0 for a class without one.
    static int16_t PathValueOf(const Unit& unit);
    // The same of an object type word.
    static int16_t PathValueOfType(uint16_t typeWord);

private:
    // Takes the first point out of the chain and deletes it with its events.
    void DropFirstPoint();
    // Sets the due time for the next handling.
    void Reschedule();

    uint8_t started = 0;
    uint16_t unitID = 0;
    Chain<PositionNode> points;   // owned, with their events
};
