// StatusReportWindowTest.cpp: the status report window: its place by the
// screen's size, its title, the rows in two columns with the damage report
// after them, the panes that the kind flags and the player's view choose, the
// snapshot it keeps, Esc and the book topic, and its opener.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/MapWorld.h"
#include "core/ResourceWriter.h"
#include "engagement/Contact.h"
#include "engagement/EngagementCalls.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "units/Group.h"
#include "units/Status.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/GameBookTopic.h"
#include "windows/ReportTextField.h"
#include "windows/StatusReportWindow.h"
#include "windows/StatusRowLabels.h"
#include "windows/WindowLookup.h"

namespace {

using namespace mapworld;

constexpr uint16_t OWN_SHIP = 41;
constexpr uint16_t GROUP = 40;
constexpr uint16_t BASE = 60;
constexpr uint16_t DEPOT = 61;
constexpr uint16_t ENEMY_SHIP = 50;
constexpr uint16_t GONE = 99;   // of the player's view, no longer in the unit list

constexpr const char* NO_SENSORS = "No sensor lines";
constexpr const char* UNIT_GONE = "Unit no longer exists";
constexpr const char* NOT_OURS = "Mounts unknown";
constexpr const char* BOOK_TOPIC = "Status Report";
// The contact's one sensor heard, as the contact's sensor list writes it:
// not heard in the latest pass, its name and its role in columns.
constexpr uint16_t HEARD_SENSOR = 300;
constexpr const char* EMISSIONS = " Surface search radar            Search      \n";

constexpr const char* SENSOR_TITLE = " SENSOR NAME                     STATUS";
constexpr const char* EMISSION_TITLE = "  DETECTED EMISSIONS              TYPE";
constexpr const char* MOUNT_TITLE = "     MOUNT NAME                    ROF CAPACITY   STATUS";

// An air base: a group by another letter.
class AirBaseUnit : public Group {
public:
    char GetTypeLetter() const override { return 'B'; }
};

// The name and role of the sensor the contact on the enemy ship heard.
bool NameOfHeard(uint16_t sensorID, char* name)
{
    std::snprintf(name, 32, "%s", sensorID == HEARD_SENSOR ? "Surface search radar" : "");
    return sensorID == HEARD_SENSOR;
}

bool RoleOfHeard(uint16_t sensorID, char* buffer, uint16_t length)
{
    std::snprintf(buffer, length, "%s", sensorID == HEARD_SENSOR ? "Search" : "");
    return sensorID == HEARD_SENSOR;
}

std::string TitleOf(UI_WINDOW* window)
{
    for (UI_NODE* node = window->supportList.head; node != nullptr; node = node->next)
        if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(AsWidget(node)))
            return bar->GetText();
    return "<none>";
}

// Whether object is a client of window now.
bool Holds(UI_WINDOW& window, UI_WIDGET* object)
{
    return object != nullptr && window.PositionOf(object) >= 0;
}

// A record holding the values given by row, and a damage report.
UnitStatus Record(const std::vector<std::pair<int, std::string>>& rows, const std::string& damage = "",
                  uint16_t kind = 0x0F)
{
    UnitStatus status;
    ClearUnitStatus(status);
    for (const auto& [row, text] : rows)
        std::snprintf(status.lines[row], UnitStatus::LINE_SIZE, "%s", text.c_str());
    std::snprintf(status.damageReport, sizeof status.damageReport, "%s", damage.c_str());
    status.lineCount = kind;
    return status;
}

