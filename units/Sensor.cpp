// Sensor.cpp: the base state rule of a sensor, its record figures and the
// base part of its saved record, the class each sensor type makes, the class
// hooks and the saved sensor list.
#include "units/Sensor.h"

#include <istream>
#include <new>
#include <ostream>
#include <sstream>

#include "annex/AnnexTables.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "units/UnitsCalls.h"

// Holds the sensor rules shared by the classes: state changes, release of tracks and fire-control
// channels, figures copied from a table record, and the saved form. A saved list is read as a
// class code followed by that class's own record, and the sensors reach the caller's list only
// when every record has been read. SaveBase and LoadBase must keep one field order, and
// channelCount must match the channel array, which is why MakeChannels sets both.
Sensor* gDefaultSensor = nullptr;

namespace {

constexpr uint8_t LAST_SAVED_TYPE = 17;

// The error box of a sensor list that ends inside a record (or, for record
// 0, before its count), or whose record is damaged.
void ReportCutShort(const char* caller, uint32_t record, uint32_t count)
{
    std::ostringstream text;
    text << (caller != nullptr ? caller : "LoadSensorList") << ": saved sensor " << record << " of " << count
         << " is cut short or damaged";
    ErrorBox(text.str().c_str());
}

// Reads a gate field: a short read leaves it unchanged, as LoadField does.
template <class T>
void LoadGate(std::istream& in, Sensor::Gate<T>& field)
{
    // Read into a plain value and then assigned, so that the gate's assignment operator counts the
    // change; writing the stored value directly would leave copies of the gates stale.
    T value = field;
    if (LoadField(in, value))
        field = value;
}

}  // namespace

// The two damage states are tested before the request is stored. From state 6, request 2 changes
// nothing, while request 8 gives state 3; from state 7 every request is ignored.
void Sensor::SetState(uint32_t requested)
{
    if (state_ == STATE_DESTROYED)
        return;
    if (state_ == STATE_DAMAGED) {
        if (requested == REQUEST_REPAIR)
            state_ = STATE_PASSIVE;
        return;
    }
    state_ = requested;
}

uint16_t Sensor::GetRange(uint32_t classBits, bool) const
{
    // One shared bit is enough: an air request of 6 passes with capability 4, while a subsurface
    // request of 8 does not.
    if ((classBits & capabilities) == 0)
        return 0;
    return state_ == STATE_ACTIVE || state_ == STATE_PASSIVE ? maxRange.Get() : uint16_t{0};
}

int Sensor::GetFunctionText(char*) const
{
    return 0;
}

void Sensor::ReleaseTrack(uint16_t targetID)
{
    TrackedTarget* const target = trackedTargets.Find(targetID);
    if (target == nullptr)
        return;
    --target->holdCount;
    if (target->holdCount > 0)
        return;
    trackedTargets.Remove(target);
    delete target;
    // The count is unsigned, so lowering it from 0 would wrap round to 65535.
    if (trackCount > 0)
        --trackCount;
}

void Sensor::ReleaseTarget(uint16_t targetID)
{
    TrackedTarget* const target = trackedTargets.Find(targetID);
    if (target == nullptr)
        return;
    ReleaseTrack(targetID);
    // ReleaseTrack may have deleted the entry, so the pointer above must not be used again; a
    // fresh search by id tells whether a hold remains.
    if (trackedTargets.Find(targetID) != nullptr)
        return;   // still held by another request
    // A search jam gain of 0 is what marks a track-only sensor here; one that also searches stays
    // active after its last track ends.
    if (trackCount == 0 && searchJamGain == 0 && state_ == STATE_ACTIVE)
        SetState(STATE_STANDBY);
    const uint32_t now = gam2arena::GetGameTime();
    for (uint8_t i = 0; i < channelCount; ++i) {
        SensorChannel& channel = channels_[i];
        for (ChannelEntry* entry = channel.First(); entry != nullptr;) {
            // Taken before the entry can be deleted, as its link goes with it.
            ChannelEntry* const next = entry->GetNext();
            const bool begun = entry->start.Get() <= now;
            // At now = 100 the released target's entry from 90 to 120 is dropped, but its entry
            // starting at 110 stays. Another target's entry from 50 to 99 is dropped, while one
            // ending at 100 stays, because the end must lie before now.
            const bool drop = entry->GetKey() == targetID ? begun : (begun && entry->end.Get() < now);
            if (drop) {
                channel.Remove(entry);
                delete entry;
            }
            entry = next;
        }
    }
}

