// Contact.cpp: the contact record: its constructors, precision and area,
// holds, threat values and saved form. The merge is ContactMerge.cpp.
#include "engagement/Contact.h"

#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "core/BlockPool.h"
#include "core/ErrorReport.h"
#include "core/NavMath.h"
#include "core/ResourceLoader.h"
#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "units/SideRecords.h"
#include "units/Unit.h"
#include "world/UncertainPoly.h"

namespace {

// Band word of a contact with no unit behind it.
constexpr uint16_t BAND_WORD_NONE = 0xFFF;
// Bits of the unit's band word a decoy keeps; its band code goes above.
constexpr uint16_t DECOY_KEPT_BITS = 0x1FF;
// Detection kind whose decoy presents no target class of its own.
constexpr uint32_t KIND_SEES_THROUGH_DECOY = 2;
// Angle units of a tenth of a degree (6 arc-minutes).
constexpr int32_t ANGLE_PER_BEARING_ERROR = 6 * 4096;

// File versions from which parts of the record are present.
const VersionNumber TYPE_LETTER_SAVED(2, 1, 4, 0);
const VersionNumber LATEST_SENSORS_SAVED(2, 1, 7, 0);
const VersionNumber SECOND_SENSOR_BITS_SAVED(2, 1, 11, 0);
const VersionNumber COURSE_SPEED_SAVED(3, 6, 2, 0);
// Not below any of the versions above, so a Save in this form writes every optional field.
const VersionNumber LATEST_FORM(3, 6, 3, 0);

// The version of the file being read; without a header object the latest
// form.
bool FileAtLeast(const VersionNumber& version)
{
    // Versions are tested on reading just as Save tests its form, so the two sets of conditions
    // must stay in step or every later field is read from the wrong place.
    return gAdmin == nullptr || gAdmin->GetFileVersion() >= version;
}

// The name texts of a fresh contact, by name slot.
constexpr int32_t NAME_TEXTS[] = {
    Contact::TEXT_AIRCRAFT, Contact::TEXT_SHIP,    Contact::TEXT_SUBMARINE, Contact::TEXT_FACILITY,
    Contact::TEXT_TORPEDO,  Contact::TEXT_WEAPON,  Contact::TEXT_UNKNOWN,
};
// The slots answered by NameSlotFor index NAME_TEXTS and the kept texts alike, so a new name needs
// its entry at the same position in the table.
constexpr int NAME_SLOTS = static_cast<int>(sizeof NAME_TEXTS / sizeof NAME_TEXTS[0]);

// The name slot of a type letter and target mask.
int NameSlotFor(uint8_t letter, uint32_t targetMask)
{
    switch (letter) {
    case 'P': return 0;
    case 'S': return 1;
    case 'U': return 2;
    case 'F': return 3;
    case 'W': return targetMask == 0x800 ? 4 : 5;
    default: return 6;
    }
}

// A name text as last read from a loader, kept so that a fresh contact takes
// it without a look-up. Valid while that loader is the current one and the
// loaders' change count is what it was when read. Only texts the loader had
// are kept: a missing text is asked for again every time, as before. Kept per
// thread, as contacts may be made on several.
struct KeptNameText {
    // Compared with the current loader but not read through, so a loader that is gone does no harm
    // here.
    const ResourceLoader* loader;
    uint64_t changes;
    bool valid;
    char text[NameString::SIZE];
};
thread_local KeptNameText keptNameTexts[NAME_SLOTS];

// Sets name to the text of the slot from the current loader; nothing when
// there is no loader or the text is missing.
void TakeNameText(NameString& name, int slot)
{
    ResourceLoader* const loader = TheResourceLoader;
    if (loader == nullptr)
        return;
    KeptNameText& kept = keptNameTexts[slot];
    if (kept.valid && kept.loader == loader && kept.changes == ResourceLoader::ChangeCount()) {
        name.Set(kept.text);
        return;
    }
    // Cleared before the look-up, so that a missing text leaves the slot invalid and the next
    // contact asks again.
    kept.valid = false;
    const int32_t number = NAME_TEXTS[slot];
    const char* const words = loader->Get(number);
    if (words == nullptr)
        return;
    name.Set(words);
    loader->Free(number);
    // Copied from the name and not from words, which has been given back to the loader by now. The
    // whole buffer is taken, so Text() must have NameString::SIZE readable bytes behind it.
    std::memcpy(kept.text, name.Text(), sizeof kept.text);
    kept.loader = loader;
    kept.changes = ResourceLoader::ChangeCount();
    kept.valid = true;
}

// Strength values by size class of a surface contact.
uint16_t SurfaceStrength(uint8_t sizeClass)
{
    // The classes are single bits, matched exactly: 4 gives 800, while 0 or a combination such as
    // 3 gives the default of 100.
    switch (sizeClass) {
    case 1: return 500;
    case 2: return 700;
    case 4: return 800;
    case 8: return 900;
    case 16: return 1000;
    default: return 100;
    }
}

// Fills four values in a row from the pointer given; UpdateThreatValues passes &threat[2], so they
// land in threat[2] to threat[5].
void SetStrengths(uint16_t* values, uint16_t air, uint16_t surface, uint16_t submerged, uint16_t fourth)
{
    values[0] = air;
    values[1] = surface;
    values[2] = submerged;
    values[3] = fourth;
}

// Tells the user and also sets the failbit, which is how the caller of Load or of the stream
// constructor learns that the record was refused.
void ContactRefuseRecord(std::istream& in, const char* why)
{
    char text[120];
    std::snprintf(text, sizeof text, "Contact::Load: %s", why);
    ErrorBox(text);
    in.setstate(std::ios::failbit);
}

}  // namespace

