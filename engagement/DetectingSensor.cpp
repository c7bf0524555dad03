// DetectingSensor.cpp: tracks on the fire-control channels, the source a
// sensor hands its contacts, and the contact fills the tests share.
#include "engagement/DetectingSensor.h"

#include <algorithm>

#include "core/AllocationCheck.h"
#include "core/NavVector.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/Decibel.h"
#include "units/Unit.h"
#include "world/game2ui.h"

namespace {

// Decides whether a sensor can follow a target on one of its channels and fills the contacts its
// tests produce. TrackTarget and CanTrack both look for a channel with FindFreeChannel and, for a
// target not yet tracked, ask TestTrack, which runs Detect and keeps only whether it found
// something. CanTrack records nothing, while TrackTarget books the channel time and the track. The
// channels, trackedTargets, trackCount and state_ are shared between these calls.
constexpr int32_t DETECTING_SENSOR_ANGLE_UNITS_PER_DEGREE = 245760;
constexpr int32_t ANGLE_UNITS_PER_TURN = 360 * DETECTING_SENSOR_ANGLE_UNITS_PER_DEGREE;
// A track count above this is taken as damaged and starts again.
constexpr uint16_t LARGEST_TRACK_COUNT = 32767;
// What the range loss subtracts from 100 x log10(range units).
constexpr int32_t RANGE_LOSS_OFFSET = 34;

bool Overlaps(const ChannelEntry& request, const ChannelEntry& entry)
{
    // Both comparisons are strict, so spans that only touch do not clash: 100 to 200 and 200 to
    // 300 can share a channel.
    return request.start.Get() < entry.end.Get() && request.end.Get() > entry.start.Get();
}

}  // namespace

uint16_t GetUnitAnnexID(const Unit* unit)
{
    return unit != nullptr ? unit->GetAnnexID() : uint16_t{0};
}

uint16_t WholeDegrees(int32_t angle)
{
    // The remainder keeps the sign of the angle, hence the added turn. Minus one degree (-245760)
    // becomes 88227840 and gives 359; fractions of a degree are cut off.
    int32_t folded = angle % ANGLE_UNITS_PER_TURN;
    if (folded < 0)
        folded += ANGLE_UNITS_PER_TURN;
    return static_cast<uint16_t>(folded / DETECTING_SENSOR_ANGLE_UNITS_PER_DEGREE);
}

int WeatherClass(const Unit& own, const Unit& target)
{
    auto classOf = [](const Unit& unit) {
        int code = static_cast<int8_t>(unit.GetWeather().weatherCode);
        // Folds codes above 3 into 1 to 3 (4 gives 1, 6 gives 3) and leaves 0 and negative codes
        // alone.
        while (code > 3)
            code -= 3;
        return code;
    };
    const int worse = std::max(classOf(own), classOf(target));
    // The higher class of the two counts: codes 5 and 7 fold to 2 and 1 and give 2. Only when both
    // are negative does the result fall to 3.
    return worse >= 0 && worse <= 3 ? worse : 3;
}

uint8_t DetectingSensor::RadarSizeClass(int32_t signal)
{
    // The thresholds must be tested from the top down; 236 gives 8 and 235 gives 4. The results
    // are the single-bit classes that Contact::GetSizeText maps to its rows.
    if (signal >= 285)
        return 16;
    if (signal >= 236)
        return 8;
    if (signal >= 151)
        return 4;
    if (signal >= -30)
        return 2;
    return 1;
}

Contact* DetectingSensor::NewContact(const Unit& target, uint32_t kind)
{
    // The caller owns the contact; TestTrack, for one, deletes what Detect returns.
    Contact* const contact = new Contact(target, kind);
    AllocationCheck(contact);
    return contact;
}

void DetectingSensor::SetSensorBits(Contact& contact, uint32_t bits)
{
    // Assigns instead of adding, so sensor bits already on the contact are lost.
    contact.sensorBitsLatest = bits;
    contact.sensorBitsEver = bits;
    contact.sensorBitsEver2 = bits;
}

void DetectingSensor::FillMotion(Contact& contact, const Unit& target, bool altitude)
{
    // Replaces all known bits, so anything that adds a bit must run after this, as the altitude
    // does below.
    contact.knownBits = ContactKnown::SPEED | ContactKnown::COURSE;
    contact.speed = target.speed;
    contact.course = WholeDegrees(target.GetCourse());
    if (altitude) {
        contact.knownBits |= ContactKnown::ALTITUDE;
        contact.SetAltitude(target.GetAltitude());
    }
}

void DetectingSensor::FillIdentity(Contact& contact, const Unit& target)
{
    contact.sideId = static_cast<uint8_t>(target.GetSideID());
    contact.name = target.GetName();
    // A non-zero value here is what makes GetSizeText and GetShortTag treat the contact as
    // identified.
    contact.identifiedAs = GetUnitAnnexID(&target);
    contact.sizeClass = target.GetSizeClass();
}

bool DetectingSensor::HiddenFromPlayer(const Unit& own)
{
    return !game2ui::IsVisibleToPlayer(own.GetID());
}

const Unit* DetectingSensor::OwnerUnit() const
{
    return owner_ != nullptr ? owner_->AsUnit() : nullptr;
}

int16_t DetectingSensor::OwnerAltitude() const
{
    if (const Unit* const unit = OwnerUnit())
        return unit->GetAltitude();
    // The qualified call goes straight to PositionObject's version for an owner that is not a
    // unit; without an owner the altitude is 0.
    return owner_ != nullptr ? owner_->PositionObject::GetAltitude() : int16_t{0};
}

