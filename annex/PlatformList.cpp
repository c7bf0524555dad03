// PlatformList.cpp: building, copying, filtering and freeing the five
// platform lists of the database viewer.
#include "annex/PlatformList.h"

#include <cstring>
#include <sstream>
#include <string>
#include <utility>

#include "annex/AnnexCalls.h"
#include "annex/AnnexFile.h"
#include "annex/AnnexTables.h"
#include "annex/FacilityAnnex.h"
#include "annex/PlaneAnnex.h"
#include "annex/ShipAnnex.h"
#include "annex/SubAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/ErrorReport.h"
#include "core/NameString.h"

namespace Annex {

namespace {

// Keeps one chain of text and ID entries per platform kind in a file-wide array that the loader
// fills and the rest of the code reads. A null slot means not built, while an empty chain means
// built without entries, and the copying and filtering code treats the two differently. The button
// lists and sensor filters hand out copies with their own text, so a later reload does not touch
// what a caller holds. Swapping with a PlatformListSet trades the pointers themselves, and
// ownership goes with them.
Chain<StringNode>* lists[PLATFORM_KIND_COUNT] = {};

// The cast works because the enumerators count up from 0 in step with the array; a new kind needs
// PLATFORM_KIND_COUNT raised too.
Chain<StringNode>*& ListOf(PlatformKind kind)
{
    return lists[static_cast<int>(kind)];
}

// Writes "second first", or "first" when the second name is empty, into out
// (PLATFORM_TEXT_SIZE bytes). Each name holds at most 31 characters, so the
// join always fits.
void JoinNames(const NameString& first, const NameString& second, char* out)
{
    // Two names of 31 characters, the blank and the terminator take 31 + 1 + 31 + 1 = 64 bytes,
    // exactly the buffer. A longer name limit stops the build here, since the strcat calls below
    // check no bounds.
    static_assert(2 * NameString::MAX_LENGTH + 2 <= PLATFORM_TEXT_SIZE);
    // The caller reuses one buffer for all records, so it must be emptied before strcat appends to
    // it.
    out[0] = '\0';
    if (second.Text()[0] != '\0') {
        std::strcat(out, second.Text());
        std::strcat(out, " ");
    }
    std::strcat(out, first.Text());
}

template <class Record>
void MakeEntryText(const Record& record, char* out)
{
    JoinNames(record.className, record.secondName, out);
}

// A facility record has a single name instead of the className and secondName pair, so the general
// template would not fit it.
template <>
void MakeEntryText<FacilityAnnex>(const FacilityAnnex& record, char* out)
{
    std::strncpy(out, record.name.Text(), PLATFORM_TEXT_SIZE - 1);
    // strncpy writes no terminator when the name fills the space it is given.
    out[PLATFORM_TEXT_SIZE - 1] = '\0';
}

void ReportDamage(const char* fileName, const std::string& what)
{
    const std::string text = std::string("Annex::LoadPlatformLists: ") + fileName + what;
    ErrorBox(text.c_str());
}

// Reads the records of one platform file into list, one entry per record
// with an ID; the record itself is not kept.
template <class Record>
void ReadPlatformFile(const std::string& annexDir, const char* fileName, Chain<StringNode>& list)
{
    std::istringstream in;
    const std::string path = AnnexFilePath(annexDir, fileName);
    if (!OpenAnnexFile(path, in))
        return;   // no file, no entries, no message
    if (!CheckAnnexVersion(in, path))
        return;
    uint16_t count = 0;
    if (!LoadField(in, count)) {
        ReportDamage(fileName, ": the record count is missing");
        return;
    }
    const int64_t left = AnnexBytesLeft(in);
    // A cheap test before any record is read: 100 aircraft at 65 bytes or more need at least 6500
    // bytes. A negative byte count skips it, and damage then shows up as a failed record read.
    if (left >= 0 && int64_t{count} * Record::MIN_FILE_BYTES > left) {
        ReportDamage(fileName, ": record count " + std::to_string(count) + " exceeds the "
                                   + std::to_string(left) + " bytes left");
        return;
    }
    char text[PLATFORM_TEXT_SIZE];
    for (uint32_t i = 0; i < count; ++i) {
        // A fresh record each time round, so no field of the previous one can carry over.
        Record record;
        if (!record.Read(in)) {
            ReportDamage(fileName, ": record " + std::to_string(i + 1) + " of "
                                       + std::to_string(count) + " is cut short and dropped");
            return;
        }
        // Tested only after the whole record is read, so the stream already stands at the next
        // one.
        if (record.GetKey() == 0)
            continue;
        MakeEntryText(record, text);
        list.Append(new StringNode(text, record.GetKey(), PLATFORM_TEXT_SIZE));
    }
}

// Appends a copy of entry, with its own text buffer, to out.
void AppendCopy(const StringNode& entry, Chain<StringNode>& out)
{
    out.Append(new StringNode(entry.GetText(), entry.GetValue(), PLATFORM_TEXT_SIZE));
}

void CopyList(PlatformKind kind, const char* missingText, Chain<StringNode>& out)
{
    const Chain<StringNode>* const list = ListOf(kind);
    if (list == nullptr) {
        FatalError(missingText);
        // Keeps the null list from being walked should FatalError come back.
        return;
    }
    for (const StringNode* entry = list->First(); entry != nullptr; entry = entry->GetNext())
        AppendCopy(*entry, out);
}

bool FilterKind(PlatformKind kind, const IDList& sensors, Chain<StringNode>*& out)
{
    return PlatformsWithSensors(ListOf(kind), GetSensorIndex(kind), sensors, out);
}

}  // namespace

void LoadPlatformLists(const std::string& annexDir)
{
    // Must come first: it closes the windows that use the old tables, and the slots are
    // overwritten just below, which would leak chains still in them.
    FreePlatformLists();
    // All five chains exist before the first file is read, so a missing or damaged file leaves its
    // kind empty but still built for HasPlatformList.
    for (int k = 0; k < PLATFORM_KIND_COUNT; ++k)
        lists[k] = new Chain<StringNode>;
    ReadPlatformFile<ShipAnnex>(annexDir, ANNEX_SHIP, *ListOf(PlatformKind::Ship));
    ReadPlatformFile<SubAnnex>(annexDir, ANNEX_SUB, *ListOf(PlatformKind::Sub));
    ReadPlatformFile<PlaneAnnex>(annexDir, ANNEX_PLANE, *ListOf(PlatformKind::Plane));
    ReadPlatformFile<FacilityAnnex>(annexDir, ANNEX_FACILITY, *ListOf(PlatformKind::Facility));
    ReadPlatformFile<WeaponAnnex>(annexDir, ANNEX_WEAPON, *ListOf(PlatformKind::Weapon));
}

void LoadPlatformLists()
{
    LoadPlatformLists(GetAnnexDir());
}

void FreePlatformLists()
{
    // Each call is read when its turn comes, after what the one before did.
    if (const auto closeUsers = AnnexCallsSeam().Get().closeViewerTablesUsers)
        closeUsers();
    // Runs after the users are closed, so that no window still reads the tables being released.
    if (const auto release = AnnexCallsSeam().Get().releaseViewerTables)
        release();
    for (Chain<StringNode>*& list : lists) {
        delete list;   // the chain deletes its entries
        // The null makes a second call harmless and lets HasPlatformList and CopyList see that the
        // list is gone.
        list = nullptr;
    }
}

PlatformListSet::~PlatformListSet()
{
    for (Chain<StringNode>* list : lists_)
        delete list;   // the chain deletes its entries
}

void SwapPlatformLists(PlatformListSet& other)
{
    // Only pointers change hands, null ones included: swapping with a new set leaves all five
    // kinds unbuilt, and swapping again with the same set puts them back.
    for (int k = 0; k < PLATFORM_KIND_COUNT; ++k)
        std::swap(lists[k], other.lists_[k]);
}

bool HasPlatformList(PlatformKind kind)
{
    return ListOf(kind) != nullptr;
}

void GetShipButtonList(Chain<StringNode>& out)
{
    CopyList(PlatformKind::Ship, "Ship Button list is NULL", out);
}

void GetSubButtonList(Chain<StringNode>& out)
{
    CopyList(PlatformKind::Sub, "Sub Button list is NULL", out);
}

void GetPlaneButtonList(Chain<StringNode>& out)
{
    CopyList(PlatformKind::Plane, "Plane Button list is NULL", out);
}

void GetFacilityButtonList(Chain<StringNode>& out)
{
    CopyList(PlatformKind::Facility, "Facility Button list is NULL", out);
}

void GetWeaponButtonList(Chain<StringNode>& out)
{
    CopyList(PlatformKind::Weapon, "Weapon Button list is NULL", out);
}

bool FacilitiesWithSensors(const IDList& sensors, Chain<StringNode>*& out)
{
    return FilterKind(PlatformKind::Facility, sensors, out);
}

bool PlanesWithSensors(const IDList& sensors, Chain<StringNode>*& out)
{
    return FilterKind(PlatformKind::Plane, sensors, out);
}

bool SubsWithSensors(const IDList& sensors, Chain<StringNode>*& out)
{
    return FilterKind(PlatformKind::Sub, sensors, out);
}

bool ShipsWithSensors(const IDList& sensors, Chain<StringNode>*& out)
{
    return FilterKind(PlatformKind::Ship, sensors, out);
}

bool PlatformsWithSensors(const Chain<StringNode>* list, const RecordList* sensorIndex,
                          const IDList& sensors, Chain<StringNode>*& out)
{
    if (out == nullptr)
        out = new Chain<StringNode>;
    else
        out->DeleteAll();

    // carrying: the platforms that carry every sensor seen so far.
    IDList carrying;
    // An empty carrying list cannot tell "no sensor seen yet" from "no platform left", so this
    // flag decides whether a sensor fills the list or narrows it. With sensor A on platforms 1, 2,
    // 3 and sensor B on 2, 3, 5, the first pass gives 1, 2, 3 and the second 2, 3.
    bool first = true;
    for (const IDNode* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        IDList next;
        const IDListNode* const entry = sensorIndex != nullptr ? sensorIndex->Find(sensor->GetKey()) : nullptr;
        // A sensor missing from the index leaves next empty, which empties carrying for good, as
        // later passes can only narrow it.
        if (entry != nullptr) {
            const IDList& platforms = entry->GetIDList();
            for (const IDNode* p = platforms.First(); p != nullptr; p = p->GetNext()) {
                if (first) {
                    if (next.Find(p->GetKey()) == nullptr)
                        next.Insert(new IDNode(p->GetKey()));
                } else if (IDNode* const kept = carrying.Find(p->GetKey())) {
                    // The node moves from one list to the other without a new allocation. Once
                    // moved, a repeat of the same ID in the index no longer finds it, so next
                    // stays free of duplicates.
                    carrying.Remove(kept);
                    next.Insert(kept);
                }
            }
        }
        carrying.DeleteAll();   // platforms without this sensor drop out
        // First is asked again each time because Remove takes the head off next.
        while (IDNode* const moved = next.First()) {
            next.Remove(moved);
            carrying.Insert(moved);
        }
        first = false;
    }

    // Tested only after out has been prepared, so the caller gets a valid empty chain here as
    // well.
    if (list == nullptr)
        return false;
    // Stops as soon as every wanted platform is matched; after an empty selection it copies
    // nothing.
    for (const StringNode* e = list->First(); e != nullptr && carrying.First() != nullptr; e = e->GetNext()) {
        const intptr_t value = e->GetValue();
        // Without this test the cast below would wrap: 65537 would become 1 and match the wrong
        // platform.
        if (value < 0 || value > 0xFFFF)
            continue;
        if (IDNode* const match = carrying.Find(static_cast<uint16_t>(value))) {
            // Remove only unlinks the node, so it has to be deleted here.
            carrying.Remove(match);   // each platform once
            delete match;
            AppendCopy(*e, *out);
        }
    }
    return false;
}

}  // namespace Annex
