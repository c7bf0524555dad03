// AnimationWindow.cpp: the animation window: its parts, its cue resources,
// playing from the main loop and the still picture, its events, and its
// window calls.
#include "windows/AnimationWindow.h"

#include "bridge/Notice.h"
#include "core/ResourceLoader.h"
#include "core/ResourceText.h"
#include "core/SoundPlayer.h"
#include "platform/Path.h"
#include "simulation/IniFile.h"
#include "widgets/IdleSignal.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_CLIP_LIST.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/FliPlayer.h"
#include "windows/GameDisplay.h"
#include "windows/GameWindow.h"
#include "windows/Interface.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace animation_window {

// The empty title bar, its text centred.
constexpr uint16_t TITLE_FLAGS = UI_FLAG_CENTRED | UI_FLAG_BORDER;

}  // namespace animation_window

namespace animation_window {

// The close button: one cell at column 1, row 1, flat and without text.
constexpr int32_t CLOSE_COLUMN = 1;
constexpr int32_t CLOSE_ROW = 1;
constexpr int32_t CLOSE_WIDTH = 1;

}  // namespace animation_window

namespace animation_window {

// ---- the window calls ----

bool AnimationsOn()
{
    return gInterface != nullptr && gInterface->animations != 0;
}

UI_WIDGET* MakeAnimationWindow(uint16_t cue, uint8_t mode)
{
    return new AnimationWindow(cue, mode);
}

}  // namespace animation_window

int32_t AnimationWindow::rememberedLeft = 50;
int32_t AnimationWindow::rememberedTop = 50;
AnimationWindow* AnimationWindow::playing_ = nullptr;

AnimationWindow::AnimationWindow(uint16_t cue, uint8_t mode)
    : GameWindow(0, 0, WIDTH, HEIGHT, UI_FLAG_BORDER, UI_WINDOW_NO_SIZE), cueNumber(cue), playMode(mode)
{
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{rememberedLeft, rememberedTop, rememberedLeft + WIDTH - 1, rememberedTop + HEIGHT - 1};
    screenRect = givenRect;
    windowType = WINDOW_ANIMATION;
    Add(new UI_BORDER);
    Add(new UI_TITLE_BAR("", animation_window::TITLE_FLAGS));
    closeButton = new UI_BUTTON(animation_window::CLOSE_COLUMN, animation_window::CLOSE_ROW, animation_window::CLOSE_WIDTH, "", UI_BUTTON_FLAT, 0,
                                &AnimationWindow::OnCloseButton, 0);
    Add(closeButton);
    FinishWindowSetup(this);
}

// A window the user moved and closed (or the game step's update closed)
// before it played or was drawn again still hands its place on.
AnimationWindow::~AnimationWindow()
{
    RememberPlace();
    if (playing_ == this)
        playing_ = nullptr;
}

bool AnimationWindow::CanPlay(uint16_t cue)
{
    const std::string path = AnimationPath(cue);
    return !path.empty() && platform::IsRegularFile(path) && FliPlayer::CanOpen(path.c_str());
}

uint32_t AnimationWindow::SoundFor(uint16_t cue)
{
    return ANIMATION_SOUND_BASE + (cue & 0xFFFFu);
}

std::string AnimationWindow::AnimationPath(uint16_t cue)
{
    // ResourceString asks the presence test before it gets the text: a cue
    // beyond the name file's table is no name, not the end of the program.
    const std::string name = ResourceString(ANIMATION_NAME_BASE + cue);
    if (name.empty())
        return {};
    return platform::NativePath(gIniSettings.animDir + name);
}

void AnimationWindow::RememberPlace() const
{
    rememberedLeft = screenRect.left;
    rememberedTop = screenRect.top;
}

void AnimationWindow::CloseItself()
{
    RequestClose();
    playMode = ANIMATION_MODE_NONE;
}

// The animation stands at (PICTURE_LEFT, PICTURE_TOP) of the window and is
// cut at the window's right and bottom edges: a larger animation never draws
// over what lies beside or below the window, which the window's own repaint
// would not clear. The right and bottom given to the player lie one past the
// last pixel. Only the first frame is drawn here; PlayDueFrame shows the
// rest while the game steps on.
void AnimationWindow::Play()
{
    if (playback_.Playing()) {
        // The cue player set the new cue before it asked: its sound is
        // heard, but the one playing stays, and so does what its still
        // picture shows afterwards.
        sndlink::PlaySound(SoundFor(cueNumber));
        cueNumber = playingCue_;
        return;
    }
    RememberPlace();
    sndlink::PlaySound(SoundFor(cueNumber));
    const std::string path = AnimationPath(cueNumber);
    const FramePieces pieces = VisiblePieces();
    if (!path.empty() && platform::IsRegularFile(path) &&
        playback_.Start(path.c_str(), screenRect.left + PICTURE_LEFT, screenRect.top + PICTURE_TOP,
                        screenRect.right + 1, screenRect.bottom + 1, &pieces)) {
        playingCue_ = cueNumber;
        closeWhenPlayed_ = false;
        if (playing_ != nullptr && playing_ != this)
            playing_->playback_.Stop();
        playing_ = this;
        return;
    }
    if (playMode == ANIMATION_MODE_ONCE)
        CloseItself();
}

// The playback has ended (its last frame shown, a stop, a damaged frame):
// the frame it ended on stays until the window is drawn again.
void AnimationWindow::FinishPlaying()
{
    if (playing_ == this)
        playing_ = nullptr;
    if (playMode == ANIMATION_MODE_ONCE || closeWhenPlayed_)
        CloseItself();
    closeWhenPlayed_ = false;
}