// Blue's ship 41 named "Bravo" in Blue's group 40, Blue's air base 60 with
// the facility 61 "Depot", Red's ship 50 on which Blue's record holds a
// contact, and the unit 99 of Blue's view that is gone; the texts of the panes and the book topic in resource files.
class StatusReport : public MapWorld {
protected:
    StatusReport()
    {
        Group& group = AddUnit(new Group(), GROUP, PLAYER, 0, 0, true);
        AddShip(OWN_SHIP, PLAYER, 0, 0, true).SetName("Bravo");
        group.AddMember(OWN_SHIP, nullptr);
        AirBaseUnit& base = AddUnit(new AirBaseUnit(), BASE, PLAYER, 0, 0, true);
        AddUnit(new KindUnit('F'), DEPOT, PLAYER, 0, 0, true).SetName("Depot");
        base.AddMember(DEPOT, nullptr);
        AddShip(ENEMY_SHIP, ENEMY, 10, 10, false);
        AddContact(ENEMY_SHIP, 10, 10).sensorsEver.Insert(new IDNode(HEARD_SENSOR));
        record->ownUnits.Insert(new IDNode(GONE));
        EngagementCalls names = EngagementCallsSeam().Get();
        names.findRecordName = &NameOfHeard;
        names.getSensorRoleText = &RoleOfHeard;
        previousSensorNames.emplace(EngagementCallsSeam(), names);

        ResourceWriter texts(0x7B);
        texts.AddText(0x226, NO_SENSORS);
        texts.AddText(0x227, UNIT_GONE);
        texts.AddText(0x228, NOT_OURS);
        ResourceWriter topics(4);
        topics.AddText(0xB, BOOK_TOPIC);
        tree.Folder("RES");
        EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        EXPECT_TRUE(topics.WriteFile(tree.root + "/RES/TEXT4.RES"));
        loader = InstallResourceLoader(tree);
        SetGameBookTopic("");
    }
    ~StatusReport() override
    {
        TheResourceLoader = previousLoader;
        previousSensorNames.reset();
    }

    int32_t ReportsOnDesktop()
    {
        int32_t n = 0;
        for (UI_WIDGET* w = session.desktop.First(); w != nullptr; w = AsWidget(w->next))
            n += w->windowType == WINDOW_STATUS_REPORT;
        return n;
    }

    WindowSession session;
    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    ResourceLoader* previousLoader = TheResourceLoader;
    std::optional<Seam<EngagementCalls>::Override> previousSensorNames;
};

// 620 pixels wide in the middle; a sixth of the screen above and below,
// unless that leaves less than 436 pixels: then 22.
TEST_F(StatusReport, PlacedByTheScreensSize)
{
    struct Row { int32_t width, height; UI_RECT rect; };
    const Row rows[] = {
        {640, 480, {10, 22, 630, 458}},
        {800, 600, {90, 22, 710, 578}},
        {1024, 768, {202, 128, 822, 640}},
        {1280, 1024, {330, 170, 950, 854}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.width << "x" << r.height);
        session.display.width = r.width;
        session.display.height = r.height;
        StatusReportWindow window(OWN_SHIP, Record({{0, "Bravo"}}));
        EXPECT_EQ(window.givenRect.left, r.rect.left);
        EXPECT_EQ(window.givenRect.top, r.rect.top);
        EXPECT_EQ(window.givenRect.right, r.rect.right);
        EXPECT_EQ(window.givenRect.bottom, r.rect.bottom);
        EXPECT_EQ(window.windowType, WINDOW_STATUS_REPORT);
    }
}

