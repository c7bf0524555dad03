// FliPlayer.cpp: the first frame of an animation, its playing at once or a
// frame at a time, with the real library's mouse buttons and frame wait.
#include "windows/FliPlayer.h"

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "core/ScreenRefresh.h"
#include "platform/Clock.h"
#include "platform/Path.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/KeyInput.h"
#include "widgets/UI_CLIP_LIST.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "windows/DamagedFileReport.h"
#include "windows/FliAnimation.h"
#include "windows/Interface.h"

namespace fli_player {

constexpr std::chrono::milliseconds WAIT_STEP{1};

// The mouse buttons when the play began: a change stops it.
int32_t gButtonsAtStart = 0;

class AllegroAnimation : public AnimationLibrary {
public:
    int32_t MouseButtons() override { return mouse_b; }
    // A key or a change of the buttons ends the wait early (the next frame's
    // check then stops the play), so that a frame time read from a damaged
    // file, up to days long, never holds the player.
    void WaitUntil(uint32_t due) override
    {
        int32_t shifts = 0;
        while (static_cast<int32_t>(platform::MilliClock() - due) < 0) {
            if (KeyWaiting(shifts) != 0 || mouse_b != gButtonsAtStart)
                return;
            std::this_thread::sleep_for(WAIT_STEP);
        }
    }
};

AnimationLibrary*& Installed()
{
    static AnimationLibrary* installed = nullptr;
    return installed;
}

AnimationLibrary& Library()
{
    static AllegroAnimation allegro;
    AnimationLibrary* installed = Installed();
    return installed != nullptr ? *installed : allegro;
}

// Says why an animation could not be shown, naming the file: in an error
// box once the desktop exists, else on standard output (the title animation
// plays before it). A file that is not there is no damage: nothing is said.
void ReportUnplayed(const char* path, const FliAnimation& animation)
{
    if (!platform::FileExists(path) || animation.Error().empty())
        return;
    ReportDamagedFile("FliPlayer: " + animation.Error());
}

// Copies frame to (left, top) of page, cut to the rectangle (right and
// bottom one past its last pixel) and, when pieces are given, to them: a
// window in front keeps what it shows. True when any pixel was copied.
bool CopyFrame(BITMAP* frame, BITMAP* page, int32_t left, int32_t top, int32_t right, int32_t bottom,
               const FramePieces* pieces)
{
    const UI_RECT whole{left, top, std::min(right, left + frame->w) - 1, std::min(bottom, top + frame->h) - 1};
    if (pieces == nullptr) {
        blit(frame, page, 0, 0, left, top, whole.right - left + 1, whole.bottom - top + 1);
        return true;
    }
    bool copied = false;
    for (const UI_RECT& piece : *pieces) {
        UI_RECT part;
        if (!IntersectRects(piece, whole, part))
            continue;
        blit(frame, page, part.left - left, part.top - top, part.left, part.top, part.right - part.left + 1,
             part.bottom - part.top + 1);
        copied = true;
    }
    return copied;
}

// Needs: a frame read. Sets the frame's palette when it changed and copies
// the frame to (left, top) of the draw page, cut to the rectangle, the page
// and the pieces. False when there is no page or the rectangle lies off it.
bool DrawFrameAt(const FliAnimation& animation, bool setPalette, int32_t left, int32_t top, int32_t right,
                 int32_t bottom, const FramePieces* pieces)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr || left < 0 || top < 0 || left >= page->w || top >= page->h || right - left < 1 ||
        bottom - top < 1)
        return false;
    BITMAP* frame = animation.Frame();
    if (frame == nullptr)
        return true;
    if (pieces != nullptr && pieces->empty())
        return true;   // all of it behind windows in front
    if (setPalette && animation.PaletteChanged())
        set_palette(animation.Palette());
    if (CopyFrame(frame, page, left, top, std::min(right, page->w), std::min(bottom, page->h), pieces))
        fg_set_full_refresh();
    return true;
}

}  // namespace fli_player

AnimationLibrary* SetAnimationLibrary(AnimationLibrary* library)
{
    AnimationLibrary* previous = fli_player::Installed();
    fli_player::Installed() = library;
    return previous;
}

bool FliPlayer::CanOpen(const char* path)
{
    if (path == nullptr)
        return false;
    FliAnimation animation;
    return animation.Open(path);
}

int32_t FliPlayer::ShowFirstFrame(const char* path, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  const FramePieces* pieces)
{
    BITMAP* page = fg_get_draw_page();
    if (path == nullptr || page == nullptr || left < 0 || left >= fg_page_width() || top < 0 ||
        top >= fg_page_height() || right - left < 1 || bottom - top < 1)
        return FLI_NOT_PLAYED;
    FliAnimation animation;
    if (!animation.Open(path) || animation.NextFrame() != FLI_FRAME_READ) {
        fli_player::ReportUnplayed(path, animation);
        return FLI_NOT_PLAYED;
    }
    if (fli_player::CopyFrame(animation.Frame(), page, left, top, std::min(right, page->w), std::min(bottom, page->h),
                              pieces))
        fg_set_full_refresh();
    return FLI_PLAYED;
}

