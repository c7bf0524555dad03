// WeaponFire.cpp: a weapon record fires a salvo from its mount: one gun
// burst for unguided fire, else one new weapon unit per shot along its own
// copy of the path; the shots are taken off the record, reported to the
// victory conditions, shown to the player, and the target learns who fired.
#include <string>

#include "annex/AnnexTables.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "core/ErrorReport.h"
#include "core/ResourceLoader.h"
#include "core/gam2arena.h"
#include "engagement/WeaponFireCalls.h"
#include "units/GuidanceKey.h"
#include "units/Mount.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "units/Weapon.h"

namespace {
constexpr int32_t NO_MOUNT_TEXT = 0x7B0262;
constexpr uint32_t NEW_WEAPON_AIM_KINDS = 0x110;

// Kinds that fire without taking from the ready shots.
bool UsesNoReadyShots(uint32_t kind)
{
    // The whole kind value is compared, not its bits, so 0x102 would still use ready shots. A kind
    // listed here is still charged against shotsLeft in Fire.
    return kind == 2 || kind == 4 || kind == 0x20 || kind == 0x100 || kind == WEAPON_KIND_DECOY;
}

void ReportNoMount()
{
    // The built-in wording stays in place when there is no loader or the loader has no text for
    // this number.
    std::string text = "WeaponRec::Fire: no mount";
    if (TheResourceLoader != nullptr) {
        if (const char* resource = TheResourceLoader->Get(NO_MOUNT_TEXT))
            text = resource;
        // The resource is released only after its characters were copied into the string, so the
        // message does not depend on it any more.
        TheResourceLoader->Free(NO_MOUNT_TEXT);
    }
    FatalError(text.c_str());
}
}  // namespace

void WeaponRec::Fire(uint16_t aim, Mount* mount, uint8_t count, uint8_t side, PositionNode* path, Unit* target)
{
    if (mount == nullptr) {
        ReportNoMount();
        // Fire owns the path it is given, so this early exit has to delete the chain just as the
        // normal end does.
        DeletePositionNodes(&path);
        return;
    }
    // An owner that is not a Unit gives null here; the salvo still goes ahead with firing ID 0,
    // but no launch is shown.
    Unit* firing = dynamic_cast<Unit*>(mount->GetOwner());
    const uint16_t firingID = firing != nullptr ? firing->GetID() : uint16_t{0};
    const uint16_t targetID = target != nullptr ? target->GetID() : uint16_t{0};
    WeaponAnnex* weapon = Annex::FindWeapon(weaponID);
    uint16_t guideMount = 0;
    uint16_t guideSensor = 0;
    // The null test comes first because the search dereferences the weapon. If the search fails,
    // nothing is posted, no shots are spent and the target is not told; only the path is deleted.
    if (weapon != nullptr && mount->FindGuidance(targetID, *weapon, 1, guideMount, guideSensor, count, 0)) {
        // PrepareFlight sets the guided flag, so it has to run before the flag chooses between a
        // gun burst and new units.
        if (!weapon->prepared)
            weapon->PrepareFlight();
        const uint32_t kind = weapon->GetWeaponKind();
        // Kind 0x100 and decoys become new units even though PrepareFlight may leave them
        // unguided.
        if (!weapon->guided && kind != 0x100 && kind != WEAPON_KIND_DECOY) {
            WeaponFire::PostGunFire(weaponID, targetID, firingID, count);
        } else {
            // The aim is passed on for a weapon whose target mask is exactly the decoy mask, or
            // whose kind has bit 0x10 or 0x100. Decoys themselves, and all other weapons, carry 0.
            const bool takesAim = kind != WEAPON_KIND_DECOY
                                  && (weapon->GetTargetMask() == DECOY_TARGET_MASK
                                      || (kind & NEW_WEAPON_AIM_KINDS) != 0);
            NewWeaponOrder order;
            order.side = side;
            order.weaponID = weaponID;
            order.launcherID = firingID;
            order.targetID = targetID;
            order.guideMountID = guideMount;
            order.guideSensorID = GuidanceKey::Make(guideMount, guideSensor);
            order.aimValue = takesAim ? aim : uint16_t{0};
            order.due = GameTime(gam2arena::GetGameTime());
            for (uint8_t shot = 0; shot < count; ++shot) {
                // PostNewUnit gives the chain away or deletes it, so each shot needs a fresh copy;
                // the original is kept for the deletion at the end.
                order.path = PositionNode::CopyChain(path);
                WeaponFire::PostNewUnit(order);
                // The order is reused with a later due time: with an interval of 5, three shots
                // are due at T, T+5 and T+10. With an interval of zero or less they are all due at
                // T.
                if (fireInterval > 0)
                    order.due = GameTime(order.due.Get() + static_cast<uint32_t>(fireInterval));
            }
        }
        if (!UsesNoReadyShots(kind))
            readyShots = static_cast<int8_t>(readyShots - count);
        if (count != 0) {
            // The spend is capped at what is left, since the unsigned subtraction would otherwise
            // wrap: with 3 left and a count of 4, 3 are spent and reported, leaving 0.
            const uint16_t spent = shotsLeft < count ? shotsLeft : uint16_t{count};
            shotsLeft = static_cast<uint16_t>(shotsLeft - spent);
            WeaponFire::CheckVictoryConditions2(side, weaponID, Weapon::TYPE_LETTER, spent);
        }
        if (firing != nullptr && GetWeaponFireSettings().weaponLaunch && WeaponFire::IsContactOfPlayer(firingID))
            WeaponFire::ShowWeaponFire(firing->GetTypeLetter(), *weapon, firing->GetPosition());
        if (target != nullptr)
            target->NoteHostileAct(firingID);
    }
    // Gun fire makes no use of the path and new units fly on copies, so the original chain is
    // still owned here on every route.
    DeletePositionNodes(&path);
}