void DetectingSensor::HandSource(Contact& contact, uint16_t code, uint32_t flags, uint16_t width) const
{
    // Hands over twice the minimum range but the maximum as it stands, and reduces each capability
    // flag to 0 or 1.
    contact.SetSource(code, (flags & CAP_SOURCE_FLAG) != 0 ? 1 : 0, 2u * minRange, maxRange);
    contact.SetDetectionValue(width, (flags & CAP_DETECTION_FLAG) != 0 ? 1 : 0);
}

void DetectingSensor::SetContactSource(Contact& contact) const
{
    HandSource(contact, sourceCode, capabilities, beamWidth);
}

bool DetectingSensor::TestTrack(Unit& own, Unit& target, const NavVector& vector, int selector, bool flagA,
                                bool flagB)
{
    // Detect must see an active sensor even when this one is on standby, so the state is forced
    // and then put back; a return between the two would leave the sensor active.
    const uint32_t kept = state_;
    state_ = STATE_ACTIVE;
    // A negative range would turn into a huge unsigned value, so it is raised to 0. Range 1000
    // gives 300 - 34 = 266, and range 0 gives -34.
    const int32_t rangeLoss =
        static_cast<int32_t>(Log10Times100(static_cast<uint32_t>(std::max(vector.range, 0)))) - RANGE_LOSS_OFFSET;
    Contact* const contact = Detect(own, target, vector, selector, rangeLoss, flagA, flagB, true);
    state_ = kept;
    delete contact;
    return contact != nullptr;
}

SensorChannel* DetectingSensor::FindFreeChannel(const ChannelEntry& request, bool dropExpired, ChannelEntry*& same)
{
    const uint32_t now = gam2arena::GetGameTime();
    for (uint8_t i = 0; i < channelCount; ++i) {
        SensorChannel& channel = *GetChannel(i);
        bool busy = false;
        // Reset for each channel, so `same` refers only to the channel that is returned.
        same = nullptr;
        for (ChannelEntry* entry = channel.First(); entry != nullptr;) {
            // Taken before the entry may be deleted.
            ChannelEntry* const next = entry->GetNext();
            // The sum is made in 64 bits so that a late end time cannot wrap round and look
            // expired.
            if (dropExpired && uint64_t{entry->end.Get()} + CHANNEL_EXPIRY_SECONDS < now) {
                channel.Remove(entry);
                delete entry;
                // A track is given back only when its channel has run empty, and the count is kept
                // from going below zero.
                if (channel.First() == nullptr && trackCount > 0)
                    --trackCount;
            } else if (Overlaps(request, *entry)) {
                // An overlap with another key blocks the channel; one with the same key does not,
                // and is passed back so that the caller can extend it.
                if (entry->GetKey() != request.GetKey()) {
                    busy = true;
                    break;
                }
                same = entry;
            }
            entry = next;
        }
        // The first channel without a clash wins; later ones are neither searched nor cleared of
        // expired entries.
        if (!busy)
            return &channel;
    }
    same = nullptr;
    return nullptr;
}

// flagB comes before flagA here and in CanTrack, while TestTrack takes flagA first; keep the order
// in mind when passing them on.
bool DetectingSensor::TrackTarget(Unit& own, Unit& target, const NavVector& vector, int selector, bool hold,
                                  const ChannelEntry& request, int16_t increment, bool flagB, bool flagA)
{
    if (state_ != STATE_ACTIVE && state_ != STATE_STANDBY)
        return false;
    TrackedTarget* const tracked = trackedTargets.Find(target.GetID());
    ChannelEntry* same = nullptr;
    SensorChannel* const channel = FindFreeChannel(request, true, same);
    if (channel == nullptr)
        return false;
    if (trackCount > LARGEST_TRACK_COUNT)
        trackCount = 0;
    // A request that starts in the future can succeed, but it books no channel time and starts no
    // track.
    const bool holds = hold && request.start.Get() <= gam2arena::GetGameTime();

    bool success = false;
    if (tracked == nullptr) {
        // The limit on tracks applies only when the target is to be held; a plain query goes
        // straight to the test.
        if ((!holds || trackCount < channelCount) && TestTrack(own, target, vector, selector, flagA, flagB)) {
            success = true;
            if (holds && increment != 0) {
                trackedTargets.Insert(new TrackedTarget(target.GetID(), increment));
                ++trackCount;
                // A sensor on standby becomes active once it holds a new track.
                SetState(STATE_ACTIVE);
            }
        }
    } else {
        // A target already tracked is not tested again; only its hold count grows.
        success = true;
        if (holds && increment != 0)
            tracked->holdCount = static_cast<int16_t>(tracked->holdCount + increment);
    }

    if (success && holds) {
        if (same == nullptr) {
            channel->Insert(new ChannelEntry(request.GetKey(), request.start, request.end));
        } else {
            // Widens the booked span to cover both: 100 to 200 with a request of 150 to 250
            // becomes 100 to 250.
            if (request.start.Get() < same->start.Get())
                same->start = request.start;
            if (request.end.Get() > same->end.Get())
                same->end = request.end;
        }
    }
    return success;
}

bool DetectingSensor::CanTrack(Unit& own, Unit& target, const NavVector& vector, int selector,
                               const ChannelEntry& request, bool flagB, bool flagA)
{
    if (state_ != STATE_ACTIVE && state_ != STATE_STANDBY)
        return false;
    ChannelEntry* same = nullptr;
    // Passing false leaves expired entries and trackCount alone, so asking does not change the
    // bookings.
    if (FindFreeChannel(request, false, same) == nullptr)
        return false;
    if (trackedTargets.Find(target.GetID()) != nullptr)
        return true;
    return TestTrack(own, target, vector, selector, flagA, flagB);
}
