// OptionsDialogTest.cpp: the game options dialog: the settings shown as they
// stand, an unchanged confirmation (the message mask rebuilt, sound flag 0x02
// dropped), "Contact Change" stored as two bits and shown from one, each
// choice reaching its setting, the weapon state of every mission of the
// player's side, the message-box choices kept for the next runs, sound turned
// on installing the sound manager, and Cancel or Esc changing nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/BridgeFills.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "bridge/UI2SIDE.h"
#include "bridge/gam2side.h"
#include "bridge/sndlink.h"
#include "core/ResourceWriter.h"
#include "missions/MissionRecord.h"
#include "missions/MissionsFills.h"
#include "simulation/IniFile.h"
#include "simulation/MessageBoxOptOuts.h"
#include "support/ButtonByText.h"
#include "support/ResourceFolder.h"
#include "support/ScriptedSound.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/OptionsDialog.h"
#include "windows/WindowLookup.h"

namespace {

using namespace mapworld;

// The items in table order.
enum Item : size_t {
    NAVIGATIONS, WEAPON_ALLOCATION, THREAT_AXES, FORMATIONS, AIR_PATROLS,
    WEAPONS_TIGHT, WEAPONS_FREE,
    PLATFORM_HIT, NEW_CONTACTS, CONTACT_CHANGE, GENERAL_INFO,
    SHOW_VIDEO, VIDEO_PERSIST, SOUNDS_MUSIC, VOICES,
};

// The dialog in a scratch folder as the working directory (the message-box
// choices are kept in its options folder), over a scripted sound library
// that installs at once.
class OptionsDialog : public MapWorld {
protected:
    OptionsDialog()
        : staff_(gIniSettings.executiveOfficerAssistance), mask_(gMessageMask), persist_(gAnimationPersist),
          sound_(sndlink::TestSoundFlags(0xFF)), workingFolder_(std::filesystem::current_path())
    {
        std::filesystem::current_path(tree.root);
        sound.refusals = 0;
        InstallSideCalls();
        InstallSideMissionCalls();
        ResourceWriter texts(0x7B);
        texts.AddText(0x5E, "Game Options");
        tree.Folder("RES");
        EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        loader = InstallResourceLoader(tree);
    }
    ~OptionsDialog() override
    {
        TheResourceLoader = previousLoader;
        UninstallSideMissionCalls();
        UninstallSideCalls();
        gIniSettings.executiveOfficerAssistance = staff_;
        gMessageMask = mask_;
        gAnimationPersist = persist_;
        sndlink::SetSoundFlags(sound_);
        std::filesystem::current_path(workingFolder_);
    }

    // The opt-out files in the options folder, by name.
    std::vector<std::string> OptOutFiles() const
    {
        std::vector<std::string> names;
        for (int kind = 0; kind < MESSAGE_BOX_KINDS; ++kind)
            if (IsMessageBoxOptedOut(kind))
                names.push_back(gMessageBoxOptOutNames[kind]);
        return names;
    }

    ItemTableWindow* Window()
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, window);
        return dynamic_cast<ItemTableWindow*>(window);
    }
    // The fifteen items as shown: 1 chosen, 0 not.
    std::vector<int> Shown()
    {
        std::vector<int> marks;
        for (const ItemTableWindow::Item& item : Window()->Items())
            marks.push_back((item.object->status & UI_STATUS_SELECTED) != 0 ? 1 : 0);
        return marks;
    }
    void Click(UI_WIDGET* object)
    {
        const UI_RECT r = object->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Pump();
    }
    void ClickItem(size_t item) { Click(Window()->Items().at(item).object); }
    void Press(const char* button)
    {
        UI_BUTTON* pressed = ButtonByText(Window(), button);
        ASSERT_NE(pressed, nullptr);
        Click(pressed);
    }
    void Open()
    {
        ASSERT_NE(OpenOptionsDialog(), nullptr);
        ASSERT_NE(Window(), nullptr);
        ASSERT_EQ(Window()->Items().size(), static_cast<size_t>(GAME_OPTIONS_VALUES));
    }

    std::string Title()
    {
        for (UI_NODE* n = Window()->supportList.head; n != nullptr; n = n->next)
            if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
                return bar->GetText();
        return "";
    }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    ResourceLoader* previousLoader = TheResourceLoader;
    WindowSession session;
    uint16_t staff_;
    uint16_t mask_;
    uint8_t persist_;
    uint8_t sound_;
    std::filesystem::path workingFolder_;
    ScriptedSound sound;
};