Contact::Contact()
{
    bandWord = BAND_WORD_NONE;
}

// Builds a fresh contact at the unit's true position and the current game time. The decoy step has
// to come before the name is taken, because the name slot depends on the final targetMask.
Contact::Contact(const Unit& unit, uint32_t kind)
    : TreeListNode<Contact>(unit.GetID())
{
    detectionKind = kind;
    typeLetter = static_cast<uint8_t>(unit.GetTypeLetter());
    targetMask = unit.GetTargetMask();
    lastDetection = GameTime(gam2arena::GetGameTime());
    bandWord = unit.GetStateFlags();

    // A decoy presents the target it imitates, with that target's band code.
    if (typeLetter == 'W' && unit.GetWeaponKind() == DECOY_WEAPON_KIND) {
        // A kind that sees through the decoy starts from 0, so it falls to the last branch: mask
        // 8, with the band word left as the unit gave it.
        uint32_t shown = kind == KIND_SEES_THROUGH_DECOY ? 0 : targetMask;
        uint16_t bandCode = 0;
        // The first bit found wins, in the order 2, 1, 4. A mask of 3 is therefore shown as 2, and
        // a band word of 0x0A45 becomes 0x3045: the low nine bits 0x045 with the code 0x3000 above
        // them.
        if (shown & 2) {
            shown = 2;
            bandCode = 0x3000;
        } else if (shown & 1) {
            shown = 1;
            bandCode = 0x1000;
        } else if (shown & 4) {
            shown = 4;
            bandCode = 0x5000;
        } else {
            shown = 8;
            bandCode = 0x7000;
        }
        targetMask = shown;
        if (kind != KIND_SEES_THROUGH_DECOY)
            bandWord = static_cast<uint16_t>((bandWord & DECOY_KEPT_BITS) | bandCode);
    }

    // A decoy keeps its letter 'W', and its mask is now 1, 2, 4 or 8, so it takes the general
    // weapon name and not that of the class it imitates.
    TakeNameText(name, NameSlotFor(typeLetter, targetMask));
    SetPosition(unit.PositionObject::GetPosition());
    SetAltitude(unit.PositionObject::GetAltitude());
    UpdateXY();
}

