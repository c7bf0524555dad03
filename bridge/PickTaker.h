// PickTaker.h: PickTaker, what a window that arms a pick on the map answers
// (the map's click and the pick given up, each for the kind the window
// armed), and PickAnswer, how the map windows hand an armed pick its click.
// The slot that holds the armed pick, and its arming, stand with the rest
// of the interface state (InterfaceState.h).
#pragma once

#include <cstdint>

class IDList;

// How a map window answers the armed pick, chosen by the window that arms
// it. UNIT: a double click on the selected unit hands the pick that unit,
// a selection rectangle hands it 0, each with the selection. POINT: a
// press in a map window hands the pick the object the pick takes under
// the pointer, or else the nearest one (0: none), and the point pressed.
// TARGETS: presses put the objects the pick takes in the selection (and
// take them out again) while the ordering unit stays current; Enter, a
// double click or a selection rectangle hands the pick the unit and the
// selection. NONE: no pick is armed.
enum class PickAnswer : uint8_t { NONE, UNIT, POINT, TARGETS };

class PickTaker {
public:
    virtual ~PickTaker() = default;

    // The map's click for the pick of kind (the taker's own number): unitID
    // as the pick's answer says (0: none) and the selection. The taker ends
    // the pick, or leaves it armed for the next click.
    virtual void OnPickPlaced(int16_t kind, uint16_t unitID, IDList& selection) = 0;
    // The pick of kind is given up (Esc in a map window, the fire-at-spot
    // order taking the map): the taker ends it.
    virtual void OnPickAborted(int16_t kind) = 0;
    // Whether the pick of kind takes the object pressed on as its target or
    // partner (objectID is neither 0 nor the current object); none by
    // default.
    virtual bool PickTakesObject(int16_t /*kind*/, uint16_t /*objectID*/) { return false; }
};
