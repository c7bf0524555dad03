// Mount.h: Mount, a launcher, gun or magazine of a unit (an element of the
// unit's keyed mount or magazine list): its fields, its construction from a
// mount.dat or magazine.dat record, its saved form and its owner link. What a
// mount does (reloading, transfers from the magazines, its reach, ratings and
// firing) is defined with the engagement model, in the same rank
// (engagement/MountOperations.cpp, MountLaunch.cpp, MountGuidance.cpp). The
// list builders are UnitComponents.h.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "annex/WeaponRec.h"
#include "core/Chain.h"
#include "core/LatLonPoint.h"
#include "core/NavVector.h"
#include "core/SavedTreeListOf.h"
#include "core/TreeListOf.h"
#include "units/Sensor.h"

class MovingObject;
class TimedRecord;
class WeaponAnnex;

class Mount : public TreeListNode<Mount> {
public:
    // Readiness states.
    static constexpr uint32_t STATE_READY = 2;
    static constexpr uint32_t STATE_BUSY = 5;
    static constexpr uint32_t STATE_DAMAGED = 6;
    static constexpr uint32_t STATE_DESTROYED = 7;

    // capabilities bits: a loadout mount (an aircraft's weapon load), a
    // magazine, and a mount that engages without a contact.
    static constexpr uint32_t LOADOUT = 0x1;
    static constexpr uint32_t MAGAZINE = 0x2;
    static constexpr uint32_t ENGAGES_WITHOUT_CONTACT = 0x4;

    using MountList = SavedTreeListOf<Mount>;

    // The arguments of an engagement query, as the unit passes them.
    struct EngagementQuery {
        uint32_t targetMask = 0;
        NavVector toTarget;
        Chain<TimedRecord>* chain = nullptr;
        uint16_t firingID = 0;   // used only by a mount without an owner
        uint16_t targetID = 0;
        int32_t targetCourse = 0;
        uint16_t targetSpeed = 0;
        uint16_t rejectMask = 0;
        // Where the weapons' search of the chain for entries of firingID and
        // targetID may start (WeaponRec::EngagementScanStart); null: at the
        // chain's first record.
        const TimedRecord* scanAfter = nullptr;
        // The target's motion as an order to fire at it will take it, when
        // it differs from targetCourse and targetSpeed; null: the same.
        const AimMotion* atFire = nullptr;
    };

    // Ready, every other number 0, both lists empty, no owner.
    Mount() = default;
    explicit Mount(uint16_t key) : TreeListNode<Mount>(key) {}
    // The mount of mount.dat record mountID when an owner is given, else the
    // magazine of magazine.dat record mountID: ready and with that owner in
    // any case; with the record, its weapon records (UnitComponents.h), its
    // rate of fire, its sensors (each given the sector mask `sectors` and the
    // owner), its capacity and the room left in it, its id and its flag word;
    // the sector mask is kept only with a record. Key 0, for the list
    // builders to give.
    Mount(uint16_t mountID, MovingObject* newOwner, uint32_t sectors);
    ~Mount() override = default;
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    uint32_t GetState() const { return state; }
    uint32_t GetMountCode() const { return mountCode; }
    MovingObject* GetOwner() const { return owner; }
    // Sets the owner and gives every sensor of the mount the same owner.
    void SetOwner(MovingObject* newOwner);
    // An order to the readiness state: a destroyed mount takes none; a
    // damaged one only ORDER_REPAIR (to ready); any other takes busy,
    // damaged and destroyed as given and every other order as ready.
    static constexpr int32_t ORDER_REPAIR = 8;
    void SetState(int32_t order);