TEST_F(StatusReport, TitledByTheObjectsName)
{
    struct Row { const char* name; const char* title; };
    const Row rows[] = {
        {"Bravo", "Bravo Status Report"},
        {"", " Status Report"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345 Status Report"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StatusReportWindow window(OWN_SHIP, Record({{0, r.name}, {4, "090"}}));
        EXPECT_STREQ(window.Title(), r.title);
        EXPECT_EQ(TitleOf(&window), r.title);
    }
}

// The rows with a value go two to a line, at column 1 and at half the
// window's width (310 pixels: column 38 of 8 pixels), each value two
// characters after the longest shown label; the damage report takes the
// next free line, after a half-filled one the line below it.
TEST_F(StatusReport, RowsInTwoColumnsAndTheDamageReportOnTheNextFreeLine)
{
    const int32_t cell = 8;
    const int32_t step = session.display.rowHeight - 2;
    const int32_t half = 38;
    struct Row {
        std::vector<int> shown;
        int32_t longest;       // characters of the longest shown label
        int32_t damageLine;    // -1: no damage report
    };
    const Row rows[] = {
        {{}, 0, 0},
        {{0}, 5, 1},                       // "Name:"
        {{0, 2}, 5, 1},                    // even: the very next line
        {{0, 2, 5}, 6, 2},                 // odd: the line after the half-filled one
        {{0, 4, 18, 31}, 12, 2},           // "Detect Time:"
        {{13}, 1, 1},                      // the no-selection row under its blank
        {{0, 2, 5}, 6, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.shown.size() << " rows, damage line " << r.damageLine);
        std::vector<std::pair<int, std::string>> values;
        for (const int row : r.shown)
            values.emplace_back(row, std::string(static_cast<size_t>(row % 5 + 1), 'v'));
        const std::string damage = r.damageLine >= 0 ? "Fire in the engine room" : "";
        StatusReportWindow window(OWN_SHIP, Record(values, damage));

        for (int row = 0; row < UnitStatus::LINE_COUNT; ++row) {
            SCOPED_TRACE(row);
            const auto at = std::find(r.shown.begin(), r.shown.end(), row);
            ASSERT_STREQ(window.Label(row)->GetText(), STATUS_ROW_LABELS[row]);
            if (at == r.shown.end()) {
                EXPECT_FALSE(Holds(window, window.Label(row)));
                EXPECT_FALSE(Holds(window, window.Field(row)));
                continue;
            }
            const auto index = static_cast<int32_t>(at - r.shown.begin());
            const int32_t x = index % 2 == 0 ? 1 : half;
            const int32_t y = index / 2 * step;
            const int32_t n = row % 5 + 1;
            ASSERT_TRUE(Holds(window, window.Label(row)));
            ASSERT_TRUE(Holds(window, window.Field(row)));
            const UI_RECT label = window.Label(row)->givenRect;
            const UI_RECT field = window.Field(row)->givenRect;
            EXPECT_EQ(label.left, x * cell);
            EXPECT_EQ(label.right, (x + 15) * cell);
            EXPECT_EQ(label.top, y);
            EXPECT_EQ(field.left, (x + r.longest + 1) * cell);
            EXPECT_EQ(field.right, (x + r.longest + n + 2) * cell);
            EXPECT_EQ(field.top, y);
            EXPECT_EQ(std::string(window.Field(row)->GetText()), std::string(static_cast<size_t>(n), 'v'));
        }
        EXPECT_STREQ(window.DamageLabel()->GetText(), "Damage Report:");
        if (r.damageLine < 0) {
            EXPECT_FALSE(Holds(window, window.DamageLabel()));
            EXPECT_FALSE(Holds(window, window.DamageField()));
            continue;
        }
        ASSERT_TRUE(Holds(window, window.DamageLabel()));
        ASSERT_TRUE(Holds(window, window.DamageField()));
        EXPECT_EQ(window.DamageLabel()->givenRect.top, r.damageLine * step);
        EXPECT_EQ(window.DamageLabel()->givenRect.left, cell);
        EXPECT_EQ(window.DamageField()->givenRect.top, r.damageLine * step);
        EXPECT_EQ(window.DamageField()->givenRect.left, 17 * cell);
        EXPECT_EQ(window.DamageField()->givenRect.right, (17 + static_cast<int32_t>(damage.size()) + 1) * cell);
        EXPECT_EQ(std::string(window.DamageField()->GetText()), damage);
    }
}

// Every row shows under its own label, the damage report under its.
TEST_F(StatusReport, EachRowUnderItsLabel)
{
    const char* const labels[UnitStatus::LINE_COUNT] = {
        "Name:",     "Type:",    "Side:",        "Class:",     "Course:",    "Speed:",     "Altitude:",
        "Depth:",    "Damage:",  "Ship Cnt:",    "Sub Cnt:",   "Plane Cnt:", "Dmgd Units:", " ",
        "Fuel:",     "Battery:", "Target:",      "ETA:",       "Detect Time:", "EMCON:",   "Inc Msls:",
        "Mission:",  "BDA:",     "Runway:",      "Ready A/C:", "Strength:",  "Loadout:",   "Sea State:",
        "Clouds:",   "Precip:",  "Act. Comm:",   "Pas. Comm:",
    };
    std::vector<std::pair<int, std::string>> values;
    for (int row = 0; row < UnitStatus::LINE_COUNT; ++row)
        values.emplace_back(row, "v" + std::to_string(row));
    StatusReportWindow window(OWN_SHIP, Record(values, "Hull breach"));
    for (int row = 0; row < UnitStatus::LINE_COUNT; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Holds(window, window.Label(row)));
        EXPECT_STREQ(window.Label(row)->GetText(), labels[row]);
        EXPECT_EQ(std::string(window.Field(row)->GetText()), "v" + std::to_string(row));
    }
    EXPECT_TRUE(Holds(window, window.DamageLabel()));
    EXPECT_STREQ(window.DamageLabel()->GetText(), "Damage Report:");
}

