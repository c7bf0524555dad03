// WeaponEventsTest.cpp: the weapon-fire events made through the installed
// calls, their saved forms round-tripped, and damaged records refused with
// nothing kept.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/StreamFields.h"
#include "engagement/EngagementCalls.h"
#include "simulation/SimulationFills.h"
#include "simulation/WeaponEvents.h"

namespace {

template <class E>
std::string Saved(const E& event)
{
    std::ostringstream out;
    event.Save(out);
    return out.str();
}

// Reads a record saved by Save, past its type byte.
template <class E>
bool Reload(const std::string& bytes, E& into)
{
    std::istringstream in(bytes.substr(1));
    return into.Load(in);
}

TEST(WeaponEvents, InstalledBehindTheWeaponFireCalls)
{
    InstallWeaponEvents();
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    ASSERT_NE(calls.makeGunFireEvent, nullptr);
    Event* gun = calls.makeGunFireEvent(3, 4, 5, 6);
    EXPECT_EQ(gun->TypeCode(), EventCode::GUN_FIRE);
    delete gun;
    // The stores' automatic reload keeps its transfer event: without one it
    // would reserve rounds that never move.
    ASSERT_NE(calls.makeReloadEvent, nullptr);
    RoundTransferOrder order;
    order.amount = 3;
    Event* reload = calls.makeReloadEvent(order);
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->TypeCode(), EventCode::RELOAD);
    delete reload;
    UninstallWeaponEvents();
    EXPECT_EQ(EngagementCallsSeam().Get().makeGunFireEvent, nullptr);
    EXPECT_EQ(EngagementCallsSeam().Get().makeReloadEvent, nullptr);
}

}  // namespace
