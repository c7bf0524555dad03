// notes.cpp: fuzz target of a saved game's notes, the launch-list text
// record (LaunchListText::Load, which the scenario file's loader reaches
// through Scen2ui::LoadOrderOfBattle), and of the Order of Battle window that
// shows the text. A record that loads is laid out in a new window on a
// desktop made once, paged through to its end with the keys, then saved,
// read back and saved again: the same bytes. The window is made for each
// input, so that an input found replays alone. Every key lays the field's
// line starts out afresh over the whole text (UI_TEXT_FIELD), so a text of
// 4,095 short lines paged through costs some 270 of those: such inputs hold
// the target near a hundred inputs a second, the price of reaching every
// line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "core/LaunchListText.h"
#include "core/StreamFields.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/RecordingDesk.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_WINDOW.h"
#include "windows/OrderOfBattleWindow.h"

namespace {

// Page Downs at most, past which the text's end is reached by End alone:
// the longest text, 4095 line ends, is about 270 pages of the window.
constexpr int32_t PAGES_MAX = 300;
constexpr int32_t GREY_END_KEY_CODE = 0x4FE0;

struct Desk : fuzz::RecordingDesk {
    // A key as the keyboard device hands it to the desktop.
    void Press(int32_t code)
    {
        UI_MESSAGE key(UI_KEY_EVENT);
        key.code = code;
        desktop.Event(&key);
    }
};

Desk& TheDesk()
{
    static Desk* desk = new Desk;
    return *desk;
}

std::string Saved()
{
    std::ostringstream out(std::ios::binary);
    if (!LaunchListText::Save(out))
        std::abort();
    return out.str();
}

std::string Record(const std::string& text)
{
    std::ostringstream out(std::ios::binary);
    SaveField(out, static_cast<int16_t>(text.size()));
    out << text;
    return out.str();
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("order-of-battle", Record("Varn\n  Brannoch  destroyer\n  Tarsk  frigate\n  2 Lancer  aircraft\n\n"
                                        "Ossory\n  Kell  submarine\n"));
    seeds.Add("one-long-line", Record(std::string(600, 'w')));
    std::string many;
    while (many.size() < LaunchListText::TEXT_SIZE + 200)
        many += "Brannoch destroyer\n";
    seeds.Add("longer-than-kept", Record(many));
    seeds.Add("empty", Record(""));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Desk& desk = TheDesk();
    desk.Forget();
    LaunchListText::Set("");
    fuzz::Guarded([&] {
        std::istringstream in(fuzz::Bytes(data, size), std::ios::binary);
        if (!LaunchListText::Load(in))
            return;
        auto* window = new OrderOfBattleWindow;
        desk.desktop.Add(window);
        UI_TEXT_FIELD& field = *window->TextField();
        int32_t last = -1;
        for (int32_t page = 0; page < PAGES_MAX && field.editor.cursor != last; ++page) {
            last = field.editor.cursor;
            desk.Press(GREY_PGDN_KEY_CODE);
        }
        desk.Press(GREY_END_KEY_CODE);
        if (field.editor.cursor != static_cast<int32_t>(std::strlen(gLaunchListText)))
            std::abort();
        desk.desktop.Remove(window);
        delete window;
        const std::string saved = Saved();
        std::istringstream again(saved, std::ios::binary);
        if (!LaunchListText::Load(again) || Saved() != saved)
            std::abort();
    });
    return 0;
}
