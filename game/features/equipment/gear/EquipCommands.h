/*
 * Each command keeps its argument until OnExecute, which fetches the EquipSystem and does nothing
 * when there is none. The system does the work and marks in AttrIsChange whether there is a
 * difference to show; commands that can alter worn values end by testing that flag. Dressing,
 * intensifying and decomposing also send a view refresh, always after the operation, so that the
 * screens read the new state. The lock, snapshot and resonance commands stop after their one
 * system call.
 */
#pragma once
// The commands the equipment screens send; each runs one EquipSystem operation and then lets the
// screen redraw and show the change of the worn values.
#include <cstdint>
#include <utility>

#include "framework/architecture/Architecture.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/EquipSystem.h"

namespace Game::Runtime {

namespace EquipCommandDetail {
// Must run after the operation, since it reads the flag as it stands then. The system pointer is
// not checked here; callers return early on null.
inline void ShowChangeWhenChanged(EquipSystem* system) {
    if (system->AttrIsChange) system->ShowChangeAttr();
}
} // namespace EquipCommandDetail

// Dress a bag piece, or undress a worn one.
class EquipOrUnEquipCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit EquipOrUnEquipCommand(EquipPtr e = nullptr) : equip(std::move(e)) {}
    EquipPtr equip;

protected:
    void OnExecute() override {
        EquipSystem* system = GetSystem<EquipSystem>();
        if (!system) return;
        system->DressOrUnEquip(equip);
        // Sent before the change is shown, so listeners are told to redraw the pieces first and to
        // show the differences second.
        SendEvent(RefreshEquipViewEvent{});
        EquipCommandDetail::ShowChangeWhenChanged(system);
    }
};

// Sends no view refresh of its own, unlike the dress command; it only asks for the change display.
class ChangeSchemeCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit ChangeSchemeCommand(int16_t scheme = 0) : Scheme(scheme) {}
    int16_t Scheme = 0;

protected:
    void OnExecute() override {
        EquipSystem* system = GetSystem<EquipSystem>();
        if (!system) return;
        system->ChangeScheme(Scheme);
        EquipCommandDetail::ShowChangeWhenChanged(system);
    }
};

class LockEquipCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit LockEquipCommand(EquipPtr e = nullptr) : Equip(std::move(e)) {}
    EquipPtr Equip;

protected:
    void OnExecute() override {
        // LockEquip takes the piece itself, not the pointer, so a null piece has to be stopped
        // here before it is dereferenced.
        if (EquipSystem* system = GetSystem<EquipSystem>(); system && Equip) system->LockEquip(*Equip);
    }
};

class SetEquipAttrLockStatusCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit SetEquipAttrLockStatusCommand(EquipAttr* attr = nullptr) : Attr(attr) {}
    // Not owned. Attributes are stored by value inside their piece, so the piece must live, and
    // its list of secondaries must not be reallocated, until the command has run.
    EquipAttr* Attr = nullptr;

protected:
    void OnExecute() override {
        if (EquipSystem* system = GetSystem<EquipSystem>(); system && Attr)
            system->SetEquipAttrLockStatus(*Attr);
    }
};

// Takes the snapshot before the manual view opens, so that a manual change shows as a difference.
class SelectCheatsCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (EquipSystem* system = GetSystem<EquipSystem>()) system->TakeSnapshot();
    }
};

// One body serves both intensify commands; OneKey is passed on to IntensifyEquip and is the only
// difference between them.
template <bool OneKey> class IntensifyCommandOf : public Lumo::Architecture::AbstractCommand {
public:
    explicit IntensifyCommandOf(EquipPtr e = nullptr) : Equip(std::move(e)) {}
    EquipPtr Equip;

protected:
    void OnExecute() override {
        EquipSystem* system = GetSystem<EquipSystem>();
        if (!system) return;
        // The tips event carries the piece the system returns, not the one the command was given,
        // so the popup follows whatever piece the operation ended with.
        EquipPtr piece = system->IntensifyEquip(Equip, OneKey);
        SendEvent(RefreshEquipTipsEvent{piece});
        SendEvent(RefreshEquipViewEvent{});
        EquipCommandDetail::ShowChangeWhenChanged(system);
    }
};
using IntensifyEquipCommand = IntensifyCommandOf<false>;
using OneKeyIntensifyEquipCommand = IntensifyCommandOf<true>;

class PromotionEquipCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit PromotionEquipCommand(EquipPtr e = nullptr) : Equip(std::move(e)) {}
    EquipPtr Equip;

protected:
    void OnExecute() override {
        EquipSystem* system = GetSystem<EquipSystem>();
        if (!system) return;
        // The pointer goes on unchecked, so a null piece is left for the system to handle; the
        // same holds for baptize, intensify and decomposition.
        system->PromotionEquip(Equip);
        EquipCommandDetail::ShowChangeWhenChanged(system);
    }
};

class EquipBaptizeCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit EquipBaptizeCommand(EquipPtr e = nullptr) : Equip(std::move(e)) {}
    EquipPtr Equip;

protected:
    void OnExecute() override {
        EquipSystem* system = GetSystem<EquipSystem>();
        if (!system) return;
        system->EquipBaptize(Equip);
        EquipCommandDetail::ShowChangeWhenChanged(system);
    }
};

class EquipResonanceUpgradeCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (EquipSystem* system = GetSystem<EquipSystem>()) system->EquipResonanceUpgrade();
    }
};

class DecompositionEquipCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit DecompositionEquipCommand(EquipPtr e = nullptr) : Equip(std::move(e)) {}
    EquipPtr Equip;

protected:
    void OnExecute() override {
        EquipSystem* system = GetSystem<EquipSystem>();
        if (!system) return;
        system->DecompositionEquip(Equip, false);
        // Goes out whatever came of the call, as no result is looked at here.
        SendEvent(RefreshEquipViewEvent{});
        EquipCommandDetail::ShowChangeWhenChanged(system);
    }
};

} // namespace Game::Runtime