TEST_F(OptionsDialog, OpensAtItsPlaceShowingTheSettingsAsTheyStand)
{
    gIniSettings.executiveOfficerAssistance = 0x01 | 0x04 | 0x20;   // 0x04 has no toggle
    UI2SIDE::SetMissionSetting(1, 0);
    gMessageMask = 0x10 | 0x08;
    gAnimationPersist = 1;
    sndlink::SetSoundFlags(0x01);
    Open();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 1, 0, /*weapons*/ 0, 1, /*boxes*/ 1, 0, 1, 0,
                                         /*video*/ 0, 1, /*sound*/ 0, 1}));
    EXPECT_EQ(Title(), "Game Options");
    EXPECT_EQ(Window()->givenRect.left, GAME_OPTIONS_LEFT);
    EXPECT_EQ(Window()->givenRect.top, GAME_OPTIONS_TOP);
    EXPECT_EQ(Window()->windowFlags & UI_WINDOW_LOCK, 0);   // the game goes on meanwhile
    Press("&Cancel");
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(OptionsDialog, AnUnchangedOkRebuildsTheMaskAndDropsSoundFlag2)
{
    gIniSettings.executiveOfficerAssistance = 0x7F;
    gMessageMask = 0xFFFF;
    sndlink::SetSoundFlags(0x07);
    gAnimationPersist = 0;
    UI2SIDE::SetMissionSetting(0, 0);
    Open();
    Press("&Ok");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(gMessageMask, 0xBC);
    EXPECT_EQ(gIniSettings.executiveOfficerAssistance, 0x73);   // 0x04 and 0x08 have no toggle
    EXPECT_EQ(sndlink::TestSoundFlags(0xFF), 0x05);
    EXPECT_EQ(gAnimationPersist, 0);
    EXPECT_EQ(UI2SIDE::GetMissionSetting(STANDING_MISSION_ID), 0);
    EXPECT_EQ(UI2SIDE::GetMissionSetting(STANDING_MISSION2_ID), 0);
}

TEST_F(OptionsDialog, ContactChangeIsStoredAsTwoBitsAndShownFromOne)
{
    struct Case {
        uint16_t mask;
        int shown;
        uint16_t stored;
    };
    const Case cases[] = {
        {0x08, 1, 0x88},
        {0x88, 1, 0x88},
        {0x80, 0, 0x00},   // the other bit alone shows as off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        gMessageMask = c.mask;
        Open();
        EXPECT_EQ(Shown().at(CONTACT_CHANGE), c.shown);
        Press("&Ok");
        EXPECT_EQ(gMessageMask, c.stored);
    }
}

TEST_F(OptionsDialog, EachChoiceReachesItsSetting)
{
    struct Case {
        const char* name;
        size_t item;
        uint16_t staff, mask;
        uint8_t persist, sound, weapons;
    };
    // From: staff 0, mask 0, persist 0, sound 0, weapons tight. Clicking the
    // item gives the row's settings.
    const Case cases[] = {
        {"Navigations", NAVIGATIONS, 0x01, 0, 0, 0, 0},
        {"Weapon Allocation", WEAPON_ALLOCATION, 0x02, 0, 0, 0, 0},
        {"Threat Axes", THREAT_AXES, 0x10, 0, 0, 0, 0},
        {"Formations", FORMATIONS, 0x20, 0, 0, 0, 0},
        {"Formation Air Patrols", AIR_PATROLS, 0x40, 0, 0, 0, 0},
        {"Weapons Free", WEAPONS_FREE, 0, 0, 0, 0, 1},
        {"Platform Hit/Destroyed", PLATFORM_HIT, 0, 0x10, 0, 0, 0},
        {"New Contacts", NEW_CONTACTS, 0, 0x04, 0, 0, 0},
        {"Contact Change", CONTACT_CHANGE, 0, 0x88, 0, 0, 0},
        {"General Info", GENERAL_INFO, 0, 0x20, 0, 0, 0},
        {"Show Video, without an Interface", SHOW_VIDEO, 0, 0, 0, 0, 0},
        {"Video Persist", VIDEO_PERSIST, 0, 0, 1, 0, 0},
        {"Sounds/Music", SOUNDS_MUSIC, 0, 0, 0, 0x04, 0},
        {"Voices", VOICES, 0, 0, 0, 0x01, 0},
    };
    ASSERT_EQ(gInterface, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gIniSettings.executiveOfficerAssistance = 0;
        gMessageMask = 0;
        gAnimationPersist = 0;
        sndlink::SetSoundFlags(0);
        UI2SIDE::SetMissionSetting(0, 0);
        Open();
        EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        ClickItem(c.item);
        Press("&Ok");
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(gIniSettings.executiveOfficerAssistance, c.staff);
        EXPECT_EQ(gMessageMask, c.mask);
        EXPECT_EQ(gAnimationPersist, c.persist);
        EXPECT_EQ(sndlink::TestSoundFlags(0xFF), c.sound);
        // Every mission of the side takes the weapon state.
        EXPECT_EQ(UI2SIDE::GetMissionSetting(STANDING_MISSION_ID), c.weapons);
        EXPECT_EQ(UI2SIDE::GetMissionSetting(STANDING_MISSION2_ID), c.weapons);
    }
}

