// The weapon allocation window and the ARM target window drawn by the
// program's own display into a 640 by 480 memory page, each compared pixel
// by pixel with its checked-in reference picture (tests/windows/reference/
// allocation-window.pcx, arm-target-window.pcx; support/ReferencePicture.h
// says how a mismatch is kept and a reference renewed); the border that
// marks the current item of each of the allocation window's lists; and the
// allocation window's colour block put over the display's colour map as it
// comes to the front.
#include <gtest/gtest.h>

#include <allegro.h>

#include <memory>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/TimedRecord.h"
#include "annex/WeaponAnnex.h"
#include "core/CommandMessage.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "simulation/AttackEvents.h"
#include "simulation/EmitterSelection.h"
#include "support/MemoryScreen.h"
#include "support/ReferencePicture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"
#include "windows/ARMTargetWindow.h"
#include "windows/GameDisplay.h"
#include "windows/WeaponAllocationWindow.h"

namespace {

// The command's clean-up: the rows and records it carries.
void FreeRowsAndRecords(CommandMessage* command)
{
    command->FirstArgument();
    command->GetNextPointer();
    command->GetNextPointer();
    if (Chain<StringNode>* rows = command->GetNextTextList())
        for (StringNode* n = rows->First(); n != nullptr; n = n->GetNext())
            delete reinterpret_cast<LauncherRow*>(n->GetValue());
    if (Chain<StringNode>* records = command->GetNextTextList())
        for (StringNode* n = records->First(); n != nullptr; n = n->GetNext())
            delete reinterpret_cast<TimedRecord*>(n->GetValue());
}

Chain<StringNode>* Lines(const std::vector<std::pair<const char*, intptr_t>>& lines)
{
    auto* chain = new Chain<StringNode>;
    for (const auto& [text, value] : lines)
        chain->Append(new StringNode(text, value));
    return chain;
}

class AttackDialogPixels : public testing::Test {
protected:
    void SetUp() override
    {
        ResourceWriter texts(0x7B);
        texts.AddText(0x8E, "Attacking Units");
        texts.AddText(0x8F, "Weapons Available");
        texts.AddText(0x90, "Targets");
        texts.AddText(0x91, "Weapons Allocated");
        tree_.Folder("RES");
        ASSERT_TRUE(texts.WriteFile(tree_.root + "/RES/TEXT123.RES"));
        loader_ = InstallResourceLoader(tree_);

        Annex::Tables().Create();
        auto weapon = [](uint16_t id, const char* name) {
            auto* w = new WeaponAnnex(id);
            w->className.Set(name);
            Annex::Tables().Weapons()->Insert(w);
        };
        weapon(50, "Sea Lance");
        weapon(60, "Stinger Dart");

        display_ = std::make_unique<GameDisplay>(0, nullptr);
        ASSERT_EQ(display_->ready, 1);
        manager_ = std::make_unique<UI_INPUT_MANAGER>(display_.get(), 10);
        desktop_ = std::make_unique<UI_DESKTOP>(display_.get(), manager_.get());
    }
    void TearDown() override
    {
        while (desktop_ != nullptr && desktop_->First() != nullptr) {
            UI_WIDGET* window = desktop_->First();
            desktop_->Remove(window);
            delete window;
        }
        desktop_.reset();
        manager_.reset();
        display_.reset();
        Annex::Tables().Delete();
        TheResourceLoader = previousLoader_;
    }

    static BITMAP* Page() { return fg_get_page(FG_PAGE_BACK); }

    // Draws the desktop afresh.
    void Redraw()
    {
        clear_to_color(Page(), 222);
        UI_MESSAGE redraw(UI_CODE_REDISPLAY);
        desktop_->Event(&redraw);
    }
    // Draws the desktop afresh and compares the page with the reference.
    void Compare(const char* name)
    {
        Redraw();
        ASSERT_NE(Page(), nullptr);
        ASSERT_EQ(Page()->w, 640);
        ASSERT_EQ(Page()->h, 480);
        ExpectMatchesReferencePicture(Page(), name);
    }

    // Two attackers and two targets; the first attacker has two launchers
    // for the first target, the first of them with 4 weapons, the second 8.
    static CommandMessage* UsualCommand()
    {
        auto row = [](uint16_t shooter, uint16_t launcher, uint16_t weapon, uint16_t available) {
            auto* r = new LauncherRow;
            r->shooterID = shooter;
            r->launcherID = launcher;
            r->weaponID = weapon;
            r->available = available;
            return reinterpret_cast<intptr_t>(r);
        };
        auto record = [](uint16_t attacker, uint16_t target, uint16_t mount, uint16_t weapon) {
            auto* r = new TimedRecord;
            r->idA = attacker;
            r->idD = target;
            r->mountKey = mount;
            r->weaponID = weapon;
            return reinterpret_cast<intptr_t>(r);
        };
        auto* command = new CommandMessage(0, 0, 0, 0, nullptr, &FreeRowsAndRecords);
        command->AddTextList(Lines({{"Corvette Hale", 101}, {"Frigate Mercer", 102}}));
        command->AddTextList(Lines({{"Patrol boat 3", 201}, {"Oiler 7", 202}}));
        command->AddTextList(Lines({{nullptr, row(101, 1, 50, 4)}, {nullptr, row(101, 2, 60, 8)}}));
        command->AddTextList(Lines({{nullptr, record(101, 201, 1, 50)}, {nullptr, record(101, 201, 2, 60)}}));
        return command;
    }

