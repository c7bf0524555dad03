// contactevents.cpp: the cost of one contact-area evaluation of a unit entry
// whose request was queued 100 times among 20,000 queued events: the walk
// that takes the 100 twins out, and the entry's evaluation of its contacts.
// Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchEvents.h"
#include "bench/BenchShip.h"
#include "core/ArenaState.h"
#include "core/IDNode.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "simulation/ContactEvents.h"
#include "units/UnitList.h"

namespace {

// Times a contact-area request handled against a crowded event queue. A world object installs its
// own arena state, unit list and entry list as the current ones, fills them, and puts the former
// ones back when it goes. The benchmark handles a request that was never queued itself, then
// queues a new set of twins with the clock stopped, so that each pass meets the same load.
constexpr uint16_t ENTRY = 7;
constexpr uint16_t OTHER_ENTRY = 9;
constexpr int QUEUED = 20000;
constexpr int TWINS = 100;
constexpr int CONTACTS = 40;

// The twins' due times, spread over the queue.
uint32_t TwinDue(int i)
{
    // One twin every 200 seconds: twin 0 is due at 1, twin 1 at 201 and twin 99 at 19,801, so the
    // walk has to cross nearly the whole queue to find them.
    return static_cast<uint32_t>(i) * (QUEUED / TWINS) + 1;
}

class ContactWorld {
public:
    ContactWorld()
        : previousState_(gam2arena::SetArenaState(&arena)),
          previousUnits_(UnitList::SetArenaList(&units)),
          previousEntries_(SideContactsList::SetArenaList(&entries))
    {
        // The entry's own ship and the ships it holds contacts on.
        auto* entry = new SideContacts(ENTRY);
        // Ship 1 becomes the entry's own unit and ships 2 to 41 its 40 contacts.
        for (uint16_t id = 1; id <= CONTACTS + 1; ++id) {
            auto* ship = new BenchShip();
            ship->SetKey(id);
            units.Insert(ship);
            if (id == 1)
                entry->ownUnits.Insert(new IDNode(id));
            else
                entry->contacts.Insert(new Contact(*ship, 1));
        }
        entries.Insert(entry);
        entries.Insert(new SideContacts(OTHER_ENTRY));

        // Other events, one a second, and another entry's requests.
        for (int i = 0; i < QUEUED - 2 * TWINS; ++i) {
            // 20,000 less both sets of 100 requests leaves 19,800 of these, due at 1 to 19,800.
            auto* event = new bench::BenchEvent(EventCode::SET_SPEED, static_cast<uint16_t>(i));
            event->SetDueTime(GameTime(static_cast<uint32_t>(i + 1)));
            gam2arena::PostEvent(event);
        }
        // Same kind of event but for another entry, each due one second after a twin, so a match
        // on the event code alone would not be enough.
        for (int i = 0; i < TWINS; ++i) {
            auto* other = new ContactAreaEvent(OTHER_ENTRY);
            other->SetDueTime(GameTime(TwinDue(i) + 1));
            gam2arena::PostEvent(other);
        }
        QueueTwins();
    }
    ~ContactWorld()
    {
        // Must run while this arena is still installed, as the search names no arena. Each event
        // leaves the queue before it is deleted, so the next search meets no dead pointer.
        while (Event* e = gam2arena::FindEvent(nullptr, EventCode::ANY)) {
            arena.Queue().Remove(e);
            delete e;
        }
        for (Unit* u = units.First(); u != nullptr; u = u->GetNext())
            u->ForgetMemberships();
        entries.DeleteAll();
        units.DeleteAll();
        SideContactsList::SetArenaList(previousEntries_);
        UnitList::SetArenaList(previousUnits_);
        gam2arena::SetArenaState(previousState_);
    }
    ContactWorld(const ContactWorld&) = delete;
    ContactWorld& operator=(const ContactWorld&) = delete;

    void QueueTwins()
    {
        for (int i = 0; i < TWINS; ++i) {
            auto* twin = new ContactAreaEvent(ENTRY);
            twin->SetDueTime(GameTime(TwinDue(i)));
            gam2arena::PostEvent(twin);
        }
    }

    ArenaState arena;
    UnitList units;
    SideContactsList entries;

private:
    ArenaState* previousState_;
    UnitList* previousUnits_;
    SideContactsList* previousEntries_;
};

void BM_ContactAreaWithTwins(benchmark::State& state)
{
    ContactWorld world;
    for (auto _ : state) {
        ContactAreaEvent request(ENTRY);
        benchmark::DoNotOptimize(request.HandleEvent());
        // Queueing 100 events is setup and stays out of the measured time.
        state.PauseTiming();
        world.QueueTwins();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ContactAreaWithTwins)->Unit(benchmark::kMicrosecond);

}  // namespace