TEST_F(OptionsDialog, WithoutAPlayerSideTheWeaponsShowFreeAndNothingIsSet)
{
    arena->GetSideManager().SetPlayerSide(nullptr);
    gam2arena::SetCurrentSide(nullptr);
    Open();
    EXPECT_EQ(Shown().at(WEAPONS_TIGHT), 0);
    EXPECT_EQ(Shown().at(WEAPONS_FREE), 1);
    ClickItem(WEAPONS_TIGHT);
    Press("&Ok");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(OptionsDialog, CancelAndEscChangeNothing)
{
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancel");
        gIniSettings.executiveOfficerAssistance = 0x7F;
        gMessageMask = 0xFFFF;
        gAnimationPersist = 1;
        sndlink::SetSoundFlags(0x07);
        UI2SIDE::SetMissionSetting(1, 0);
        Open();
        for (size_t item = NAVIGATIONS; item <= VOICES; ++item)
            ClickItem(item);
        if (esc) {
            session.Dispatch(WindowSession::Key(RAW_ESC));
            session.Pump();
        } else {
            Press("&Cancel");
        }
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(gIniSettings.executiveOfficerAssistance, 0x7F);
        EXPECT_EQ(gMessageMask, 0xFFFF);
        EXPECT_EQ(gAnimationPersist, 1);
        EXPECT_EQ(sndlink::TestSoundFlags(0xFF), 0x07);
        EXPECT_EQ(UI2SIDE::GetMissionSetting(STANDING_MISSION2_ID), 1);
    }
}

// The message-box toggles are kept for the next runs: a toggle confirmed off
// leaves its opt-out file, one confirmed on takes it away, and the next run's
// mask starts without the kinds turned off. They used to last only the run.
TEST_F(OptionsDialog, MessageBoxChoicesAreKeptForTheNextRuns)
{
    gMessageMask = 0xFFFF;
    Open();
    ClickItem(NEW_CONTACTS);
    ClickItem(CONTACT_CHANGE);
    Press("&Ok");
    EXPECT_EQ(gMessageMask, 0x10 | 0x20);
    EXPECT_EQ(OptOutFiles(), (std::vector<std::string>{"NoNewContactsBox", "NoContactChangeBox"}));
    EXPECT_EQ(MessageMaskAtStart(0xFFFF), 0xFFFF & ~0x04 & ~0x88);
    EXPECT_EQ(MessageMaskAtStart(0x0014), 0x0010);

    Open();
    EXPECT_EQ(Shown().at(NEW_CONTACTS), 0);
    ClickItem(NEW_CONTACTS);
    Press("&Ok");
    EXPECT_EQ(OptOutFiles(), std::vector<std::string>{"NoContactChangeBox"});
    EXPECT_EQ(MessageMaskAtStart(0xFFFF), 0xFFFF & ~0x88);
    EXPECT_TRUE(reports.posts.empty());

    // Cancel keeps the files as they are.
    Open();
    ClickItem(PLATFORM_HIT);
    Press("&Cancel");
    EXPECT_EQ(OptOutFiles(), std::vector<std::string>{"NoContactChangeBox"});
}

TEST_F(OptionsDialog, AChoiceThatCannotBeKeptSaysSoInTheMessageLog)
{
    tree.File("options", "a file where the folder belongs");
    gMessageMask = 0xFFFF;
    Open();
    ClickItem(GENERAL_INFO);
    Press("&Ok");
    EXPECT_EQ(gMessageMask, 0x10 | 0x04 | 0x88);   // the run takes the choice all the same
    EXPECT_EQ(reports.posts,
              std::vector<std::string>{"The message box choice could not be kept in .\\options\\NoGeneralInfoBox.opt."});
}

// A run that started with sound off has opened no sound device: turning
// sound on in the dialog installs it, and its sounds play. It used to stay
// silent (or the device was opened at the start whatever the INI said).
TEST_F(OptionsDialog, TurningSoundOnInstallsTheSoundManager)
{
    sndlink::SetSoundFlags(0);
    ASSERT_EQ(sndlink::build_sound_manager(), 0);   // sound off: nothing opened
    EXPECT_TRUE(sound.reserved.empty());
    Open();
    ClickItem(VOICES);
    Press("&Ok");
    EXPECT_EQ(sndlink::TestSoundFlags(0xFF), sndlink::FLAG_MESSAGE_SOUNDS);
    EXPECT_EQ(sound.reserved, std::vector<int32_t>{16});
    EXPECT_EQ(sndlink::build_sound_manager(), 1);   // installed already

    // Confirmed again, nothing more is asked of the library.
    Open();
    Press("&Ok");
    EXPECT_EQ(sound.reserved, std::vector<int32_t>{16});
}

TEST(OptionsDialogWithoutADesktop, OpensNothingAndChangesNothing)
{
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    const uint16_t mask = gMessageMask;
    EXPECT_EQ(OpenOptionsDialog(), nullptr);   // the command is deleted unanswered
    EXPECT_EQ(gMessageMask, mask);
}

}  // namespace
