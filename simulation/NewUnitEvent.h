// NewUnitEvent.h: NewUnitEvent (0x06), the one road by which a unit enters
// play while a scenario runs: a launched plane or air group, a group formed
// from two units, an air base, a weapon in flight, a sonobuoy, or a ship,
// submarine or facility made during play. The weapon fire's maker of the
// event is installed with the gun burst (WeaponEvents.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/Event.h"
#include "core/NameString.h"

class PlaneAnnex;
class PositionNode;
class Side;
class Weapon;
struct LatLonPoint;

class NewUnitEvent : public Event {
public:
    // The letters that build a unit; any other letter ('L' among them)
    // builds nothing.
    static constexpr char AIR_GROUP_LETTER = 'A';
    static constexpr char AIR_BASE_LETTER = 'B';
    static constexpr char FACILITY_LETTER = 'F';
    static constexpr char GROUP_LETTER = 'G';
    static constexpr char PLANE_LETTER = 'P';
    static constexpr char SHIP_LETTER = 'S';
    static constexpr char SUBMARINE_LETTER = 'U';
    static constexpr char WEAPON_LETTER = 'W';

    // Every field cleared, no path.
    NewUnitEvent() = default;
    // The new unit's name (null: empty), letter, owning side, platform
    // record (for an air base the base's identifier, 0 for a plain base),
    // the spare byte, the start path (the whole chain that holds `path`,
    // taken over; null: none) and the four related values (see the fields).
    // Due at once until SetTime.
    NewUnitEvent(const char* name, char letter, uint8_t side, uint16_t annexID, uint8_t spare,
                 PositionNode* path, uint16_t first, uint16_t second, uint16_t third, uint16_t fourth);
    // Deletes what is left of the start path.
    ~NewUnitEvent() override;
    NewUnitEvent(const NewUnitEvent&) = delete;
    NewUnitEvent& operator=(const NewUnitEvent&) = delete;

    // Builds the unit the letter names and brings it into play; always
    // answers false, so the event is deleted.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::NEW_UNIT; }
    // No Clone and no Describe: the base's.

    // Saved form after the code, little-endian:
    //   due time        u32 game seconds
    //   letter          u8
    //   annexID         u16
    //   sideID          u8
    //   spare           u8
    //   start path      u16 node count, then each PositionNode's record
    //   name            NameString (u16 length, text, zero byte)
    //   first, second, third, fourth   u16 each
    // Load reads into a cleared event; a record cut short or a path node that
    // cannot be read leaves no path and answers false, as does, within a
    // game, a plane record or a side the game lacks (MissingReference).
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    // The first node of the start path; null for none.
    const PositionNode* GetStartPath() const { return startPath; }

    NameString name;
    char letter = 0;
    uint16_t annexID = 0;
    uint8_t sideID = 0;
    uint8_t spare = 0;         // carried and saved; the handler never reads it
    // Plane and air group: the launching unit; weapon: the launcher; group
    // and air base: the first member.
    uint16_t firstID = 0;
    // Plane and air group: the key of the aircraft record in the launcher's
    // list; weapon: the target; group: the second member.
    uint16_t secondID = 0;
    // Plane: the plane constructor's second argument; weapon: its third
    // reference; air group: a second member of its station.
    uint16_t thirdValue = 0;
    // Weapon: its fourth reference (kind 16: non-zero keeps the start speed
    // at the largest; a sonobuoy: the line it joins).
    uint16_t fourthValue = 0;

private:
    struct Arrival;

    // Whether a group or air base may form of the two related units: the
    // first exists (or the base has a record), they do not share a group
    // already, and neither is a weapon.
    bool GroupMayForm() const;
    // Whether the letter builds a unit (a weapon only with its record).
    bool BuildsUnit() const;
    // Within a game: what the event names that the game lacks (a plane
    // record the database does not hold, the side of a unit it builds), as
    // the cause of a refused load; "" when it lacks nothing or no game is open.
    std::string MissingReference() const;
    // The unit of the letter with its symbol, altitude, speed and switches;
    // nothing for a letter that builds none or a weapon without a record.
    void Build(uint16_t newID, const LatLonPoint& start, Arrival& arrival);
    void BuildPlane(Arrival& arrival);
    void BuildWeapon(const LatLonPoint& start, Arrival& arrival);
    // Places the built unit, brings it into play and posts its follow-ups.
    void Place(uint16_t newID, const LatLonPoint& start, uint32_t lateness, Side& side, Arrival& arrival);
    void FollowUpWeapon(Weapon& weapon, const Arrival& arrival);
    void GatherMembers(uint16_t newID, const Arrival& arrival);
    void SettleAircraft(uint16_t newID, Side& side, Arrival& arrival, bool lastOfRecord);

    // The first node is the start position (and a weapon's start
    // altitude); the rest become the unit's path. Owned.
    PositionNode* startPath = nullptr;
};