SensorChannel* Sensor::GetChannel(uint8_t index) const
{
    return index < channelCount && channels_ ? &channels_[index] : nullptr;
}

void Sensor::MakeChannels(uint8_t count)
{
    // The old channels and their count are replaced together; GetChannel and SaveBase index the
    // array by that count.
    channels_.reset(count > 0 ? new SensorChannel[count] : nullptr);
    channelCount = count;
}

bool Sensor::CopyRecord(uint16_t sensorID)
{
    const AnnexTable<SensorAnnex>* table = Annex::Tables().Sensors();
    const SensorAnnex* record = table != nullptr ? table->Find(sensorID) : nullptr;
    // Tested before the first assignment, so a missing table or record leaves the sensor as it
    // was.
    if (record == nullptr)
        return false;
    searchBands = record->searchBands;
    trackBands = record->trackBands;
    sensorID_ = sensorID;
    searchJamGain = record->searchJamGain;
    trackJamGain = record->trackJamGain;
    searchThreshold = record->searchThreshold;
    trackThreshold = record->trackThreshold;
    jamMargin = record->jamMargin;
    maxRange = record->maxRange;
    minRange = record->minRange;
    sourceCode = record->sourceCode;
    beamWidth = record->beamWidth;
    capabilities = record->capabilities;
    MakeChannels(record->channelCount);
    return true;
}

void Sensor::SaveBase(std::ostream& out) const
{
    SaveKey(out);
    SaveField(out, searchBands.Get());
    SaveField(out, trackBands);
    SaveField(out, maxRange.Get());
    SaveField(out, minRange.Get());
    // The type is one byte in memory but four in the record; the cast sets the width written,
    // which LoadBase expects.
    SaveField(out, uint32_t{typeCode_});
    trackedTargets.Save(out);
    SaveField(out, trackCount);
    SaveField(out, sensorID_);
    SaveField(out, targetClasses.Get());
    SaveField(out, searchJamGain);
    SaveField(out, trackJamGain);
    SaveField(out, searchThreshold);
    SaveField(out, trackThreshold);
    SaveField(out, jamMargin);
    SaveField(out, channelCount);
    for (uint8_t i = 0; i < channelCount; ++i)
        channels_[i].Save(out);
    SaveField(out, state_.Get());
    SaveField(out, capabilities);
    SaveField(out, sourceCode);
    SaveField(out, beamWidth);
}

bool Sensor::LoadBase(std::istream& in)
{
    LoadKey(in);
    LoadGate(in, searchBands);
    LoadField(in, trackBands);
    LoadGate(in, maxRange);
    LoadGate(in, minRange);
    uint32_t type = 0;
    // Checked at full width, before the narrowing below: a damaged value of 257 would otherwise
    // become 1 and pass for a radar.
    if (LoadField(in, type) && !IsSavedSensorType(type))
        in.setstate(std::ios::failbit);   // no sensor is of that type: a damaged record
    typeCode_ = static_cast<uint8_t>(type);
    if (!in || !trackedTargets.Load(in))
        return false;
    LoadField(in, trackCount);
    LoadField(in, sensorID_);
    LoadGate(in, targetClasses);
    LoadField(in, searchJamGain);
    LoadField(in, trackJamGain);
    LoadField(in, searchThreshold);
    LoadField(in, trackThreshold);
    LoadField(in, jamMargin);
    // Kept apart from channelCount until MakeChannels has built the array, so a short read cannot
    // leave a count without channels.
    uint8_t channels = 0;
    if (!LoadField(in, channels))
        return false;
    MakeChannels(channels);
    for (uint8_t i = 0; i < channels; ++i) {
        if (!channels_[i].Load(in))
            return false;
    }
    LoadGate(in, state_);
    LoadField(in, capabilities);
    LoadField(in, sourceCode);
    LoadField(in, beamWidth);
    return static_cast<bool>(in);
}

