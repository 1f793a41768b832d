/*
 * Splits the bars into one base class, which subscribes, formats and cleans up, and final classes
 * that mostly supply data: the text references loaded through Fields and the rows that tie each
 * text to an item flag. The base walks those rows in Start and keeps what it needs to undo the
 * subscriptions in OnDestroy. Two bars add to this: CommonTopKungFuBaseData also follows a count
 * that comes from a service, and EquipOrCheatsTopBaseData can be filled on demand.
 */
#pragma once
// The currency top bars placed on view templates: each shows two or three of the player's counts
// (stamina as "amount/cap") and keeps them current while its object lives.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/events/IUnregister.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

// A new bar declares its refs, names them in Fields and lists them in Sources; this class never
// writes a text that is left out of Sources.
class CommenTopBar : public Engine::Behaviour {
public:
    // The stamina text: the amount in green, a slash and the cap.
    static std::string StaminaText();
    // The texts as shown now, "field=text" joined by ", " (the log of the game start).
    std::string Describe() const;

protected:
    // One row of a bar: field is the label Describe prints, text points at the bar's own member,
    // and flag finds the item. Rows that omit stamina get false and show a formatted count.
    struct Source {
        const char* field;
        Engine::Ref<Engine::Text>* text;
        // A view and not a copy, so the characters must outlive the row; Start copies them into a
        // std::string for the subscription.
        std::string_view flag;
        bool stamina = false;
    };
    // Called anew by Start, Describe and the privilege handler, so it has to give the same rows
    // each time and point text at members, never at locals.
    virtual std::vector<Source> Sources() = 0;
    // Bars that refresh stamina on a privilege change and carry the free-stamina button.
    virtual Engine::Ref<Engine::Button>* FreeAttachTiLiBtn() { return nullptr; }

    // An override of Start or OnDestroy must call this class's version too, as
    // CommonTopKungFuBaseData does, or the rows are not subscribed or not released.
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const Source& s, int64_t count);
    // What OnDestroy needs to undo one registration: the item's flag and the callback that was
    // registered.
    struct Subscription {
        std::string flag;
        ItemHasEvent::Callback callback;
    };
    std::vector<Subscription> subscriptions_;
    // Stays empty for bars without the stamina button, and when no architecture was set by the
    // time of Start.
    std::vector<Lumo::Event::UnregisterPtr> registrations_;
};

// Makes the member's name its data key as well: GAME_TOP_BAR_FIELD(Silver) becomes v.Ref("Silver",
// Silver), so renaming a member renames its key. The visitor must be called v.
#define GAME_TOP_BAR_FIELD(name) v.Ref(#name, name)

class CommenTopBaseData final : public CommenTopBar {
public:
    const char* TypeName() const override { return "CommenTopBaseData"; }
    Engine::Ref<Engine::Text> EnergyText, Silver, YuanBao;
    // The member has the suffix because FreeAttachTiLiBtn is already the method's name; the key in
    // Fields is written without it.
    Engine::Ref<Engine::Button> FreeAttachTiLiBtnRef;
    template <class V> void Fields(V& v) {
        GAME_TOP_BAR_FIELD(EnergyText);
        GAME_TOP_BAR_FIELD(Silver);
        GAME_TOP_BAR_FIELD(YuanBao);
        v.Ref("FreeAttachTiLiBtn", FreeAttachTiLiBtnRef);
    }

protected:
    // These strings serve Describe, while loading uses the keys from Fields; a rename has to touch
    // both.
    std::vector<Source> Sources() override {
        return {{"EnergyText", &EnergyText, ItemFlag::TiLi, true},
                {"Silver", &Silver, ItemFlag::Silver},
                {"YuanBao", &YuanBao, ItemFlag::YuanBao}};
    }
    // Never null for this bar. An unset button shows only as a null Get(), and Start still
    // registers the privilege event then.
    Engine::Ref<Engine::Button>* FreeAttachTiLiBtn() override { return &FreeAttachTiLiBtnRef; }
};

// Differs from CommenTopBaseData in one row: AwakeStone takes the place of Silver.
class CommenTopAwakeBaseData final : public CommenTopBar {
public:
    const char* TypeName() const override { return "CommenTopAwakeBaseData"; }
    Engine::Ref<Engine::Text> EnergyText, AwakeStoneText, YuanBao;
    Engine::Ref<Engine::Button> FreeAttachTiLiBtnRef;
    template <class V> void Fields(V& v) {
        GAME_TOP_BAR_FIELD(EnergyText);
        GAME_TOP_BAR_FIELD(AwakeStoneText);
        GAME_TOP_BAR_FIELD(YuanBao);
        v.Ref("FreeAttachTiLiBtn", FreeAttachTiLiBtnRef);
    }

protected:
    std::vector<Source> Sources() override {
        return {{"EnergyText", &EnergyText, ItemFlag::TiLi, true},
                {"AwakeStoneText", &AwakeStoneText, ItemFlag::AwakeStone},
                {"YuanBao", &YuanBao, ItemFlag::YuanBao}};
    }
    Engine::Ref<Engine::Button>* FreeAttachTiLiBtn() override { return &FreeAttachTiLiBtnRef; }
};

// Shows stamina but keeps the base's null FreeAttachTiLiBtn, so that text is redrawn when the
// item's count changes and not on a privilege change.
class CommenTopDungeonBaseData final : public CommenTopBar {
public:
    const char* TypeName() const override { return "CommenTopDungeonBaseData"; }
    Engine::Ref<Engine::Text> Energy, Coppers;
    template <class V> void Fields(V& v) {
        GAME_TOP_BAR_FIELD(Energy);
        GAME_TOP_BAR_FIELD(Coppers);
    }

protected:
    std::vector<Source> Sources() override {
        return {{"Energy", &Energy, ItemFlag::TiLi, true}, {"Coppers", &Coppers, ItemFlag::Coppers}};
    }
};