// Takes over the members listed and builds its own area; a null source gives an empty contact.
// Among what is not taken over are pendingHold, the errors and range limits, course and speed, so
// a caller that needs those must set them itself.
Contact::Contact(const Contact* other)
{
    bandWord = BAND_WORD_NONE;
    if (other == nullptr)
        return;
    targetMask = other->targetMask;
    typeLetter = other->typeLetter;
    detectionKind = other->detectionKind;
    lastDetection = other->lastDetection;
    sideId = other->sideId;
    sensorBitsEver = other->sensorBitsEver;
    sensorBitsEver2 = other->sensorBitsEver2;
    name = other->name;
    contactNumber = other->contactNumber;
    SetPosition(other->PositionObject::GetPosition());
    UpdateXY();
    SetAltitude(other->PositionObject::GetAltitude());
    bandWord = other->bandWord;
    // CopyArea changes the AREA bit of knownBits as a side effect; the assignment of knownBits
    // further down then puts the source's own bits in place.
    CopyArea(other->area);
    SetKey(other->GetKey());
    changeBits = other->changeBits;
    SetBandFlag(other->bandFlag);
    stickyFlags = other->stickyFlags;
    conditionBits = other->conditionBits;
    holdUntil = other->holdUntil;
    statusValue = other->statusValue;
    auxValue = other->auxValue;
    std::memcpy(threat, other->threat, sizeof threat);
    knownBits = other->knownBits;
    sizeClass = other->sizeClass;
    identifiedAs = other->identifiedAs;
    signalValue = other->signalValue;
    hadArea = other->hadArea;
    hostileAct = other->hostileAct;
    sensorBitsLatest = other->sensorBitsLatest;
}

Contact::Contact(std::istream& in)
{
    // A constructor has no answer to give, so the caller must test the stream before using the
    // contact.
    Load(in);
}

Contact::~Contact()
{
    // The contact owns its area; CopyArea builds a separate one for each copy, so no two contacts
    // delete the same object.
    delete area;
    ForgetOverlap();
}

void Contact::SetDetectionValue(uint16_t error, uint8_t valid)
{
    bearingError = error;
    bearingErrorValid = valid;
}

// The units differ: SetDetectionPoint uses the error and the nearest range as they are, but
// multiplies the farthest by RANGE_PER_NM, so that one is given in nautical miles.
void Contact::SetSource(uint16_t error, uint8_t valid, uint32_t nearest, uint16_t farthest)
{
    rangeError = error;
    rangeErrorValid = valid;
    minRange = nearest;
    maxRange = farthest;
}

void Contact::MergeDetectionValue(const Contact& other)
{
    // A valid error beats an invalid one whatever the numbers, and between two valid ones the
    // smaller stays: an invalid 5 gives way to a valid 20, which then gives way to a valid 10.
    if (other.bearingErrorValid && (!bearingErrorValid || other.bearingError < bearingError)) {
        bearingError = other.bearingError;
        bearingErrorValid = other.bearingErrorValid;
    }
    if (other.rangeErrorValid && (!rangeErrorValid || other.rangeError < rangeError)) {
        rangeError = other.rangeError;
        rangeErrorValid = other.rangeErrorValid;
    }
    // The limits are narrowed to what both detections allow: minimums of 100 and 300 leave 300,
    // maximums of 40 and 60 leave 40.
    if (other.minRange > minRange)
        minRange = other.minRange;
    if (other.maxRange < maxRange)
        maxRange = other.maxRange;
}

void Contact::SetDetectionPoint(const LatLonPoint& observer)
{
    // The contact must stand at the target's true position when this is called. CenterOnArea at
    // the end moves it to the middle of the new area, so a second call without a fresh position
    // would measure from that middle.
    const LatLonPoint target = PositionObject::GetPosition();
    const int32_t farthest = int32_t{maxRange} * RANGE_PER_NM;
    // rangeError is set from 16 bits, so it fits a signed 32-bit value.
    const int32_t error = static_cast<int32_t>(rangeError);
    // Stays null for an exact fix; SetArea then drops the area held before, and CenterOnArea
    // leaves the position alone. Otherwise a valid bearing gives a sector, a range alone a circle
    // of range plus error around the observer, and neither a circle out to the farthest range. A
    // bearing error of 15, or 1.5 degrees, is passed as 368640 angle units; even the largest
    // 16-bit error fits in 32 bits. A range error of -1 tells the sector that the range is not
    // known.
    Uncertain_Poly* built = nullptr;
    if (bearingErrorValid) {
        // An error of 0 is an exact fix: no area, the true position shows.
        if (bearingError != 0 && !(rangeErrorValid && rangeError == 0))
            built = new Uncertain_Poly(observer, target, int32_t{bearingError} * ANGLE_PER_BEARING_ERROR,
                                       rangeErrorValid ? error : -1, static_cast<int32_t>(minRange), farthest);
    } else if (rangeErrorValid) {
        // Only the circle needs the range here; a sector measures it itself.
        const int32_t range = NavMath::Vector_Flat(observer, target).range;
        built = new Uncertain_Poly(observer, static_cast<int32_t>(int64_t{range} + error));
    } else {
        built = new Uncertain_Poly(observer, farthest);
    }
    SetArea(built);
    CenterOnArea();
}

