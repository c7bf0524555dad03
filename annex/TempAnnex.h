// TempAnnex.h: the database viewer's own annex tables: fourteen process-wide
// temporary tables that the five page loaders fill, straight from the annex
// files, with one platform and the component records its page shows. The
// scenario's tables (AnnexTables.h) are never touched here; the release of
// these tables runs from Annex::FreePlatformLists (PlatformList.h).
#pragma once

#include <cstdint>

#include "annex/AirFacilityAnnex.h"
#include "annex/AnnexFile.h"
#include "annex/CommAnnex.h"
#include "annex/FacilityAnnex.h"
#include "annex/LoadoutAnnex.h"
#include "annex/MountAnnex.h"
#include "annex/PlaneAnnex.h"
#include "annex/PropulsionAnnex.h"
#include "annex/SensorAnnex.h"
#include "annex/ShipAnnex.h"
#include "annex/SubAnnex.h"
#include "annex/WarheadAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"

// ---------------------------------------------------------------------------
// The tables
//
// Each is null until a load pass first needs it; once made it lives until
// the release (Annex::FreePlatformLists) deletes it with its records. Each
// is keyed by record ID and may hold two records of one ID when its file
// does. The magazine table holds MountAnnex records of magazine.dat.

const AnnexTable<FacilityAnnex>* TempAnnexFacility();
const AnnexTable<PlaneAnnex>* TempAnnexPlane();
const AnnexTable<SubAnnex>* TempAnnexSub();
const AnnexTable<ShipAnnex>* TempAnnexShip();
const AnnexTable<WeaponAnnex>* TempAnnexWeapon();
const AnnexTable<SensorAnnex>* TempAnnexSensor();
const AnnexTable<MountAnnex>* TempAnnexMount();
const AnnexTable<MountAnnex>* TempAnnexMagazine();
const AnnexTable<LoadoutAnnex>* TempAnnexLoadout();
const AnnexTable<WeaponRec>* TempAnnexWeapRec();
const AnnexTable<WarheadAnnex>* TempAnnexWarhead();
const AnnexTable<PropulsionAnnex>* TempAnnexPropuls();
const AnnexTable<CommAnnex>* TempAnnexComm();
const AnnexTable<AirFacilityAnnex>* TempAnnexAirFacil();

// ---------------------------------------------------------------------------
// The page loaders
//
// Each loads the platform of that ID and every record its page needs from the
// files of Annex::GetAnnexDir() into the tables above; the caller then finds
// the platform in the table of its kind. When that platform is already
// shown (its table holds the ID; for a weapon, held as the weapon of the last
// weapon page, not only as another page's component) nothing is read and
// nothing changes. Otherwise ClearTempAnnex runs, the
// platform's file is read, and, when the platform is then in its table, the
// component files in the loader's order:
//   facility  sensor mount magazine weaprec weapon warhead weapon warhead
//             airfacil comm
//   plane     sensor mount loadout weaprec weapon warhead weapon warhead
//             propuls comm
//   sub, ship sensor mount magazine weaprec weapon warhead weapon warhead
//             propuls comm
//   weapon    warhead weapon warhead propuls comm  (after weapon.dat itself)
// A platform not found after its own file (the file missing or damaged
// before it, or no record of that ID) opens no component file.
// Each file is read whole, even when nothing is wanted from it. A file that
// does not open is passed over without a word; every file that opens goes
// through CheckAnnexVersion (version 0: its error box, the read goes on; 2
// or more: its fatal error, nothing is read from that file); a damaged file
// is reported by the table load and keeps the records read whole before the
// damage. ID 0 is an ID like any other.
void LoadTempAnnexFacility(uint16_t facilityID);
void LoadTempAnnexPlane(uint16_t planeID);
void LoadTempAnnexSub(uint16_t subID);
void LoadTempAnnexShip(uint16_t shipID);
void LoadTempAnnexWeapon(uint16_t weaponID);

// Empties, of the tables that exist, every one but the warhead and
// propulsion tables, in the order loadout, magazine, mount, plane, sensor,
// ship, sub, facility, weapon, weapon record, air facility, communications.
// The warhead and propulsion records stay until the release.
void ClearTempAnnex();

// Deletes all fourteen tables with their records and leaves every pointer
// null; the next load makes them again. The loaders install it as
// AnnexCalls::releaseViewerTables whenever they make a table, so that
// Annex::FreePlatformLists runs it.
void FreeTempAnnex();
