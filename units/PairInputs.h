// PairInputs.h: the count of changes to what the pair pass's verdicts read
// of the units and their side records: a unit's record, side, link reaches,
// reach caches, datalinks in use, jamming byte and the status bits the pair
// step tests; a record's contact list or the side a held contact shows; a
// weapon's impact. The pair geometry works out ahead which pairs the pair
// step would leave as they are, from the units as they stood when the pass
// began; it hands those verdicts out only while this count stands where it
// stood then. Read on the main thread; written there, and by the merges of
// contact updates where several threads run them at once (only the count
// matters, not which thread adds to it).
// While a pass marks (Marking), a change that touches one unit alone (its
// own fields, or one of its datalink records), or one record's contact on
// one unit, is noted as a mark instead of counted: the pass then holds back
// only the verdicts of the pairs it touches. Marks are written on the main
// thread alone (the pass runs there, and the merges that run on several
// threads run while no pass is open).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace PairInputs {

inline std::atomic<uint64_t> gChanges{0};
// The changes other than those of a record's contact on one unit
// (ContactChanged), marked or counted alike: of what a unit itself holds.
inline std::atomic<uint64_t> gUnitChanges{0};

// Something a verdict may have read has changed.
inline void Changed()
{
    gChanges.fetch_add(1, std::memory_order_relaxed);
    gUnitChanges.fetch_add(1, std::memory_order_relaxed);
}

inline uint64_t Changes()
{
    return gChanges.load(std::memory_order_relaxed);
}

// The count of every change but those of a record's contact on one unit,
// whether marked or counted: what the pair pass takes of the units alone
// holds while it stands.
inline uint64_t UnitChanges()
{
    return gUnitChanges.load(std::memory_order_relaxed);
}

// One mark: a unit whose own fields changed (UNIT, `unit`; OBJECT, the
// unit's moving object at `object`), the contact on unit `unit` of the
// contact list `object` (CONTACT, a side record's), or the datalink record
// `object` (LINK_RECORD, whichever unit holds it).
struct Mark {
    enum Kind : uint8_t { UNIT, CONTACT, LINK_RECORD, OBJECT };
    const void* object = nullptr;
    uint16_t unit = 0;
    Kind kind = UNIT;
};
// The most marks a pass keeps; past them a change is counted.
constexpr size_t MOST_MARKS = 1 << 16;
inline std::atomic<bool> gMarking{false};
inline Mark gMarks[MOST_MARKS];
inline size_t gMarkCount = 0;

// Whether changes of single units are marked rather than counted.
inline bool Marking()
{
    return gMarking.load(std::memory_order_relaxed);
}
// Starts marking with no marks (the pass begins), or stops it.
inline void SetMarking(bool on)
{
    gMarkCount = 0;
    gMarking.store(on, std::memory_order_relaxed);
}
// The marks so far, gMarks[0] on.
inline size_t MarkCount()
{
    return gMarkCount;
}

// A mark where marking and room allow, else a change counted.
inline void AddMark(const Mark& mark)
{
    if (mark.kind != Mark::CONTACT)
        gUnitChanges.fetch_add(1, std::memory_order_relaxed);
    if (!Marking() || gMarkCount >= MOST_MARKS) {
        gChanges.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    gMarks[gMarkCount++] = mark;
}

// Something a verdict may have read of the unit `unit` alone has changed:
// its own fields, its record or its links.
inline void UnitChanged(uint16_t unit)
{
    AddMark(Mark{nullptr, unit, Mark::UNIT});
}

// The contact on unit `unit` that the contact list `list` holds has come,
// gone or changed the side it shows.
inline void ContactChanged(const void* list, uint16_t unit)
{
    AddMark(Mark{list, unit, Mark::CONTACT});
}

// Something a verdict may read of the moving object `object` alone (a
// unit's reaches or sensors) has changed.
inline void ObjectChanged(const void* object)
{
    AddMark(Mark{object, 0, Mark::OBJECT});
}

// What a verdict may read of the datalink record `record` (its state, use,
// kind or reach) has changed: of the one unit that holds it.
inline void LinkRecordChanged(const void* record)
{
    AddMark(Mark{record, 0, Mark::LINK_RECORD});
}

}  // namespace PairInputs
