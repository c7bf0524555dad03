// events.cpp: fuzz target of a saved event list (LoadEventList) read through
// the program's event factory, so every event class it makes. A list that
// loads is saved again.
#include <cstdint>
#include <sstream>
#include <string>

#include "core/Chain.h"
#include "core/Event.h"
#include "core/EventList.h"
#include "fuzz/FuzzTarget.h"
#include "simulation/EventFactory.h"
#include "simulation/SimulationFills.h"
#include "tests/support/SampleMap.h"
#include "world/NavPath.h"
#include "world/PathReturnEvent.h"
#include "world/WeatherEvent.h"

using samplemap::At;

namespace {

std::string Saved(const Chain<Event>& events)
{
    std::ostringstream out(std::ios::binary);
    SaveEventList(events, out);
    return out.str();
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    Chain<Event> events;
    events.Append(new WeatherEvent(3, 4, -1));
    auto* path = new Nav_Path;
    path->unitID = 7;
    path->numPoints = 3;
    for (const LatLonPoint& p : {At(73, -3), At(74.5, 1), At(76, 5)})
        path->AddPoint(p);
    events.Append(new PathReturnEvent(path, 7));
    events.Append(new WeatherEvent(0, 0, 1));
    seeds.Add("weather-and-path", Saved(events));

    // One event of every class the factory makes, each with a subject and a
    // due time, and a record of code 0 between them.
    Chain<Event> every;
    for (int code = 1; code < EVENT_FACTORY_ROWS; ++code) {
        if (Event* const event = MakeEventOfCode(static_cast<uint8_t>(code))) {
            event->SetSubject(static_cast<uint16_t>(code));
            event->SetDueTime(GameTime(60u * static_cast<uint32_t>(code)));
            every.Append(event);
        }
    }
    std::string list = Saved(every);
    if (list.size() >= 2) {
        list[0] = static_cast<char>(static_cast<uint8_t>(list[0]) + 1);   // one record more
        list.push_back(static_cast<char>(EventCode::NONE));
    }
    seeds.Add("every-class", list);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const EventFactory installed = InstallEventFactory();
    (void)installed;
    std::istringstream in(fuzz::Bytes(data, size), std::ios::binary);
    fuzz::Guarded([&] {
        Chain<Event> events;
        if (LoadEventList(events, in))
            Saved(events);
    });
    return 0;
}
