// FormationAxisButton.cpp: the formation window's axis pick button.
#include "mapwin/FormationAxisButton.h"

#include "bridge/InterfaceState.h"
#include "core/ErrorReport.h"
#include "mapwin/Form_Window.h"
#include "windows/WindowLookup.h"

// Pressing the button down arms the axis pick with the button itself as control; coming up or
// being destroyed ends the pick, matched by that pointer.
FormationAxisButton::FormationAxisButton(int32_t hotKeyCode, int16_t left)
    : PanelButton(hotKeyCode, left, PANEL_AXIS_PICK)
{
}

FormationAxisButton::~FormationAxisButton()
{
    EndFormationAxisPick(this);
}

bool FormationAxisButton::RunCommand(bool down)
{
    // The button stands in its window's tool bar.
    auto* const window = EnclosingWindow<Form_Window>(parent);
    if (down) {
        if (window == nullptr || gMapMode != MAP_MODE_NORMAL || IsPickArmed())
            return false;
        StartFormationAxisPick(*window, this);
        PostToMessageLog(PICK_TEXT);
        return true;
    }
    // Leaves the slot alone when another button or another kind of pick holds it.
    EndFormationAxisPick(this);
    // Only the redraw needs a window; the pick has ended either way.
    if (window != nullptr)
        window->Redraw();
    return false;
}
