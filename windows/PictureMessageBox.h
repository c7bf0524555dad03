// PictureMessageBox.h: PictureMessageBox, a window that shows a picture
// from a resource file under a title with one button: the Game Paused box,
// which resumes the game when it closes, and the victory and defeat boxes
// that the end of a scenario shows (ui2game::ShowEndOfGamePicture opens them
// through WindowCalls::makePictureWindow and runs their loop). The picture
// itself is a PcxPicture.
#pragma once

#include <cstdint>

#include "widgets/UI_WINDOW.h"

class PcxPicture;
class UI_BUTTON;

// The kinds of box.
constexpr uint8_t PICTURE_BOX_GAME_PAUSED = 0;
constexpr uint8_t PICTURE_BOX_VICTORY = 1;
constexpr uint8_t PICTURE_BOX_DEFEAT = 2;

// The pictures of the boxes.
constexpr int32_t GAME_PAUSED_PICTURE = 0x90010;
constexpr int32_t VICTORY_BOX_PICTURE = 0x90010;
constexpr int32_t DEFEAT_BOX_PICTURE = 0x90011;

// The bit of the realism level (DetectionOptions::GetRealismLevel) under
// which the main map window's pause opens the Game Paused box.
constexpr uint16_t REALISM_REAL_TIME = 0x100;

// The room round the picture: the window is this much wider and higher.
constexpr int32_t PICTURE_BOX_EXTRA_WIDTH = 12;   // pixels
constexpr int32_t PICTURE_BOX_EXTRA_HEIGHT = 28;

class PictureMessageBox : public UI_WINDOW {
public:
    // A box of kind 0, 1 or 2 over the picture of resource. It stands at
    // ((screen width - 300) / 2, (screen height - 200) / 2), 500 by 300
    // pixels, bordered, neither moved nor sized, and locks what lies behind.
    // When the picture loads the box is centred on the screen around it,
    // PICTURE_BOX_EXTRA_WIDTH and PICTURE_BOX_EXTRA_HEIGHT pixels larger, and
    // widened evenly either side (up to the screen's width) where its title
    // needs more room, a character either side of the text; otherwise an error box says why ("Could not allocate for this PCX
    // object." or "Invalid resource number for this picture.") and the box
    // keeps its first place and size. Titled "Game Paused" with the button
    // "~Resume" (kind 0), or the victory or defeat line with "Continue".
    PictureMessageBox(int32_t resource, uint8_t kind);
    // Deletes the picture. A Game Paused box resumes the game (the main map
    // window's pause switch) when the main window is open and the game stands
    // still; a game that runs stays running.
    ~PictureMessageBox() override;
    PictureMessageBox(const PictureMessageBox&) = delete;
    PictureMessageBox& operator=(const PictureMessageBox&) = delete;

    // Every event goes to the window first. After the activation drawing
    // (UI_CODE_DRAW_CURRENT) the picture is drawn, when it loaded, into each
    // screen area of the box, pictureLeft pixels in from its left edge with
    // its bottom row 5 pixels above the box's bottom edge, and the button is
    // drawn again over it. Answers the window's answer.
    int32_t Event(UI_MESSAGE* event) override;

    // The button's user function: on UI_CODE_SELECT it asks for the box's
    // close (UI_CODE_CLOSE ahead of the queue) unless this is the Game Paused
    // box and the game runs (the time compression is not 0); answers
    // UI_CODE_SELECT. Any other code answers 0.
    static int32_t OnResumeButton(UI_WIDGET* button, UI_MESSAGE* event, int32_t code);

    int32_t pictureResource;
    PcxPicture* picture = nullptr;   // owned; null when it could not be made
    UI_BUTTON* button = nullptr;     // a client object of the box
    int32_t pictureLeft = 0;         // pixels from the box's left edge to the picture's
    uint8_t resumeOnClose = 0;       // 1 for the Game Paused box
    uint8_t kind;

private:
    bool PictureLoaded() const;
};

// Adds a Game Paused box to the desktop; nothing without a desktop. The
// main map window's pause calls it while the realism level holds
// REALISM_REAL_TIME.
void OpenGamePausedBox();

// A victory (mode 1) or defeat (mode 2) box of the picture, not yet on the
// desktop; WindowCalls::makePictureWindow. Null for another mode.
UI_WIDGET* MakeEndOfScenarioBox(uint32_t picture, uint8_t mode);