// No row is marked as stamina, so both texts go through LongFormat.
class CommenTopBattleBaseData final : public CommenTopBar {
public:
    const char* TypeName() const override { return "CommenTopBattleBaseData"; }
    Engine::Ref<Engine::Text> Coppers, JiangHuLing;
    template <class V> void Fields(V& v) {
        GAME_TOP_BAR_FIELD(Coppers);
        GAME_TOP_BAR_FIELD(JiangHuLing);
    }

protected:
    std::vector<Source> Sources() override {
        return {{"Coppers", &Coppers, ItemFlag::Coppers},
                {"JiangHuLing", &JiangHuLing, ItemFlag::JiangHuLing}};
    }
};

class CommenTopELearnBaseData final : public CommenTopBar {
public:
    const char* TypeName() const override { return "CommenTopELearnBaseData"; }
    Engine::Ref<Engine::Text> ZhYuanText, JXExpRext, JXBrokenText;
    template <class V> void Fields(V& v) {
        GAME_TOP_BAR_FIELD(ZhYuanText);
        GAME_TOP_BAR_FIELD(JXExpRext);
        GAME_TOP_BAR_FIELD(JXBrokenText);
    }

protected:
    // Field names and flags need not match, as with ZhYuanText and RezozoElement: the row alone
    // ties them together.
    std::vector<Source> Sources() override {
        return {{"ZhYuanText", &ZhYuanText, ItemFlag::RezozoElement},
                {"JXExpRext", &JXExpRext, ItemFlag::JXExp},
                {"JXBrokenText", &JXBrokenText, ItemFlag::JXBroken}};
    }
};

// Has a stamina row but no stamina button, like CommenTopDungeonBaseData.
class ArtifactTopBaseData final : public CommenTopBar {
public:
    const char* TypeName() const override { return "ArtifactTopBaseData"; }
    Engine::Ref<Engine::Text> Energy, Silver, ArtifactDebris;
    template <class V> void Fields(V& v) {
        GAME_TOP_BAR_FIELD(Energy);
        GAME_TOP_BAR_FIELD(Silver);
        GAME_TOP_BAR_FIELD(ArtifactDebris);
    }

protected:
    std::vector<Source> Sources() override {
        return {{"Energy", &Energy, ItemFlag::TiLi, true},
                {"Silver", &Silver, ItemFlag::Silver},
                {"ArtifactDebris", &ArtifactDebris, ItemFlag::ArtifactDebris}};
    }
};

// The rows of ArtifactTopBaseData with YuanBao in place of Silver.
class ArtifactURTopBaseData final : public CommenTopBar {
public:
    const char* TypeName() const override { return "ArtifactURTopBaseData"; }
    Engine::Ref<Engine::Text> Energy, YuanBao, ArtifactDebris;
    template <class V> void Fields(V& v) {
        GAME_TOP_BAR_FIELD(Energy);
        GAME_TOP_BAR_FIELD(YuanBao);
        GAME_TOP_BAR_FIELD(ArtifactDebris);
    }

protected:
    std::vector<Source> Sources() override {
        return {{"Energy", &Energy, ItemFlag::TiLi, true},
                {"YuanBao", &YuanBao, ItemFlag::YuanBao},
                {"ArtifactDebris", &ArtifactDebris, ItemFlag::ArtifactDebris}};
    }
};

class EquipOrCheatsTopBaseData final : public CommenTopBar {
public:
    const char* TypeName() const override { return "EquipOrCheatsTopBaseData"; }
    Engine::Ref<Engine::Text> IronNum, SilverNum, JiangHuLingNum;
    template <class V> void Fields(V& v) {
        GAME_TOP_BAR_FIELD(IronNum);
        GAME_TOP_BAR_FIELD(SilverNum);
        GAME_TOP_BAR_FIELD(JiangHuLingNum);
    }
    // Sets the three texts at once from the current counts.
    void SetBaseData();

protected:
    // SetBaseData walks these rows too, so a row added here is covered by both the subscriptions
    // and the direct fill.
    std::vector<Source> Sources() override {
        return {{"IronNum", &IronNum, ItemFlag::Iron},
                {"SilverNum", &SilverNum, ItemFlag::Silver},
                {"JiangHuLingNum", &JiangHuLingNum, ItemFlag::JiangHuLing}};
    }
};

class CommonTopKungFuBaseData final : public CommenTopBar {
public:
    const char* TypeName() const override { return "CommonTopKungFuBaseData"; }
    Engine::Ref<Engine::Text> ChallengeToken, YuanBao;
    template <class V> void Fields(V& v) {
        GAME_TOP_BAR_FIELD(ChallengeToken);
        GAME_TOP_BAR_FIELD(YuanBao);
    }
    // "<count>/5": the 5 belongs to the text.
    static std::string ChallengeTokenText(int32_t count) { return std::to_string(count) + "/5"; }

protected:
    // ChallengeToken is missing here because its count comes from IChallengeTokens and not from an
    // item; Describe therefore does not print it.
    std::vector<Source> Sources() override { return {{"YuanBao", &YuanBao, ItemFlag::YuanBao}}; }
    void Start() override;
    void OnDestroy() override;

private:
    void SetChallengeToken(int32_t count);
    // Held from Start to OnDestroy, so the bar unregisters from the object it registered with even
    // if CommonServices::SetChallengeTokens has put another in place meanwhile.
    std::shared_ptr<IChallengeTokens> _kungFuCompetitionSystem;
    // A member because unregistering takes the same action that was registered.
    Lumo::Action<int32_t> tokenSetter_;
};

#undef GAME_TOP_BAR_FIELD

} // namespace Game::Runtime
