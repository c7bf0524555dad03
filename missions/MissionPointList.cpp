// MissionPointList.cpp: the reference points a patrol, recon, support or
// transit mission works over, as the mission types share them: the
// no-points message, the adding and removing of ids, the description that
// lists them, the player's message after the mission name, and the area the
// points span. Each type gives its own list, texts and message value.
#include "missions/MissionRecord.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/IDList.h"
#include "core/ResourceText.h"
#include "missions/Side.h"
#include "units/ReferencePoint.h"
#include "units/ui2game.h"

// Checks, edits and describes point lists handed in by the caller, with the player messages all
// leaving through PostToPlayer. The lists hold ids, not points, so AreaOfPoints looks each one up
// through the side when it is called. Adding and removing only report whether the list changed;
// the saved text stays as it was until DescribePoints is called.
bool MissionRecord::HasPointsOrTell(const IDList& points, const PointTexts& texts, uint16_t value) const
{
    if (points.First() != nullptr)
        return true;
    std::string text;
    if (texts.noneBefore != 0)
        text += ResourceString(texts.noneBefore);
    if (name != nullptr)
        text += name;
    text += ResourceString(texts.noneAfter);
    if (texts.noneLast != 0)
        text += ResourceString(texts.noneLast);
    PostToPlayer(value, text);
    return false;
}

bool MissionRecord::AddPointIDs(IDList& points, const IDList* ids, const PointTexts& texts, uint16_t value)
{
    if (ids == nullptr || ids->First() == nullptr) {
        TellAfterName(value, ResourceString(texts.nothingToAdd));
        return false;
    }
    bool changed = false;
    for (const IDNode* node = ids->First(); node != nullptr; node = node->GetNext()) {
        // Ids already held are skipped: adding 5, 7, 7 to a list of 3, 5 inserts one 7 and returns
        // true, while adding 5 alone returns false without a message.
        if (points.Find(node->GetKey()) == nullptr) {
            // A fresh node is made because the caller's node stays linked in its own list.
            points.Insert(new IDNode(node->GetKey()));
            changed = true;
        }
    }
    return changed;
}

bool MissionRecord::RemovePointIDs(IDList& points, const IDList* ids, const PointTexts& texts, uint16_t value)
{
    if (ids == nullptr || ids->First() == nullptr) {
        TellAfterName(value, ResourceString(texts.nothingToRemove));
        return false;
    }
    bool changed = false;
    for (const IDNode* node = ids->First(); node != nullptr; node = node->GetNext()) {
        if (IDNode* const held = points.Find(node->GetKey())) {
            // Unlink before deleting, or the list would keep a dangling node. The walk runs over
            // ids, which must be a different list from points, since its next step reads the
            // current node.
            points.Remove(held);
            delete held;
            changed = true;
        }
    }
    return changed;
}

void MissionRecord::DescribePoints(int32_t head, const IDList& points, const PointTexts& texts)
{
    std::string text = ResourceString(head);
    for (const IDNode* node = points.First(); node != nullptr; node = node->GetNext()) {
        // Ids 4 and 9 give head, firstID, 4, nextID, 9; an empty list gives the head text alone.
        text += ResourceString(node == points.First() ? texts.firstID : texts.nextID);
        text += std::to_string(node->GetKey());
    }
    SetSavedName(text);
}

void MissionRecord::TellAfterName(uint16_t value, const std::string& text) const
{
    PostToPlayer(value, (name != nullptr ? name : "") + text);
}

void MissionRecord::PostToPlayer(uint16_t value, const std::string& text) const
{
    ui2game::PostStaffReport(side != nullptr ? side->GetID() : 0, value, text.c_str(), MISSION_MESSAGE_CLASS, ' ');
}

void MissionRecord::SetSavedName(const std::string& text)
{
    delete[] savedName;
    // The extra byte holds the terminator, which std::string::copy does not write. The destructor
    // releases this buffer with delete[], so it must come from new[].
    savedName = new char[text.size() + 1];
    text.copy(savedName, text.size());
    savedName[text.size()] = '\0';
}

LatLonRect MissionRecord::AreaOfPoints(const IDList& points) const
{
    // Starts inside out so that the first point found sets all four edges. If none is found the
    // area is returned in this state, with north below south, which callers must allow for.
    LatLonRect area(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN);
    for (const IDNode* node = points.First(); node != nullptr; node = node->GetNext()) {
        const ReferencePoint* const point = side != nullptr ? side->FindReferencePoint(node->GetKey()) : nullptr;
        if (point == nullptr)
            continue;
        const LatLonPoint at = point->GetPosition();
        area.north = std::max(area.north, at.lat);
        area.south = std::min(area.south, at.lat);
        area.east = std::max(area.east, at.lon);
        area.west = std::min(area.west, at.lon);
    }
    return area;
}