    TempTree tree_;
    std::unique_ptr<ResourceLoader> loader_;
    ResourceLoader* previousLoader_ = TheResourceLoader;
    MemoryScreen memory_;
    std::unique_ptr<GameDisplay> display_;
    std::unique_ptr<UI_INPUT_MANAGER> manager_;
    std::unique_ptr<UI_DESKTOP> desktop_;
};

// An item's edge, seen on the page: the pixel of its top left corner
// when the item's top row and left column are of that one colour and the
// pixel inside the corner is not, -1 otherwise. A flat item without its
// border is all fill at the corner.
int32_t BorderColour(BITMAP* page, const UI_WIDGET* item)
{
    const UI_RECT& r = item->screenRect;
    const int32_t corner = getpixel(page, r.left, r.top);
    for (int32_t x = r.left; x < r.left + 20; ++x)
        if (getpixel(page, x, r.top) != corner)
            return -1;
    for (int32_t y = r.top; y <= r.bottom; ++y)
        if (getpixel(page, r.left, y) != corner)
            return -1;
    return getpixel(page, r.left + 1, r.top + 1) != corner ? corner : -1;
}

TEST_F(AttackDialogPixels, TheAllocationWindowWithOneWeaponAllocatedMatchesTheReferencePicture)
{
    auto* window = new WeaponAllocationWindow("Attack Dialog", UsualCommand());
    desktop_->Add(window);
    window->AllocateNumber(3);
    Compare("allocation-window");
}

TEST_F(AttackDialogPixels, TheCurrentItemOfEachListIsDrawnWithItsBorderAndOnlyIt)
{
    auto* window = new WeaponAllocationWindow("Attack Dialog", UsualCommand());
    desktop_->Add(window);
    window->AllocateNumber(3);
    auto marked = [](UI_LIST_BOX* list) {
        std::vector<bool> marks;
        for (UI_WIDGET* item = list->First(); item != nullptr; item = AsWidget(item->next))
            marks.push_back(BorderColour(Page(), item) >= 0);
        return marks;
    };
    Redraw();
    // Before the mark was drawn, every item showed its fill at the corner.
    EXPECT_EQ(marked(window->AttackerList()), (std::vector<bool>{true, false}));
    EXPECT_EQ(marked(window->TargetList()), (std::vector<bool>{true, false}));
    EXPECT_EQ(marked(window->AvailableList()), (std::vector<bool>{true, false}));
    EXPECT_EQ(marked(window->AllocatedList()), (std::vector<bool>{true}));

    // Choosing another item moves the mark at once, on the page as the
    // choice leaves it; and the mark stays over a redraw of the window.
    UI_MESSAGE select(UI_KEY_EVENT);
    EXPECT_EQ(WeaponAllocationChoice(window->AvailableList()->Last(), &select, UI_CODE_SELECT), UI_CODE_SELECT);
    EXPECT_EQ(marked(window->AvailableList()), (std::vector<bool>{false, true}));
    EXPECT_EQ(WeaponAllocationChoice(window->AttackerList()->Last(), &select, UI_CODE_SELECT), UI_CODE_SELECT);
    EXPECT_EQ(marked(window->AttackerList()), (std::vector<bool>{false, true}));
    Redraw();
    EXPECT_EQ(marked(window->AttackerList()), (std::vector<bool>{false, true}));
}

TEST_F(AttackDialogPixels, ComingToTheFrontPutsTheAllocationColourBlockOverTheColourMap)
{
    // Two colour records of ten little-endian 32-bit values: entry 0 draws
    // 77 on 78, entry 1 draws 79 on 80.
    std::string block;
    for (int32_t e = 0; e < 2; ++e)
        for (int32_t v : {0, 0, 0, 1, 77 + 2 * e, 78 + 2 * e, 1, 0, 15, 0})
            for (int32_t b = 0; b < 4; ++b)
                block.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xFF));
    ResourceWriter colours(0x04);
    ASSERT_TRUE(colours.AddBlock(0x0002, block));
    ASSERT_TRUE(colours.WriteFile(tree_.root + "/RES/TOPICS.RES"));
    ConfigurationFileIO ini((tree_.root + "/tessarn3.ini").c_str());
    loader_ = std::make_unique<ResourceLoader>(ini);
    TheResourceLoader = loader_.get();

    auto* window = new WeaponAllocationWindow("Attack Dialog", nullptr);
    EXPECT_NE(display_->defaultColourMap[0].foreground256, 77);
    desktop_->Add(window);   // it comes to the front
    EXPECT_EQ(display_->defaultColourMap[0].foreground256, 77);
    EXPECT_EQ(display_->defaultColourMap[0].background256, 78);
    EXPECT_EQ(display_->defaultColourMap[1].foreground256, 79);
    EXPECT_EQ(display_->defaultColourMap[1].background256, 80);
}

TEST_F(AttackDialogPixels, TheARMTargetWindowMatchesTheReferencePicture)
{
    auto* lines = new Chain<StringNode>;
    auto weapon = [lines](const char* caption, uint16_t chosen,
                          const std::vector<std::pair<const char*, uint16_t>>& sensors) {
        auto* line = new ArmWeaponLine;
        line->record = new TimedRecord;
        line->record->idC = chosen;
        for (const auto& [text, key] : sensors)
            line->sensorLines.Append(new StringNode(text, key));
        lines->Append(new StringNode(caption, reinterpret_cast<intptr_t>(line)));
    };
    weapon("Sea Lance", 12, {{"Surf-Scan  -- search", 11}, {"Wave-Lock  -- track", 12}});
    weapon("Stinger Dart", 0, {{"Sky-Sweep  -- search", 21}});
    auto* command = new CommandMessage(0, 0, 0, 0, nullptr, &ArmSelectionCancelled);
    command->AddTextList(lines);
    ARMTargetWindow::Open(command);
    ASSERT_NE(desktop_->First(), nullptr);
    Compare("arm-target-window");
}

}  // namespace
