// FormLayoutTest.cpp: the formation window's record of the window layout:
// its length, the positions kept on a 640-pixel frame, the round trip of a
// plain and a minimized window with its rings, show flags and current axis,
// the unit-drawing option a rebuilt window starts with, the types dealt on a
// load, long titles, the records refused whole (every cut, a ring count
// other than 4, a negative ring, empty areas), and a load without a desktop
// or a map that still reads the record through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Scen2ui.h"
#include "core/StreamFields.h"
#include "mapwin/Form_Window.h"
#include "mapwin/FormationLayout.h"
#include "mapwin/MapwinFills.h"
#include "support/MapLayoutRecords.h"
#include "support/WindowsCallsGroups.h"
#include "support/ZoomWorld.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/WindowLayout.h"
#include "windows/WindowsCalls.h"
#include "world/ui2map.h"

namespace {

// Where the title length stands in a record after its type word; the ring
// count follows the title.
constexpr size_t TITLE_LENGTH_AT = 56;

// A record of a window on a 640-pixel screen.
FormationRecord FormationRecordOf(const XYRect& shown, const std::string& title = "Formation Window 4")
{
    FormationRecord r;
    FillRecordHead(r, shown, title);
    r.formation = 12;
    r.rings[0] = 4000;
    r.rings[1] = 8000;
    r.rings[3] = 16000;
    r.showFlags = 0xC03F;
    r.currentAxis = 2;
    return r;
}

// The window's title bar, made when the window has none yet.
UI_TITLE_BAR* TitleBarOf(Form_Window& window)
{
    if (window.titleBar == nullptr) {
        window.titleBar = new UI_TITLE_BAR("");
        window.Add(window.titleBar);
    }
    return static_cast<UI_TITLE_BAR*>(window.titleBar);
}

bool SameRect(const UI_RECT& a, const UI_RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class FormationLayout : public MapLayoutTest {
protected:
    FormationLayout() { InstallFormationLayoutCalls(); }

    // The formation layout calls start null; all calls are put back at the
    // end.
    Seam<WindowsCalls>::Override previousCalls{WindowsCallsSeam(), WithoutFormationLayout(WindowsCallsSeam().Get())};
};

TEST_F(FormationLayout, TheRecordIs82BytesAndTheTitle)
{
    for (const std::string title : {"", "Formation Window 1"}) {
        SCOPED_TRACE(title);
        Form_Window window(0, 22, 400, 300, 7, 0, 0, 0);
        window.shownArea = shown;
        TitleBarOf(window)->SetText(title.c_str());
        std::ostringstream out(std::ios::binary);
        ASSERT_TRUE(window.Save(out));
        const std::string bytes = out.str();
        ASSERT_EQ(bytes.size(), 82 + title.size());
        EXPECT_EQ(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8, window.windowType);
        EXPECT_EQ(bytes.substr(60, title.size()), title);
    }
    // A failed stream takes nothing.
    Form_Window window(0, 22, 400, 300, 7, 0, 0, 0);
    std::ostringstream failed(std::ios::binary);
    failed.setstate(std::ios::failbit);
    EXPECT_FALSE(window.Save(failed));
    EXPECT_TRUE(failed.str().empty());
}

TEST_F(FormationLayout, ALeftOf100At800PixelsReopensAt80On640)
{
    Form_Window saved(0, 22, 400, 300, 7, 0, 0x3F, 0);
    saved.givenRect = UI_RECT{100, 100, 501, 400};
    saved.shownArea = shown;
    saved.drawingArea = XYRect(100, 130, 500, 400);
    SetLayoutScaleForWidth(800);
    const FormationRecord stored = RecordOfFormationWindow(saved);
    EXPECT_EQ(stored.left, 80);
    EXPECT_EQ(stored.width, 321);   // 401 x 80 / 100 away from zero (was 400 - 80)
    EXPECT_EQ(stored.drawingArea, XYRect(80, 104, 400, 320));
    EXPECT_EQ(stored.shownArea, shown);   // map units as they are

    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(saved.Save(out));
    SetLayoutScaleForWidth(640);
    std::istringstream in(out.str().substr(2), std::ios::binary);
    Form_Window loaded(0, 22, 640, 458, 0, 0, 0, 0);
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.givenRect.left, 80);
    EXPECT_EQ(loaded.givenRect.right, 401);   // 400.8 (came back at 400)
    EXPECT_EQ(loaded.drawingArea, XYRect(80, 104, 400, 320));
}

TEST_F(FormationLayout, TheFieldsStandInTheirPlaces)
{
    FormationRecord record = FormationRecordOf(shown, "Ab");
    record.minimized = 1;
    const std::string bytes = RecordBytes(record, 30002);
    ASSERT_EQ(bytes.size(), 82u + 2);
    const auto u8 = [&bytes](size_t at) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(at))); };
    const auto u16 = [&u8](size_t at) { return u8(at) | u8(at + 1) << 8; };
    const auto u32 = [&u16](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(u16(0), 30002u);
    EXPECT_EQ(u16(2), 20u);     // left
    EXPECT_EQ(u16(4), 30u);     // top
    EXPECT_EQ(u16(6), 300u);    // width
    EXPECT_EQ(u16(8), 200u);    // height
    EXPECT_EQ(u8(10), 1u);      // minimized
    EXPECT_EQ(u16(11), 10u);    // icon left
    EXPECT_EQ(u16(13), 40u);    // icon top
    EXPECT_EQ(u16(15), 40u);    // icon width
    EXPECT_EQ(u16(17), 40u);    // icon height
    EXPECT_EQ(u32(19), static_cast<uint32_t>(shown.left));
    EXPECT_EQ(u32(23), static_cast<uint32_t>(shown.top));
    EXPECT_EQ(u32(27), static_cast<uint32_t>(shown.right));
    EXPECT_EQ(u32(31), static_cast<uint32_t>(shown.bottom));
    EXPECT_EQ(u32(35), 22u);    // drawing area left, top, right, bottom
    EXPECT_EQ(u32(39), 70u);
    EXPECT_EQ(u32(43), 318u);
    EXPECT_EQ(u32(47), 228u);
    EXPECT_EQ(u16(51), 12u);    // formation
    EXPECT_EQ(u8(53), 5u);      // grid increment
    EXPECT_EQ(u32(54), 0x1234u);   // display options
    EXPECT_EQ(u16(58), 2u);     // title length, then the title
    EXPECT_EQ(bytes.substr(60, 2), "Ab");
    EXPECT_EQ(u16(62), 4u);     // ring count, then the rings
    EXPECT_EQ(u32(64), 4000u);
    EXPECT_EQ(u32(68), 8000u);
    EXPECT_EQ(u32(72), 0u);
    EXPECT_EQ(u32(76), 16000u);
    EXPECT_EQ(u16(80), 0xC03Fu);   // show flags
    EXPECT_EQ(u16(82), 2u);        // current axis
}