bool IsSavedSensorType(uint32_t typeCode)
{
    return typeCode >= 1 && typeCode <= LAST_SAVED_TYPE;
}

// The suites depend on where the sensor is carried: type 10 gives a radar in a unit's list and
// nothing in a mount's.
uint8_t SensorClassForType(uint32_t sensorType, bool forMount)
{
    switch (sensorType) {
    case Sensor::TYPE_RADAR:
        return SensorClass::RADAR;
    case Sensor::TYPE_RADAR_SUITE:
        return forMount ? SensorClass::NONE : SensorClass::RADAR;
    case Sensor::TYPE_SONAR_SUITE:
        return forMount ? SensorClass::NONE : SensorClass::SONAR;
    case Sensor::TYPE_PASSIVE_SONAR:
    case Sensor::TYPE_ACTIVE_SONAR:
    case Sensor::TYPE_RANGING_SONAR:
    case Sensor::TYPE_ACTIVE_VDS:
    case Sensor::TYPE_PASSIVE_VDS:
    case Sensor::TYPE_TOWED_ARRAY:
    case Sensor::TYPE_ACTIVE_ONLY_SONAR:
        return SensorClass::SONAR;
    case Sensor::TYPE_VISUAL:
        return SensorClass::VISUAL;
    case Sensor::TYPE_INFRARED:
        return SensorClass::INFRARED;
    case Sensor::TYPE_ESM:
        return SensorClass::ESM;
    case Sensor::TYPE_ECM:
        return SensorClass::ECM;
    case Sensor::TYPE_SEMI_ACTIVE:
        return SensorClass::SEMI_ACTIVE;
    case Sensor::TYPE_MAD:
        return SensorClass::MAD;
    case Sensor::TYPE_LASER:
        return SensorClass::LASER_DESIGNATOR;
    default:
        return SensorClass::NONE;
    }
}

bool LoadSensorList(TreeListOf<Sensor>& sensors, std::istream& in, MovingObject* owner,
                    const char* caller)
{
    uint16_t count = 0;
    if (!LoadField(in, count)) {
        ReportCutShort(caller, 0, 0);
        return false;
    }
    // Sensors read so far wait here until the whole list has been read.
    TreeListOf<Sensor> loaded;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t type = 0;
        if (!LoadField(in, type)) {
            ReportCutShort(caller, i + 1, count);
            return false;
        }
        // The range test comes first, so the maker is asked only for codes 1 to 17; it may still
        // answer null for a code without a class.
        Sensor* const sensor = IsSavedSensorType(type) ? MakeSavedSensor(type) : nullptr;
        if (sensor == nullptr) {
            ReportResourceText(UNKNOWN_SENSOR_TYPE_TEXT, caller, FatalError);
            // The code byte itself was read without error, so the stream must be failed by hand
            // for the caller to see the damage.
            in.setstate(std::ios::failbit);
            return false;
        }
        if (!sensor->Load(in) || !in) {
            // The sensor is not yet in a list, so it must be deleted here.
            delete sensor;
            in.setstate(std::ios::failbit);
            ReportCutShort(caller, i + 1, count);
            return false;
        }
        sensor->SetOwner(owner);
        loaded.Insert(sensor);
    }
    // Each pass unlinks the head before inserting it elsewhere, because the list links are part of
    // the sensor itself.
    while (Sensor* const sensor = loaded.First()) {
        loaded.Remove(sensor);
        sensors.Insert(sensor);
    }
    return true;
}

bool SaveSensorList(const TreeListOf<Sensor>& sensors, std::ostream& out)
{
    uint32_t count = 0;
    // The count stops at what a u16 can hold: 65536 sensors would otherwise be written as 0. The
    // loop below uses the same count, so the records match it.
    for (const Sensor* s = sensors.First(); s != nullptr && count < 0xFFFF; s = s->GetNext())
        ++count;
    SaveField(out, static_cast<uint16_t>(count));
    const Sensor* sensor = sensors.First();
    for (uint32_t i = 0; i < count; ++i, sensor = sensor->GetNext())
        sensor->Save(out);
    return static_cast<bool>(out);
}