void Contact::GetPosition(LatLonPoint& out) const
{
    // With an area the answer is one of its vertices, drawn anew on each call, so two calls can
    // differ and each uses up a random draw. Callers that need one consistent point must keep the
    // first answer.
    if (area != nullptr && area->GetPointCount() > 0) {
        const uint16_t vertex = gam2arena::Random(static_cast<uint16_t>(area->GetPointCount()));
        out = area->GetLatLonPoint(static_cast<int16_t>(vertex));
        return;
    }
    out = PositionObject::GetPosition();
}

void Contact::CenterOnArea()
{
    if (area != nullptr)
        MoveTo(area->Get_Center());
}

void Contact::SetFirstDetection(uint32_t seconds)
{
    // Keeps the shortest hold asked for, with 0 meaning none: 300 and then 120 leaves 120, and a
    // later 200 changes nothing.
    if (seconds != 0 && (pendingHold == 0 || pendingHold >= seconds))
        pendingHold = seconds;
}

void Contact::ApplyHold()
{
    const uint32_t now = gam2arena::GetGameTime();
    // Turns the pending length into an end time and uses it up, replacing any end time already
    // there. At time 1000 a pending 120 gives 1120; a call at 1120 still keeps that, and one at
    // 1121 clears it to 0.
    if (pendingHold != 0) {
        holdUntil = GameTime(now + pendingHold);   // wraps as the saved u32 does
        pendingHold = 0;
    } else if (holdUntil.Get() < now) {
        holdUntil = GameTime(0);
    }
}

void Contact::GetAim(ContactAim& aim) const
{
    // Goes through GetPosition, so aiming at a contact with an area picks a random vertex, and
    // repeated aims may fall on different points.
    GetPosition(aim.position);
    aim.speed = speed;
    aim.courseDegrees = course;
    aim.classification = GetTypeFlags();
    aim.flags = conditionBits;
    aim.bandWord = bandWord;
}

void Contact::AddThreat(uint16_t count, uint16_t damage)
{
    // The first two values add up over calls, the launched count and its damage; the other four
    // belong to UpdateThreatValues and are left alone here.
    threat[0] = static_cast<uint16_t>(threat[0] + count);
    threat[1] = static_cast<uint16_t>(threat[1] + damage);
    SetBandFlag(threat[0] != 0 ? 1 : 0);
}

void Contact::UpdateThreatValues()
{
    uint16_t* const strength = &threat[2];
    // An identified contact is rated by the real unit's weapons, an unidentified one by fixed
    // figures for its class. If the unit can no longer be found, the strengths last worked out
    // stay.
    if (identifiedAs != 0) {
        const Unit* const unit = gam2arena::FindUnit(GetKey());
        if (unit == nullptr)
            return;
        SetStrengths(strength, static_cast<uint16_t>(unit->SumWeaponRatings(0xC)),
                     static_cast<uint16_t>(unit->SumWeaponRatings(1)),
                     static_cast<uint16_t>(unit->SumWeaponRatings(2)), 0);
        return;
    }
    // The cases match whole masks, not single bits. A mask of 0x21 reaches the default branch and
    // counts as an installation, while a mask of 3 gets there too but leaves the strengths as they
    // were.
    switch (targetMask) {
    case 1: {
        const uint16_t value = SurfaceStrength(sizeClass);
        SetStrengths(strength, value, value, value, value);
        break;
    }
    case 2: SetStrengths(strength, 0, 550, 550, 0); break;
    case 4: SetStrengths(strength, 1000, 1000, 1000, 1000); break;
    case 8:
    case 0x40:
    case 0x80:
    case 0x100:
    case 0x200: SetStrengths(strength, 0, 0, 0, 0); break;
    default:
        // 0x20 itself, and any other mask carrying it: an installation.
        if (targetMask & 0x20)
            SetStrengths(strength, 1500, 0, 0, 0);
        break;
    }
}

