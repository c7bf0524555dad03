// GameWindowKeysTest.cpp: the main window's keys (F12, Alt-X, the keypad's
// - and +) typed into other windows that have the focus: they reach the main
// window, except the signs typed into a field and the keys of a box that
// keeps them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <allegro.h>

#include "support/MainWindowKeys.h"
#include "support/WindowSession.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "windows/GameMessageWindow.h"
#include "windows/GameWindow.h"
#include "windows/MessageLogWindow.h"

namespace {

// A game window whose one control, the focus, is a field.
class FieldWindow : public GameWindow {
public:
    explicit FieldWindow(UI_WIDGET* field) : GameWindow(100, 100, 200, 100) { Add(field); }
};

// A game window that gives the main window's keys a meaning of its own.
class KeepingWindow : public GameWindow {
public:
    KeepingWindow() : GameWindow(100, 100, 200, 100) {}

protected:
    bool KeepsMainWindowKeys() const override { return true; }
};

TEST(GameWindowKeys, TheMainWindowsKeysReachItFromTheWindowInFrontUnlessAFieldTypesThem)
{
    const int32_t f12 = F12_KEY_CODE;
    const int32_t altX = ALT_X_KEY_CODE;
    const int32_t minus = PAD_MINUS_KEY_CODE;
    const int32_t plus = PAD_PLUS_KEY_CODE;
    struct Row {
        const char* what;
        std::function<UI_WIDGET*(WindowSession&)> make;
        std::vector<int32_t> reaching;   // of F12, Alt-X, keypad -, keypad +
    };
    const Row rows[] = {
        {"message log", [](WindowSession& s) { return new MessageLogWindow(&s.display); }, {f12, altX, minus, plus}},
        {"staff message", [](WindowSession&) { return new GameMessageWindow("New contact!", 0, nullptr, 0); },
         {f12, altX, minus, plus}},
        {"a string field typing the signs",
         [](WindowSession&) { return new FieldWindow(new UI_STRING_FIELD(1, 1, 10, "", 20, 0, 0, nullptr)); }, {f12, altX}},
        {"a text field shown only",
         [](WindowSession&) {
             return new FieldWindow(new UI_TEXT_FIELD(1, 1, 20, 3, "shown", 20, 0, UI_FLAG_VIEW_ONLY, nullptr));
         },
         {f12, altX, minus, plus}},
        {"a box keeping them", [](WindowSession&) { return new KeepingWindow; }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WindowSession session;
        auto* main = new KeyTakingMain;
        session.desktop.Add(main);
        UI_WIDGET* window = row.make(session);
        session.desktop.Add(window);
        ASSERT_EQ(session.desktop.First(), window);

        session.Dispatch(LibraryKey(KEY_F12));
        session.Dispatch(LibraryKey(KEY_X, 0, KB_ALT_FLAG));
        session.Dispatch(LibraryKey(KEY_MINUS_PAD, '-'));
        session.Dispatch(LibraryKey(KEY_PLUS_PAD, '+'));
        session.Dispatch(LibraryKey(KEY_A, 'a'));
        EXPECT_EQ(main->keys, row.reaching);
        // The game goes on with the window still in front.
        EXPECT_EQ(session.desktop.First(), window);

        session.desktop.Remove(window);
        delete window;
    }
}

}  // namespace