TEST_F(FormationLayout, OnA800PixelScreenTheIconKeepsItsSize)
{
    // Stored on the 640-pixel frame, loaded where N is 80: positions and the
    // window's size grow by 100/80, the icon's size does not.
    FormationRecord record = FormationRecordOf(shown);
    record.minimized = 1;
    std::istringstream in(RecordBytes(record, 30000).substr(2), std::ios::binary);
    SetLayoutScaleForWidth(800);
    Form_Window window(0, 22, 800, 578, 0, 0, 0, 0);
    ASSERT_TRUE(window.Load(in));
    EXPECT_TRUE(SameRect(window.restoreRegion, {25, 37, 400, 287}));
    EXPECT_TRUE(SameRect(window.givenRect, {12, 50, 52, 90}));
}

TEST_F(FormationLayout, PlainAndMinimizedWindowsComeBackAsSaved)
{
    for (const uint8_t minimized : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(minimized);
        FormationRecord record = FormationRecordOf(shown);
        record.minimized = minimized;
        std::istringstream in(RecordBytes(record, 30002).substr(2), std::ios::binary);
        Form_Window window(0, 22, 640, 458, 0, 0, 0x3F, 0);
        TitleBarOf(window)->SetText("Formation Window 1");
        ASSERT_TRUE(window.Load(in));
        EXPECT_EQ(in.peek(), EOF);
        EXPECT_TRUE(SameRect(window.restoreRegion, {20, 30, 320, 230}));
        if (minimized != 0) {
            // The icon's place, unscaled size; the placement waits.
            EXPECT_NE(window.status & UI_STATUS_MINIMIZED, 0);
            EXPECT_TRUE(SameRect(window.givenRect, {10, 40, 50, 80}));
        } else {
            EXPECT_EQ(window.status & UI_STATUS_MINIMIZED, 0);
            EXPECT_TRUE(SameRect(window.givenRect, {20, 30, 320, 230}));
        }
        EXPECT_EQ(window.shownArea, shown);
        EXPECT_EQ(window.drawingArea, XYRect(22, 70, 318, 228));
        EXPECT_EQ(window.unitID, 12);
        EXPECT_EQ(window.GetGridIncrement(), 5);
        EXPECT_EQ(window.GetDisplayOptions(), 0x1234u);
        EXPECT_EQ(std::vector<int32_t>(std::begin(window.mRingRange), std::end(window.mRingRange)),
                  (std::vector<int32_t>{4000, 8000, 0, 16000}));
        EXPECT_EQ(window.mShowFlags, 0xC03F);
        EXPECT_EQ(window.mCurrentAxis, 2);
        EXPECT_STREQ(window.titleBar->GetText(), "Formation Window 4");
        // The record keeps no unit-drawing option: the window's own stays.
        EXPECT_EQ(window.GetUnitDrawingOption(), 0x3Fu);

        // Saved again, the same bytes but for the type word (and the icon's,
        // which a window without an icon places at its own corner).
        std::ostringstream again(std::ios::binary);
        TitleBarOf(window)->SetText(record.title.c_str());
        ASSERT_TRUE(window.Save(again));
        const std::string first = RecordBytes(record, 30002);
        const size_t iconAt = 2 + 9, iconEnd = 2 + 17;
        EXPECT_EQ(again.str().substr(2, iconAt - 2), first.substr(2, iconAt - 2));
        EXPECT_EQ(again.str().substr(iconEnd), first.substr(iconEnd));
        if (window.icon != nullptr || minimized != 0) {
            EXPECT_EQ(again.str().substr(iconAt, iconEnd - iconAt), first.substr(iconAt, iconEnd - iconAt));
        }
    }
}

