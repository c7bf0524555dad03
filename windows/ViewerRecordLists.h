// ViewerRecordLists.h: the string lists that fill the database viewer's list
// boxes: the platform classes of one kind (all of them, or those of the
// selected units the player may know of), the platforms carrying a set of
// sensors, and for one platform record its sensors, its mounts (a plane's
// loadouts) and the weapons of a mount or loadout. Every entry owns its text
// and carries the record id as its value; every list is new, never null, and
// belongs to the caller, who deletes it with its nodes.
#pragma once

#include <cstdint>

#include "core/Chain.h"
#include "core/IDList.h"
#include "core/StringNode.h"

// Text buffer bytes of an entry: joined names and facility names, and the
// weapon lists; sensor, mount and loadout names.
constexpr size_t VIEWER_JOINED_TEXT_SIZE = 64;
constexpr size_t VIEWER_NAME_TEXT_SIZE = 32;

// The platforms of a kind that carry every sensor of `sensors`, as the
// platform list filters choose them.
Chain<StringNode>* ListFacilityEntries(const IDList& sensors);
Chain<StringNode>* ListPlaneEntries(const IDList& sensors);
Chain<StringNode>* ListSubEntries(const IDList& sensors);
Chain<StringNode>* ListShipEntries(const IDList& sensors);

// The platform classes of one kind. With unit id 0 and no selection: a copy
// of the kind's whole platform list. Otherwise one entry per unit, first
// `unitID` (when not 0), then each unit of `selection` in list order, that
// the player may know of (his own view, or a contact of the current side),
// that exists, is of the kind and whose class the scenario's table holds:
// the joined name (a facility's name) and the class's record id. Units of
// one class add one entry each.
Chain<StringNode>* ListKnownPlanes(uint16_t unitID, const IDList* selection);
Chain<StringNode>* ListKnownSubs(uint16_t unitID, const IDList* selection);
Chain<StringNode>* ListKnownFacilities(uint16_t unitID, const IDList* selection);
Chain<StringNode>* ListKnownWeapons(uint16_t unitID, const IDList* selection);
Chain<StringNode>* ListKnownShips(uint16_t unitID, const IDList* selection);

// The components of the platform `recordID` of type letter F, P, S or U,
// looked up only in the table set that gRecordFromFiles names:
// its sensors (sensor name, sensor id);
Chain<StringNode>* ListPlatformSensors(uint16_t recordID, char typeLetter);
// its mounts (mount name, mount id), for "P" its loadouts (loadout name,
// loadout id);
Chain<StringNode>* ListPlatformMounts(uint16_t recordID, char typeLetter);
// the weapons of the mount `recordID`, for "P" of the loadout `recordID`
// (joined weapon name, weapon id). Records not held are skipped.
Chain<StringNode>* ListMountWeapons(uint16_t recordID, char typeLetter);