// The record's longest damage report, 133 characters, is shown whole, as are
// rows of 32 characters.
TEST_F(StatusReport, LongestTextsShownWhole)
{
    const std::string damage(133, 'd');
    const std::string value(32, 'n');
    StatusReportWindow window(OWN_SHIP, Record({{0, value}}, damage));
    EXPECT_EQ(std::string(window.DamageField()->GetText()), damage);
    EXPECT_EQ(std::string(window.Field(0)->GetText()), value);
}

// The report copies the record: what the caller's record shows later does
// not reach it.
TEST_F(StatusReport, ASnapshotOfTheRecord)
{
    UnitStatus status = Record({{0, "Bravo"}, {5, "12 kts"}}, "Hull breach");
    StatusReportWindow window(OWN_SHIP, status);
    ClearUnitStatus(status);
    std::snprintf(status.lines[0], UnitStatus::LINE_SIZE, "Charlie");
    EXPECT_STREQ(window.Field(0)->GetText(), "Bravo");
    EXPECT_STREQ(window.Field(5)->GetText(), "12 kts");
    EXPECT_STREQ(window.DamageField()->GetText(), "Hull breach");
}

// Neither group (0x20) nor air base (0x80): sensors below and mounts above,
// the sensor pane titled for an own unit or for a contact's emissions; a
// group's roster only with 0x20; otherwise 0x80, the base's facilities.
// The kind flags choose, not the object.
TEST_F(StatusReport, PanesByKindFlagsAndTheObjectsOwner)
{
    char ownSensors[StatusReportWindow::PANE_TEXT_BYTES];
    GetUnitSensorText(OWN_SHIP, ownSensors, sizeof ownSensors);
    char ownMounts[StatusReportWindow::PANE_TEXT_BYTES];
    GetUnitWeaponsText(OWN_SHIP, ownMounts, sizeof ownMounts);
    char groupSensors[StatusReportWindow::PANE_TEXT_BYTES];
    GetUnitSensorText(GROUP, groupSensors, sizeof groupSensors);
    char groupMounts[StatusReportWindow::PANE_TEXT_BYTES];
    GetUnitWeaponsText(GROUP, groupMounts, sizeof groupMounts);

    struct Row {
        const char* name;
        uint16_t id, kind;
        const char* upperTitle;
        std::string upperText;
        const char* lowerTitle;   // null: a single pane
        std::string lowerText;
    };
    const Row rows[] = {
        {"own ship", OWN_SHIP, 0x0F, MOUNT_TITLE, ownMounts, SENSOR_TITLE, ownSensors},
        {"own unit gone", GONE, 0x0F, MOUNT_TITLE, UNIT_GONE, SENSOR_TITLE, NO_SENSORS},
        {"contact", ENEMY_SHIP, 0x4D, MOUNT_TITLE, NOT_OURS, EMISSION_TITLE, EMISSIONS},
        {"group", GROUP, 0x29, "ROSTER", "Bravo\n", nullptr, ""},
        {"group and base flags", GROUP, 0xA9, "ROSTER", "Bravo\n", nullptr, ""},
        {"air base", BASE, 0x8D, "FACILITIES", "Depot\n", nullptr, ""},
        {"a group with a unit's flags", GROUP, 0x0F, MOUNT_TITLE, groupMounts, SENSOR_TITLE, groupSensors},
        {"an air group's flags", GROUP, 9, MOUNT_TITLE, groupMounts, SENSOR_TITLE, groupSensors},
        {"nothing shown", 0, 0, MOUNT_TITLE, "", EMISSION_TITLE, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StatusReportWindow window(r.id, Record({{0, "x"}}, "", r.kind));
        ReportTextField* upper = window.UpperPane();
        ASSERT_NE(upper, nullptr);
        EXPECT_TRUE(Holds(window, upper));
        EXPECT_EQ(TitleOf(upper), r.upperTitle);
        EXPECT_EQ(std::string(upper->GetText()), r.upperText);
        if (r.lowerTitle == nullptr) {
            EXPECT_EQ(window.LowerPane(), nullptr);
            continue;
        }
        ReportTextField* lower = window.LowerPane();
        ASSERT_NE(lower, nullptr);
        EXPECT_TRUE(Holds(window, lower));
        EXPECT_EQ(TitleOf(lower), r.lowerTitle);
        EXPECT_EQ(std::string(lower->GetText()), r.lowerText);
    }
}

// At 640 x 480 (the window 436 pixels high, lines of 14): the rows take the
// top nine lines; the sensor pane runs from (9 x 14 + 414) / 2 to 27 above
// the bottom, the mount pane from 5 below the rows to 5 above it; a single
// pane takes both places.
TEST_F(StatusReport, PanesShareTheRoomBelowTheRows)
{
    StatusReportWindow unit(OWN_SHIP, Record({{0, "Bravo"}}));
    const UI_RECT lower = unit.LowerPane()->givenRect;
    const UI_RECT upper = unit.UpperPane()->givenRect;
    EXPECT_EQ(lower.left, 5);
    EXPECT_EQ(lower.right, 620 - 12);
    EXPECT_EQ(lower.top, 270);
    EXPECT_EQ(lower.bottom, 436 - 27);
    EXPECT_EQ(upper.left, 5);
    EXPECT_EQ(upper.top, 9 * 14 + 5);
    EXPECT_EQ(upper.bottom, 270 - 5);

    StatusReportWindow group(GROUP, Record({{0, "Alpha"}}, "", 0x29));
    EXPECT_EQ(group.UpperPane()->givenRect.top, 9 * 14 + 5);
    EXPECT_EQ(group.UpperPane()->givenRect.bottom, 436 - 27);
}

// Esc asks for this window's close ahead of everything queued; the
// activation makes the report pages the book's topic. Several reports may
// stand on the desktop together.
TEST_F(StatusReport, OpensBesideOthersAndEscClosesIt)
{
    StatusReportWindow* first = OpenStatusReportWindow(OWN_SHIP, Record({{0, "Bravo"}}));
    StatusReportWindow* second = OpenStatusReportWindow(GROUP, Record({{0, "Alpha"}}, "", 0x29));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ReportsOnDesktop(), 2);
    EXPECT_EQ(session.desktop.First(), second);

    UI_MESSAGE activate(UI_CODE_DRAW_CURRENT);
    second->Event(&activate);
    EXPECT_STREQ(GameBookTopic(), BOOK_TOPIC);

    session.Dispatch(WindowSession::Key(RAW_ESC));
    session.Pump();
    EXPECT_EQ(ReportsOnDesktop(), 1);
    EXPECT_EQ(session.desktop.First(), first);
    session.Dispatch(WindowSession::Key(RAW_ESC));
    session.Pump();
    EXPECT_EQ(ReportsOnDesktop(), 0);
}

TEST(StatusReportOpener, NothingWithoutADesktop)
{
    UnitStatus status;
    ClearUnitStatus(status);
    EXPECT_EQ(OpenStatusReportWindow(1, status), nullptr);
}

}  // namespace