TEST_F(FormationLayout, ALoadDealsTypesFromTheCounterAndDrawsNoRanges)
{
    // Records stored as 30003 and 30007 reopen as 30000 and 30004 with their
    // stored titles, drawing no weapon or sensor ranges; the next is 30008.
    const UI_WINDOW* const main = world.AddMainWindow();
    const std::string section = LayoutSection({RecordBytes(FormationRecordOf(shown, "Third"), 30003),
                                               RecordBytes(FormationRecordOf(shown, "Seventh"), 30007)});
    std::istringstream in(section, std::ios::binary);
    Interface::SetLoading(true);
    ASSERT_TRUE(Interface::Load(in));
    Interface::SetLoading(false);
    const std::vector<Form_Window*> windows = WindowsOn<Form_Window>(world.session.desktop);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->windowType, 30000);
    EXPECT_EQ(windows[1]->windowType, 30004);
    for (Form_Window* w : windows) {
        EXPECT_EQ(w->GetUnitDrawingOption(), 0u);
        EXPECT_EQ(w->mRingRange[1], 8000);
        EXPECT_GT(w->scale.x, 0);
    }
    if (windows[0]->titleBar != nullptr) {
        EXPECT_STREQ(windows[0]->titleBar->GetText(), "Third");
    }
    // The window-menu entries follow the windows' types and titles.
    EXPECT_EQ(MapWindowDesk::WindowMenu(main), (std::vector<std::string>{"30000 Third", "30004 Seventh"}));
    EXPECT_EQ(NextFormationWindowType(), 30008);
}

TEST_F(FormationLayout, ATitleKeepsAtMost254Characters)
{
    const std::string written = RecordBytes(FormationRecordOf(shown, std::string(300, 'w')), 30000);
    EXPECT_EQ(written.size(), 82u + 254);

    // A longer title in a file is read whole and cut; the rings behind it
    // are read in their place.
    const std::string plain = RecordBytes(FormationRecordOf(shown, ""), 30000).substr(2);
    std::string bytes = plain.substr(0, TITLE_LENGTH_AT);
    const int16_t length = 300;
    bytes.push_back(static_cast<char>(length & 0xFF));
    bytes.push_back(static_cast<char>(length >> 8));
    bytes += std::string(300, 't') + plain.substr(TITLE_LENGTH_AT + 2) + "after";
    std::istringstream in(bytes, std::ios::binary);
    FormationRecord read;
    ASSERT_TRUE(read.Read(in));
    EXPECT_EQ(read.title, std::string(254, 't'));
    EXPECT_EQ(read.rings[3], 16000);
    EXPECT_EQ(read.currentAxis, 2);
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "after");
}