int32_t FliPlayer::Play(const char* path, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    BITMAP* page = fg_get_draw_page();
    if (path == nullptr || page == nullptr || left < 0 || top < 0 || left >= page->w || top >= page->h ||
        right - left < 1 || bottom - top < 1)
        return FLI_NOT_PLAYED;
    BITMAP* area = create_sub_bitmap(page, left, top, right - left, bottom - top);
    if (area == nullptr)
        return FLI_NOT_PLAYED;

    DropWaitingKeys();
    AnimationLibrary& library = fli_player::Library();
    fli_player::gButtonsAtStart = library.MouseButtons();

    int32_t answer = FLI_NOT_PLAYED;
    FliAnimation animation;
    if (animation.Open(path)) {
        uint32_t due = platform::MilliClock();
        for (;;) {
            const int32_t read = animation.NextFrame();
            if (read != FLI_FRAME_READ) {
                answer = read == FLI_FRAME_END ? FLI_PLAYED : FLI_NOT_PLAYED;
                if (read == FLI_FRAME_ERROR)
                    fli_player::ReportUnplayed(path, animation);
                break;
            }
            if (animation.PaletteChanged())
                set_palette(animation.Palette());
            blit(animation.Frame(), area, 0, 0, 0, 0, animation.Width(), animation.Height());
            if (OnFrame() != 0)
                break;
            due += animation.FrameMilliseconds();
            library.WaitUntil(due);
        }
    } else {
        fli_player::ReportUnplayed(path, animation);
    }
    destroy_bitmap(area);
    return answer;
}

int32_t FliPlayer::OnFrame()
{
    int32_t shifts = 0;
    if (KeyWaiting(shifts) != 0 || fli_player::Library().MouseButtons() != fli_player::gButtonsAtStart)
        return 1;
    if (UI_INPUT_DEVICE* mouse = Interface::Mouse(); mouse != nullptr)
        mouse->Poll();
    fg_set_full_refresh();
    fg_refresh_screen();
    return 0;
}

bool FliPlayback::Start(const char* path, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        const FramePieces* pieces)
{
    playing_ = false;
    outcome_ = FLI_NOT_PLAYED;
    BITMAP* page = fg_get_draw_page();
    if (path == nullptr || page == nullptr || left < 0 || top < 0 || left >= page->w || top >= page->h ||
        right - left < 1 || bottom - top < 1)
        return false;
    path_ = path;
    if (!animation_.Open(path_)) {
        fli_player::ReportUnplayed(path, animation_);
        return false;
    }
    if (animation_.NextFrame() != FLI_FRAME_READ) {
        // A file whose header counts no frame does not open: this one is damaged.
        fli_player::ReportUnplayed(path, animation_);
        return false;
    }
    buttonsAtStart_ = fli_player::Library().MouseButtons();
    if (!fli_player::DrawFrameAt(animation_, true, left, top, right, bottom, pieces))
        return false;
    due_ = platform::MilliClock() + FrameWait();
    playing_ = true;
    return true;
}

bool FliPlayback::FrameDue() const
{
    return playing_ && static_cast<int32_t>(platform::MilliClock() - due_) >= 0;
}

bool FliPlayback::PlayDueFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, const FramePieces* pieces)
{
    if (!playing_)
        return false;
    // The stop is looked for at every call, not only when a frame is due,
    // as Play's wait looks for it between frames.
    int32_t shifts = 0;
    if (KeyWaiting(shifts) != 0 || fli_player::Library().MouseButtons() != buttonsAtStart_) {
        End(FLI_NOT_PLAYED);
        return false;
    }
    if (!FrameDue())
        return true;
    const int32_t read = animation_.NextFrame();
    if (read != FLI_FRAME_READ) {
        // Ended before the report, whose box may run the loop meanwhile.
        End(read == FLI_FRAME_END ? FLI_PLAYED : FLI_NOT_PLAYED);
        if (read == FLI_FRAME_ERROR)
            fli_player::ReportUnplayed(path_.c_str(), animation_);
        return false;
    }
    fli_player::DrawFrameAt(animation_, true, left, top, right, bottom, pieces);
    due_ += FrameWait();
    return true;
}

uint32_t FliPlayback::FrameWait() const
{
    const uint32_t wait = animation_.FrameMilliseconds();
    return wait < MOST_FRAME_MILLISECONDS ? wait : MOST_FRAME_MILLISECONDS;
}

void FliPlayback::DrawShownFrame(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 const FramePieces* pieces)
{
    if (playing_)
        fli_player::DrawFrameAt(animation_, false, left, top, right, bottom, pieces);
}

void FliPlayback::Stop()
{
    if (playing_)
        End(FLI_NOT_PLAYED);
}

void FliPlayback::End(int32_t outcome)
{
    playing_ = false;
    outcome_ = outcome;
}