void AnimationWindow::CloseWhenPlayed()
{
    if (playback_.Playing())
        closeWhenPlayed_ = true;
}

void AnimationWindow::ShowStill()
{
    RememberPlace();
    // A redraw of this window alone must keep what the windows in front of
    // it show.
    const FramePieces pieces = VisiblePieces();
    if (playback_.Playing()) {
        playback_.DrawShownFrame(screenRect.left + PICTURE_LEFT, screenRect.top + PICTURE_TOP, screenRect.right + 1,
                                 screenRect.bottom + 1, &pieces);
        return;
    }
    const std::string path = AnimationPath(cueNumber);
    if (!path.empty() && platform::IsRegularFile(path))
        FliPlayer::ShowFirstFrame(path.c_str(), screenRect.left + PICTURE_LEFT, screenRect.top + PICTURE_TOP,
                                  screenRect.right + 1, screenRect.bottom + 1, &pieces);
    if (playMode == ANIMATION_MODE_ONCE)
        CloseItself();
}

FramePieces AnimationWindow::VisiblePieces() const
{
    const UI_RECT picture{screenRect.left + PICTURE_LEFT, screenRect.top + PICTURE_TOP, screenRect.right,
                          screenRect.bottom};
    UI_CLIP_LIST seen;
    seen.InsertBefore(nullptr, new UI_CLIP_RECT(screenNumber, picture));
    bool onDesktop = desktop == nullptr;
    if (desktop != nullptr) {
        // The windows in front of this one, front first, each cut out.
        for (const UI_WIDGET* w = desktop->First(); w != nullptr; w = static_cast<const UI_WIDGET*>(w->next)) {
            if (w == this) {
                onDesktop = true;
                break;
            }
            seen.Cut(screenNumber, w->screenRect, 0);
        }
    }
    FramePieces pieces;
    if (!onDesktop) {
        pieces.push_back(picture);   // nothing stands in front of it
        return pieces;
    }
    for (const UI_CLIP_RECT* piece = seen.First(); piece != nullptr; piece = piece->Next())
        pieces.push_back(piece->region);
    return pieces;
}

void AnimationWindow::PlayDueFrame()
{
    AnimationWindow* const window = playing_;
    if (window == nullptr)
        return;
    // Not idle until the cue has played: a scripted run's picture waits.
    IdleSignal::InputTaken();
    if (window->status & UI_STATUS_MINIMIZED) {
        // Its frames would draw over what now stands where the window was.
        window->playback_.Stop();
        window->FinishPlaying();
        return;
    }
    window->RememberPlace();
    const UI_RECT& place = window->screenRect;
    // Drawn only where no window stands in front of it: a frame would draw
    // over that window. Its redraw shows the frame reached.
    const FramePieces pieces = window->VisiblePieces();
    if (!window->playback_.PlayDueFrame(place.left + PICTURE_LEFT, place.top + PICTURE_TOP, place.right + 1,
                                        place.bottom + 1, &pieces))
        window->FinishPlaying();
}

bool AnimationWindow::FrameDue()
{
    return playing_ != nullptr && playing_->playback_.FrameDue();
}

bool AnimationWindow::AnyPlaying()
{
    return playing_ != nullptr;
}

void AnimationWindow::StopForKey()
{
    if (!playback_.Playing())
        return;
    playback_.Stop();
    FinishPlaying();
}

EscKey AnimationWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    StopForKey();
    return CloseUnlessMinimised();
}

int32_t AnimationWindow::WindowEvent(UI_MESSAGE* event)
{
    // The bridge's next cue, also for a minimised window: the bridge brings
    // the window to the front and starts it.
    if (IsNotice(*event, NoticeCode::ANIMATION_CUE)) {
        cueNumber = static_cast<uint16_t>(event->data[0]);
        return event->code;
    }
    // A key stops the cue; the key itself is handled as ever.
    if (event->type == UI_KEY_EVENT)
        StopForKey();

    if (status & UI_STATUS_MINIMIZED)
        return PassOnToMainWindow(this, event, UI_WINDOW::Event(event));

    int32_t answer = 0;
    switch (FilterGlobalKeys(this, event)) {
    case ANIMATION_PLAY_EVENT:
        answer = UI_WINDOW::Event(event);
        if (playMode != ANIMATION_MODE_NONE)
            Play();
        break;
    case UI_CODE_DRAW_CURRENT:
    case UI_CODE_DEACTIVATE:
        answer = UI_WINDOW::Event(event);
        if (playMode != ANIMATION_MODE_NONE)
            ShowStill();
        break;
    case UI_CODE_LAYOUT: {
        const int32_t size =
            TheResourceLoader != nullptr ? TheResourceLoader->BlockSize(ANIMATION_COLOUR_BLOCK) : 0;
        if (size > 0) {
            if (const char* block = TheResourceLoader->Get(ANIMATION_COLOUR_BLOCK); block != nullptr) {
                SetColourMap(reinterpret_cast<const uint8_t*>(block), static_cast<size_t>(size));
                TheResourceLoader->Free(ANIMATION_COLOUR_BLOCK);
            }
        }
        answer = UI_WINDOW::Event(event);
        RememberPlace();
        break;
    }
    default:
        answer = UI_WINDOW::Event(event);
        break;
    }
    return answer;
}

int32_t AnimationWindow::OnCloseButton(UI_WIDGET* button, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    if (button != nullptr)
        PostCloseRequest(button->TopLevel(), CloseOrder::NEXT);
    return UI_CODE_SELECT;
}