TEST_F(FormationLayout, EveryCutAndEveryDamagedRecordIsRefusedWithTheWindowUnchanged)
{
    const std::string whole = RecordBytes(FormationRecordOf(shown, "Title"), 30000).substr(2);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::istringstream in(whole.substr(0, cut), std::ios::binary);
        FormationRecord read;
        EXPECT_FALSE(read.Read(in));
        EXPECT_TRUE(in.fail());
    }

    struct Row {
        const char* what;
        void (*damage)(FormationRecord&);
        int16_t titleLength;   // written in place of the real one when not 0
        int16_t ringCount;     // written in place of 4 when not 0
    };
    const Row rows[] = {
        {"negative title length", [](FormationRecord&) {}, -1, 0},
        {"three rings", [](FormationRecord&) {}, 0, 3},
        {"five rings", [](FormationRecord&) {}, 0, 5},
        {"negative ring count", [](FormationRecord&) {}, 0, -4},
        {"negative ring", [](FormationRecord& r) { r.rings[2] = -1; }, 0, 0},
        {"window without width", [](FormationRecord& r) { r.width = 0; }, 0, 0},
        {"window without height", [](FormationRecord& r) { r.height = -5; }, 0, 0},
        {"empty shown area", [](FormationRecord& r) { r.shownArea.right = r.shownArea.left; }, 0, 0},
        {"inverted shown area", [](FormationRecord& r) { r.shownArea.top = r.shownArea.bottom - 10; }, 0, 0},
        {"empty drawing area", [](FormationRecord& r) { r.drawingArea.right = r.drawingArea.left; }, 0, 0},
        {"drawing area without height", [](FormationRecord& r) { r.drawingArea.bottom = r.drawingArea.top; }, 0, 0},
    };
    Form_Window window(0, 22, 640, 458, 0, 0, 0, 0);
    window.shownArea = shown;
    window.mRingRange[0] = 99;
    window.mShowFlags = 0x3F;
    const XYRect drawing = window.drawingArea;
    const UI_RECT placed = window.givenRect;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        FormationRecord record = FormationRecordOf(shown, "");
        r.damage(record);
        std::string bytes = RecordBytes(record, 30000).substr(2);
        const auto put = [&bytes](size_t at, int16_t value) {
            bytes[at] = static_cast<char>(value & 0xFF);
            bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
        };
        if (r.titleLength != 0)
            put(TITLE_LENGTH_AT, r.titleLength);
        if (r.ringCount != 0)
            put(TITLE_LENGTH_AT + 2, r.ringCount);
        std::istringstream in(bytes, std::ios::binary);
        EXPECT_FALSE(window.Load(in));
        EXPECT_EQ(window.shownArea, shown);
        EXPECT_EQ(window.drawingArea, drawing);
        EXPECT_TRUE(SameRect(window.givenRect, placed));
        EXPECT_EQ(window.mRingRange[0], 99);
        EXPECT_EQ(window.mShowFlags, 0x3F);
    }

    // Through the layout reader: the file is refused and no window is made.
    FormationRecord threeRings = FormationRecordOf(shown);
    std::string damaged = RecordBytes(threeRings, 30001);
    damaged[2 + TITLE_LENGTH_AT + 2 + threeRings.title.size()] = 3;
    std::istringstream in(LayoutSection({RecordBytes(FormationRecordOf(shown), 30000), damaged}),
                          std::ios::binary);
    EXPECT_FALSE(Interface::Load(in));
    EXPECT_TRUE(WindowsOn<Form_Window>(world.session.desktop).empty());
}

TEST_F(FormationLayout, WithoutAMapTheRecordIsReadThroughAndNoWindowMade)
{
    const std::string section = LayoutSection({RecordBytes(FormationRecordOf(shown), 30003)});
    Map* const loaded = gMap;
    gMap = nullptr;
    std::istringstream in(section, std::ios::binary);
    EXPECT_TRUE(Interface::Load(in));
    EXPECT_EQ(in.peek(), EOF);
    EXPECT_TRUE(WindowsOn<Form_Window>(world.session.desktop).empty());
    gMap = loaded;
}

// A window of a damaged record (DAMAGED_PLACEMENTS) lays out with its shown
// area the right way round, and saves what loads back.
TEST_F(FormationLayout, AWindowOfADamagedRecordSavesWhatLoadsBack)
{
    for (const DamagedPlacement& damage : DAMAGED_PLACEMENTS) {
        SCOPED_TRACE(damage.what);
        FormationRecord record = FormationRecordOf(shown);
        damage.Apply(record, bounds);
        ExpectLaidOutLayoutLoadsBack<Form_Window>(world.session.desktop, LayoutSection({RecordBytes(record, 30000)}));
    }
}

}  // namespace

// Without a desktop (the headless run) the record is read through, so that
// the section goes on behind it, and no window is made.
TEST(FormationLayoutHeadless, TheRecordIsConsumedAndNoWindowMade)
{
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    const Seam<WindowsCalls>::Override previous(WindowsCallsSeam(), WithoutFormationLayout(WindowsCallsSeam().Get()));
    InstallFormationLayoutCalls();
    XYRect shown(0, 1000, 1000, 0);
    const std::string record = RecordBytes(FormationRecordOf(shown, "Headless"), 30000);
    std::istringstream in(record.substr(2) + "next", std::ios::binary);
    std::unique_ptr<MapWindowLayoutValues> values = ReadFormationLayout(in, 30000);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(record.size() - 2));
    EXPECT_EQ(BuildFormationFromLayout(*values, 30000), nullptr);

    std::istringstream section(LayoutSection({record, record}), std::ios::binary);
    EXPECT_TRUE(Interface::Load(section));
    EXPECT_EQ(section.peek(), EOF);
}
