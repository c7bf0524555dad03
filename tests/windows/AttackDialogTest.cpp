// The weapon allocation window over the command of the attack order itself:
// the order opens the window, the player allocates and confirms or cancels
// in its loop, and the command's own routines then take or free the rows
// and records (the sanitizer build sees one freed twice or left behind).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/WarheadAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "simulation/AttackEvents.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
#include "support/SimulationCallsGroups.h"
#include "support/WindowSession.h"
#include "units/Mount.h"
#include "units/UnitList.h"
#include "widgets/KeyTranslation.h"
#include "widgets/WindowMessages.h"
#include "windows/WeaponAllocationWindow.h"

namespace {

// Runs a whole attack order from selection to queued executions, with the window's modal loop
// driven from inside. The fixture puts its own arena, unit list and side list in place of the
// global ones and points the simulation's weapon allocation call at the window. Order() fills the
// player's selections and handles an AttackEvent, which does not return until the window's loop
// ends. Meanwhile each poll of the mouse runs one scripted step against the open window. The tests
// then look at what is left: no window, and the attack executions in the arena's queue.
constexpr uint16_t ENTRY = 7;
// The one key serves both the weapon and its warhead, so the weapon's warhead list below names
// this same number.
constexpr uint16_t WEAPON = 201;
constexpr uint16_t SHOOTER = 10;
constexpr uint16_t TARGET = 52;

// A unit whose planning offers three weapons of one launcher at a target.
class Shooter : public Unit {
public:
    explicit Shooter(uint16_t id)
    {
        SetKey(id);
        SetSideID(1);
        sideEntryID = ENTRY;
        mounts.Insert(new Mount(1));
    }
    char GetTypeLetter() const override { return 'S'; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
    // Answers with one record whatever the range or position asked about. Its mountKey 1 is the
    // mount inserted by the constructor, and its quantity of 3 is the available count the OK test
    // expects. The record passes to the caller's chain.
    void BuildEngagementList(uint32_t, uint16_t targetID, const NavVector&, Chain<TimedRecord>& out,
                             uint32_t) override
    {
        auto* r = new TimedRecord;
        r->idA = GetID();
        r->idD = targetID;
        r->mountKey = 1;
        r->weaponID = WEAPON;
        r->quantity = 3;
        out.Append(r);
    }
};

class AttackDialog : public testing::Test {
protected:
    AttackDialog()
    {
        previousState = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        previousSides = SideContactsList::SetArenaList(&sides);
        // Starts from the calls in force with the attack ones taken out, then puts back only the
        // one that opens the window.
        SimulationCalls calls = simulationcalls::WithoutAttackCalls(SimulationCallsSeam().Get());
        calls.allocateWeapons = &OpenWeaponAllocationWindow;
        attack.emplace(SimulationCallsSeam(), calls);
        previousOptions = gIniSettings.executiveOfficerAssistance;
        gIniSettings.executiveOfficerAssistance = 0;

        Annex::Tables().Create();
        auto* warhead = new WarheadAnnex(WEAPON);
        warhead->warheadType = 4;
        warhead->damage = 50;
        Annex::Tables().Warheads()->Insert(warhead);
        auto* weapon = new WeaponAnnex(WEAPON);
        // The same mask bit as the contact's targetMask below, so the weapon fits the target.
        weapon->targetMask = 1;
        weapon->warheadIDs.Insert(new IDNode(WEAPON));
        Annex::Tables().Weapons()->Insert(weapon);

        player = new SideContacts(ENTRY);
        sides.Insert(player);
        sides.SetCurrent(player);
        auto* contact = new Contact();
        contact->SetKey(TARGET);
        contact->sideId = 2;
        contact->targetMask = 1;
        player->contacts.Insert(contact);
        units.Insert(new Shooter(SHOOTER));
        arena.SetGameTime(GameTime(1000));
    }
    ~AttackDialog() override
    {
        // The session is a member and outlives this body, so windows left by a failed test are
        // taken off its desktop and deleted here, while the arena and the annex tables still
        // stand.
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        Annex::Tables().Delete();
        gIniSettings.executiveOfficerAssistance = previousOptions;
        attack.reset();
        units.DeleteAll();
        sides.DeleteAll();
        SideContactsList::SetArenaList(previousSides);
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
        // A global list outside the fixture's arena, emptied so that one test's attackers do not
        // reach the next.
        gLastAttackers.DeleteAll();
    }