void Contact::CopyArea(const Uncertain_Poly* source)
{
    // Rebuilding an area from its own points would read what it is overwriting; this also covers
    // both being null.
    if (source == area)
        return;
    if (source == nullptr || source->GetPointCount() < 1) {
        DropArea();
        return;
    }
    // The area held is built again from the source points in the block it
    // holds, as a new area built from them would be.
    const int16_t n = source->GetPointCount();
    if (area != nullptr) {
        area->Rebuild(source->GetSourcePoints(), n);
    } else {
        area = new Uncertain_Poly(source->GetSourcePoints(), n);
    }
    // Set by hand because this path does not always go through SetArea, which otherwise keeps the
    // bit in step with the area.
    knownBits |= ContactKnown::AREA;
}

// Takes ownership of the new area and deletes the old one, so the pointer must come from new and
// belong to no one else.
void Contact::SetArea(Uncertain_Poly* newArea)
{
    // Without this test, setting the area already held would delete it and then keep the dead
    // pointer.
    if (newArea == area)
        return;
    delete area;
    area = newArea;
    if (area != nullptr)
        knownBits |= ContactKnown::AREA;
    else
        knownBits &= static_cast<uint16_t>(~ContactKnown::AREA);
}

void Contact::DropArea()
{
    SetArea(nullptr);
}

void Contact::MoveTo(const LatLonPoint& point)
{
    SetPosition(point);
    UpdateXY();
}

// The buffer must hold NAME_TEXT_SIZE characters. An identified contact shows its name alone;
// otherwise the number is added, so the name Aircraft with number 1 reads Aircraft-1.
void Contact::GetName(char* out) const
{
    if (identifiedAs != 0)
        std::snprintf(out, NAME_TEXT_SIZE, "%s", name.Text());
    else
        std::snprintf(out, NAME_TEXT_SIZE, "%s-%u", name.Text(), static_cast<unsigned>(contactNumber));
}

void Contact::Save(std::ostream& out) const
{
    Save(out, LATEST_FORM);
}

// The order of these calls is the file format: Load reads the same fields in the same order and
// widths, so a change here needs its match there.
void Contact::Save(std::ostream& out, const VersionNumber& form) const
{
    SaveKey(out);
    SaveField(out, detectionKind);
    SaveField(out, targetMask);
    SaveField(out, lastDetection.Get());
    SaveField(out, sideId);
    SaveField(out, sensorBitsEver);
    name.Save(out);
    SaveField(out, contactNumber);
    SaveField(out, bandWord);
    PositionObject::Save(out);
    // The point count goes before the area and tells Load whether one follows. An area without
    // points is written as a count of 0 and so comes back as no area.
    if (area != nullptr && area->GetPointCount() > 0) {
        SaveField(out, static_cast<uint16_t>(area->GetPointCount()));
        area->Save(out);
    } else {
        SaveField(out, uint16_t{0});
    }
    SaveField(out, changeBits);
    for (uint16_t value : threat)
        SaveField(out, value);
    SaveField(out, bandFlag);
    SaveField(out, stickyFlags);
    SaveField(out, conditionBits);
    SaveField(out, holdUntil.Get());
    SaveField(out, pendingHold);
    SaveField(out, statusValue);
    SaveField(out, auxValue);
    SaveField(out, knownBits);
    SaveField(out, sizeClass);
    sensorsEver.Save(out);
    SaveField(out, identifiedAs);
    SaveField(out, observerId);
    SaveField(out, signalValue);
    SaveField(out, hadArea);
    SaveField(out, auxTime.Get());
    SaveField(out, auxA);
    SaveField(out, auxB);
    SaveField(out, hostileAct);
    SaveField(out, speedEstimate);
    SaveField(out, courseEstimate);
    SaveField(out, sensorBitsLatest);
    if (form >= TYPE_LETTER_SAVED)
        SaveField(out, typeLetter);
    if (form >= LATEST_SENSORS_SAVED) {
        sensorsLatest.Save(out);
        if (form >= SECOND_SENSOR_BITS_SAVED)
            SaveField(out, sensorBitsEver2);
    }
    if (form >= COURSE_SPEED_SAVED) {
        SaveField(out, course);
        SaveField(out, speed);
    }
}

