// ReplenishEvent.h: ReplenishEvent (0x15), which brings a unit to be rearmed
// alongside its supplier and then has weapons moved from the supplier's
// magazines into its mounts (or back), or from a unit's own magazines into
// its own mounts; and the player's order that creates it (the pending
// partner, then the pick of the supplier). The planning of the transfer, the
// lists the player edits and the window's callbacks are ReplenishPlan.h; the
// transfer itself is ReloadEvents.h.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"
#include "core/Units.h"

class Unit;

class ReplenishEvent : public Event {
public:
    // Course difference (angle units, one degree), range (range units, half
    // a nautical mile) within which a unit counts as alongside.
    static constexpr int32_t ALONGSIDE_COURSE = ANGLE_PER_DEGREE;
    static constexpr int32_t ALONGSIDE_RANGE = RANGE_PER_NM / 2;
    // Intercept legs shorter than this (seconds) end in the run alongside.
    static constexpr int32_t RENDEZVOUS_SECONDS = 30;
    // Game seconds between the checks of a transfer under way.
    static constexpr uint32_t CHECK_SECONDS = 60;

    ReplenishEvent() = default;
    // The rearmed unit steers; supplierID 0 rearms it from its own
    // magazines. Both flags clear, due at once.
    ReplenishEvent(uint16_t supplierID, uint16_t rearmedID);

    // A unit that is its own supplier has its transfer planned at once
    // (false). Otherwise the rearmed unit is steered onto an intercept of
    // the supplier, leg by leg (each re-timed by half its time), until the
    // intercept is short and it runs alongside; once alongside the transfer
    // is planned, and automatic rearming is watched every 60 seconds until
    // no transfer from the supplier to it is left (false then). Losing the
    // rendezvous starts the approach again. A unit that is gone, or no
    // intercept at any speed the rearmed unit can make, ends the event
    // (false).
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return rearmedID; }
    void SetSubject(uint16_t subject) override { rearmedID = subject; }
    uint8_t TypeCode() const override { return EventCode::REPLENISH; }
    // No Clone: a replenishment is never copied.

    // Saved form, little-endian, 10 bytes:
    //   type code u8 0x15, due time u32, transferStarted u8,
    //   supplierID u16, rearmedID u16
    // The rendezvous flag is not saved: a loaded event starts its approach
    // again. Load on a short read fails the stream, answers false and
    // changes nothing.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    // Whether the rearmed unit keeps station on the supplier: their courses
    // differ by less than a degree either way (folded into -180..180
    // degrees, so across north too; any heads when both lie stopped), their
    // speeds are equal and they lie less than half a mile apart.
    static bool IsAlongside(const Unit& supplier, const Unit& rearmed);

    uint16_t GetSupplierID() const { return supplierID; }
    bool TransferStarted() const { return transferStarted != 0; }
    bool RendezvousStarted() const { return rendezvousStarted; }

    // The speed of the rearmed unit's approach (knots): her own when it
    // reaches the supplier, else the first of her cruise, full and flank
    // speeds that does (a unit lying stopped sets out so); 0 when none does.
    static uint16_t ApproachSpeed(const Unit& supplier, const Unit& rearmed);

private:
    // One intercept leg (see HandleEvent), at the approach speed, which the
    // rearmed unit is ordered to when it is not hers; false when there is
    // no intercept.
    bool Approach(const Unit& supplier, Unit& rearmed);
    // Whether a transfer from the supplier into the rearmed unit is queued.
    bool TransferQueued(uint16_t givingUnitID) const;

    uint8_t transferStarted = 0;       // non-zero: automatic rearming began
    bool rendezvousStarted = false;    // not saved
    uint16_t supplierID = 0;           // 0: the rearmed unit itself
    uint16_t rearmedID = 0;
};

// The unit the player chose to be rearmed, waiting for the pick of its
// supplier; one for the whole program, 0 for none.
void SetReplenishPartner(uint16_t unitID);
uint16_t GetReplenishPartner();

// The pick of the supplier: a replenishment of the pending partner by the
// picked unit, due at once, under the busy cursor. Posted (deleted when no
// game runs).
void PostReplenishment(uint16_t supplierID);