    void Reload(uint8_t seconds);
    // Whether the mount's two round counters are equal: the room left in it
    // is all it holds when full, so every round has gone and it sends to the
    // magazines for more. A mount that holds no rounds never sends.
    bool RoundCountersEqual() const;
    bool TransferFromMagazines(MountList& magazines, uint32_t value);
    uint16_t GetLongestReach(uint32_t targetMask) const;
    uint16_t GetShortestReach(uint32_t targetMask) const;
    int32_t SumWeaponRatings(uint32_t targetMask, uint8_t flag) const;
    // The fire request for an attack option (false: refused) and the launch
    // of the option's weapon (true: the option is finished).
    bool FireWeapon(uint32_t targetValue, const NavVector& toTarget, TimedRecord& record, int32_t targetCourse,
                    uint16_t targetSpeed);
    bool Launch(TimedRecord& record);
    // In the ready state, the engagement entries of every weapon record
    // for the query (the owner's id given as the firing unit).
    void QueryEngagements(const EngagementQuery& query, const LatLonPoint& targetPosition);
    uint8_t PointDefenseShot(TimedRecord& record, uint8_t count, uint16_t sectorMask, std::ostream* log);
    // The search for a sensor to guide the weapon onto the target: the
    // mount's own sensors first, then its unit's. `mode` 0 asks the sensors
    // whether they could guide the weapon (Sensor::CanTrack), 1 books the
    // target on the first that can (Sensor::TrackTarget, holding the track
    // `holdValue` times); `shortTime` takes a flight of 10 seconds. True
    // when the weapon needs no guidance (the out-values untouched) or a
    // sensor answered, whose mount key (0 for a sensor of the unit itself)
    // and own key go to the out-values; false, with both out-values 0, when
    // none did, and false at once without the target.
    bool FindGuidance(uint16_t targetID, const WeaponAnnex& weapon, uint8_t mode, uint16_t& outMountID,
                      uint16_t& outSensorID, uint8_t holdValue, uint8_t shortTime);
    // The launches at a position and at a unit its side holds a contact on;
    // each answers the rounds launched and leaves the ready rounds to Launch.
    uint8_t LaunchAtPosition(const LatLonPoint& target, WeaponRec& weapon, uint8_t wanted, int32_t sensorMode,
                             int32_t setting);
    uint8_t LaunchAtUnit(TimedRecord& record, WeaponRec& weapon);

    // Saved form, little-endian (an element of a saved mount list):
    //   key              u16
    //   state            u32
    //   mountCode        u32
    //   weapons          keyed list: u16 count, each WeaponRec's saved form
    //   fireInterval     i8    seconds per round, or -(30-second periods)
    //   countdown        i8
    //   roundsReady      i8
    //   sensors          u16 count, each sensor's class byte and record
    //   mountAnnexID     u16   the mount.dat, magazine.dat or loadout.dat
    //                          record it was built from
    //   arcMask          u16   45-degree sectors covered
    //   capacity         u16   rounds it holds when full
    //   emptySpace       u16   rounds the mount can take on
    //   transferBlock    u16   shots reserved by queued attack options: a
    //                          ready mount starts transfers only at 0
    //   inTransfer       u16   rounds on their way from magazines
    //   capabilities     u32   LOADOUT, MAGAZINE, ENGAGES_WITHOUT_CONTACT
    // The owner is not saved. Load reads into a fresh mount; a record cut
    // short, or a sensor no class reads (fatal, see LoadSensorList), leaves
    // the stream failed and answers false, and the caller discards the mount.
    void Save(std::ostream& out) const;
    bool Load(std::istream& in);

    uint32_t state = STATE_READY;
    uint32_t mountCode = 0;
    SavedTreeListOf<WeaponRec> weapons;
    int8_t fireInterval = 0;       // seconds per round, or -(30-second periods)
    int8_t countdown = 0;
    int8_t roundsReady = 0;
    TreeListOf<Sensor> sensors;
    uint16_t mountAnnexID = 0;
    uint16_t arcMask = 0;
    uint16_t capacity = 0;         // rounds
    uint16_t emptySpace = 0;       // rounds
    uint16_t transferBlock = 0;
    uint16_t inTransfer = 0;
    uint32_t capabilities = 0;

private:
    MovingObject* owner = nullptr;   // not saved
};