void Contact::Load(std::istream& in)
{
    uint32_t seconds = 0;
    LoadKey(in);
    LoadField(in, detectionKind);
    LoadField(in, targetMask);
    LoadField(in, seconds);
    lastDetection = GameTime(seconds);
    LoadField(in, sideId);
    LoadField(in, sensorBitsEver);
    name.Load(in);
    LoadField(in, contactNumber);
    LoadField(in, bandWord);
    // A failed stream stays failed, so one test here covers all the reads above.
    if (!in || !PositionObject::Load(in)) {
        ContactRefuseRecord(in, "the record is cut short");
        return;
    }
    uint16_t areaPoints = 0;
    LoadField(in, areaPoints);
    // The contact may already hold an area from before; it must not survive a record that has
    // none.
    SetArea(nullptr);
    if (in && areaPoints != 0) {
        auto* const loaded = new Uncertain_Poly(in);
        // The count saved ahead of the area has to agree with what the area itself read; a
        // mismatch means that the two have come apart and the rest cannot be relied on.
        if (!in || loaded->GetPointCount() != static_cast<int16_t>(areaPoints)) {
            delete loaded;
            ContactRefuseRecord(in, "the area of uncertainty is damaged");
            return;
        }
        SetArea(loaded);
    }
    LoadField(in, changeBits);
    for (uint16_t& value : threat)
        LoadField(in, value);
    LoadField(in, bandFlag);
    LoadField(in, stickyFlags);
    LoadField(in, conditionBits);
    LoadField(in, seconds);
    holdUntil = GameTime(seconds);
    LoadField(in, pendingHold);
    LoadField(in, statusValue);
    LoadField(in, auxValue);
    // Replaces the AREA bit that SetArea has just set with the bits as they were saved.
    LoadField(in, knownBits);
    LoadField(in, sizeClass);
    if (in)
        sensorsEver.Load(in);
    LoadField(in, identifiedAs);
    LoadField(in, observerId);
    LoadField(in, signalValue);
    LoadField(in, hadArea);
    LoadField(in, seconds);
    auxTime = GameTime(seconds);
    LoadField(in, auxA);
    LoadField(in, auxB);
    LoadField(in, hostileAct);
    LoadField(in, speedEstimate);
    LoadField(in, courseEstimate);
    LoadField(in, sensorBitsLatest);
    if (FileAtLeast(TYPE_LETTER_SAVED)) {
        LoadField(in, typeLetter);
    } else {
        // Older files lack the letter, so it is asked of the unit, which must be loaded before its
        // contacts; if it is not found, the letter is 0.
        const Unit* const unit = gam2arena::FindUnit(GetKey());
        typeLetter = unit != nullptr ? static_cast<uint8_t>(unit->GetTypeLetter()) : 0;
    }
    if (FileAtLeast(LATEST_SENSORS_SAVED)) {
        if (in)
            sensorsLatest.Load(in);
        if (FileAtLeast(SECOND_SENSOR_BITS_SAVED))
            LoadField(in, sensorBitsEver2);
        else
            sensorBitsEver2 = sensorBitsEver;
    } else {
        // Files from before the second set of bits have the first set stand in for it.
        sensorBitsEver2 = sensorBitsEver;
    }
    // For older files, course and speed keep the values they had before the call.
    if (FileAtLeast(COURSE_SPEED_SAVED)) {
        LoadField(in, course);
        LoadField(in, speed);
    }
    // These are not in the saved form, so they start again from 0 after each load.
    detectionHistory = 0;
    trackHistory = 0;
    attributeByte = 0;
    // Catches a failure in any read since the area. Members have already been overwritten by then,
    // so a refused contact is to be discarded, not used further.
    if (!in)
        ContactRefuseRecord(in, "the record is cut short");
}
