#pragma once
// The handicaps an elite run may switch on. Each kind sets one property of an owner, the property
// whose name is the kind's class name and the row's Type: two kinds set a list of ids on the run
// state, five set a number on the battle's enemy process. Removing an effect writes the neutral
// value back. The kinds are chosen by class name through a fixed registry.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/tables/chapters/ChapterTables.h"

namespace Game::Battle {
class EnemyBattleProcessCtrl;
}

namespace Game::Runtime {

class CombatPrepareModle;
class CombatPrepareSystem;

// Sent on every change of an effect's choice, by any effect.
struct ChapterSelectChange {};

// What the effects reach: the run state, the enemy process of the battle, the names shown in the
// descriptions and the bus for the choice events.
struct ChapterEffectContext {
    std::function<CombatPrepareModle*()> Run;
    std::function<Game::Battle::EnemyBattleProcessCtrl*()> EnemyProcess;
    std::function<std::string(int32_t careerId)> CareerName;     // empty: no row
    std::function<std::string(int32_t artifactId)> ArtifactName; // empty: no row
    std::function<void()> SendSelectChange;
};

// A value an effect writes: an id list (null: no restriction) or a number.
using ChapterEffectValue = std::variant<std::optional<std::vector<int32_t>>, double>;

// The settable properties of the effects' owners, by name. False when the owner has no property
// of that name (nothing is assigned).
bool SetRunProperty(CombatPrepareModle& run, std::string_view name, const ChapterEffectValue& value);
bool SetEnemyProcessProperty(Game::Battle::EnemyBattleProcessCtrl& process, std::string_view name,
                             const ChapterEffectValue& value);

class AbstractChatperEffectBase {
public:
    explicit AbstractChatperEffectBase(const ChapterEffectContext* context) : context_(context) {}
    virtual ~AbstractChatperEffectBase() = default;

    virtual std::string GetDesc() = 0;
    virtual void ExeEffect() = 0;
    virtual void RemoveEffect() = 0;
    // The registered class name, which is also the property it sets.
    virtual std::string_view Name() const = 0;
    virtual std::unique_ptr<AbstractChatperEffectBase> Clone() const = 0;

    std::string Title;
    int32_t BindIndex = 0;
    const cfg::ElitLimit* ElitLimit = nullptr;

    bool IsSelect() const { return _isSelect; }
    // Stores the choice and announces it, also when it does not change.
    void SetIsSelect(bool value);

protected:
    // Assigns the property named after the kind on its owner; nothing without an owner.
    virtual void SetPropertyValue(const ChapterEffectValue& value) = 0;
    const std::vector<int32_t>* Params() const { return ElitLimit ? &ElitLimit->Params : nullptr; }
    const ChapterEffectContext* context_;

private:
    bool _isSelect = false;
};

// A list of careers whose fetters are locked in the run.
class LimitCareer : public AbstractChatperEffectBase {
public:
    using AbstractChatperEffectBase::AbstractChatperEffectBase;
    std::string GetDesc() override;
    void ExeEffect() override;
    void RemoveEffect() override;
    std::string_view Name() const override { return "LimitCareer"; }
    std::unique_ptr<AbstractChatperEffectBase> Clone() const override {
        return std::make_unique<LimitCareer>(*this);
    }

protected:
    void SetPropertyValue(const ChapterEffectValue& value) override;
    virtual std::string ItemName(int32_t id) const;
    virtual std::string NoUseText() const;
};

// A list of artifacts whose skills are silenced in the run.
class LimitArtifact : public LimitCareer {
public:
    using LimitCareer::LimitCareer;
    std::string_view Name() const override { return "LimitArtifact"; }
    std::unique_ptr<AbstractChatperEffectBase> Clone() const override {
        return std::make_unique<LimitArtifact>(*this);
    }

protected:
    std::string ItemName(int32_t id) const override;
    std::string NoUseText() const override;
};

// A number added to the elite chance of enemy spawns; the other numeric kinds share its rules.
class AddEliteRate : public AbstractChatperEffectBase {
public:
    using AbstractChatperEffectBase::AbstractChatperEffectBase;
    std::string GetDesc() override;
    void ExeEffect() override;
    void RemoveEffect() override;
    std::string_view Name() const override { return "AddEliteRate"; }
    std::unique_ptr<AbstractChatperEffectBase> Clone() const override {
        return std::make_unique<AddEliteRate>(*this);
    }

protected:
    void SetPropertyValue(const ChapterEffectValue& value) override;
    virtual std::string_view Format() const;
};

#define GAME_NUMERIC_CHAPTER_EFFECT(Kind)                                                                    \
    class Kind : public AddEliteRate {                                                                       \
    public:                                                                                                  \
        using AddEliteRate::AddEliteRate;                                                                    \
        std::string_view Name() const override { return #Kind; }                                             \
        std::unique_ptr<AbstractChatperEffectBase> Clone() const override {                                  \
            return std::make_unique<Kind>(*this);                                                            \
        }                                                                                                    \
                                                                                                             \
    protected:                                                                                               \
        std::string_view Format() const override;                                                            \
    };
GAME_NUMERIC_CHAPTER_EFFECT(PointAddEnemyCountPer)
GAME_NUMERIC_CHAPTER_EFFECT(ShortenedInterval)
GAME_NUMERIC_CHAPTER_EFFECT(AddSpawnPointCount)
GAME_NUMERIC_CHAPTER_EFFECT(AddSpawnBossCount)
#undef GAME_NUMERIC_CHAPTER_EFFECT

// The seven kinds by class name, each with its title.
std::map<std::string, std::unique_ptr<AbstractChatperEffectBase>, std::less<>>
MakeChapterEffectRegistry(const ChapterEffectContext* context);

} // namespace Game::Runtime