    // The player's order, with the window's loop running the steps, one
    // per poll of the mouse (past their end: the end of every loop).
    void Order(std::vector<std::function<void()>> steps)
    {
        size_t next = 0;
        session.mouse->onPoll = [&](ScriptedDevice&) {
            // The index moves on before the step runs, so a poll made from within a step gets the
            // following step, not the same one again.
            if (next < steps.size()) {
                steps[next++]();
                return;
            }
            // Put again at every later poll, so a window that a step failed to close cannot hang
            // the test.
            UI_MESSAGE quit(UI_CODE_QUIT);
            session.manager.Put(&quit, UI_PUT_AT_TAIL);
        };
        player->selectedUnits.Insert(new IDNode(SHOOTER));
        player->selectedContacts.Insert(new IDNode(TARGET));
        AttackEvent event(ENTRY);
        EXPECT_FALSE(event.HandleEvent());
        // The callback holds references to this call's locals and must not outlive them.
        session.mouse->onPoll = nullptr;
        // A loop that ended early would leave steps unrun, and the index short of their number.
        EXPECT_EQ(next, steps.size());
    }

    // Presses the window's button of that value by calling its choice routine directly, with no
    // mouse position involved. Gives 0 when there is no window or no such button.
    static int32_t Choose(int32_t value)
    {
        WeaponAllocationWindow* const window = FindWeaponAllocationWindow();
        if (window == nullptr)
            return 0;
        for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next))
            if (auto* button = dynamic_cast<UI_BUTTON*>(child); button != nullptr && button->value == value) {
                UI_MESSAGE select(UI_KEY_EVENT);
                // Returns at once, as the choice may close the window and the walk must not go on
                // from its child.
                return WeaponAllocationChoice(button, &select, UI_CODE_SELECT);
            }
        return 0;
    }

    // The records of the queued executions.
    std::vector<int> Executions()
    {
        // One count per record, in queue order, across all queued execution events: a single event
        // with one record of 2 gives {2}.
        std::vector<int> counts;
        for (Event* e = gam2arena::FindEvent(nullptr, EventCode::ATTACK_EXECUTION); e != nullptr;
             e = gam2arena::FindEvent(e, EventCode::ATTACK_EXECUTION))
            for (const TimedRecord* r = static_cast<AttackExecutionEvent*>(e)->GetRecords().First(); r != nullptr;
                 r = r->GetNext())
                counts.push_back(r->quantity);
        return counts;
    }

    ArenaState arena;
    UnitList units;
    SideContactsList sides;
    // Owned by the sides list; kept here for filling the selections.
    SideContacts* player = nullptr;
    WindowSession session;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousSides = nullptr;
    std::optional<Seam<SimulationCalls>::Override> attack;
    uint16_t previousOptions = 0;
};

TEST_F(AttackDialog, OkIssuesTheAllocatedWeapons)
{
    Order({[] {
               WeaponAllocationWindow* const window = FindWeaponAllocationWindow();
               ASSERT_NE(window, nullptr);
               EXPECT_EQ(window->AvailableCount(), 3);
               // Takes 2 of the 3 on offer, so the execution must carry the allocated number, not
               // the available one.
               window->AllocateNumber(2);
           },
           [] { Choose(ALLOCATION_VALUE_OK); }});
    EXPECT_EQ(FindWeaponAllocationWindow(), nullptr);
    EXPECT_EQ(Executions(), (std::vector<int>{2}));
}

TEST_F(AttackDialog, CancelOrEscIssuesNothingAndFreesEverything)
{
    Order({[] { Choose(ALLOCATION_VALUE_ALLOCATE_ALL); }, [] { Choose(ALLOCATION_VALUE_CANCEL); }});
    EXPECT_EQ(FindWeaponAllocationWindow(), nullptr);
    EXPECT_TRUE(Executions().empty());

    Order({[] { Choose(ALLOCATION_VALUE_ALLOCATE_ALL); },
           [this] {
               // Esc goes through the message queue, so it is the window's own loop that has to
               // take it as a cancel.
               UI_MESSAGE esc = WindowSession::Key(ESC_KEY_CODE);
               session.manager.Put(&esc, UI_PUT_AT_TAIL);
           }});
    EXPECT_EQ(FindWeaponAllocationWindow(), nullptr);
    EXPECT_TRUE(Executions().empty());
}

}  // namespace
