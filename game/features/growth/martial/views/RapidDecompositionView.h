#pragma once
// The quick-decomposition dialog shared by the equipment screen and the martial-study pages: one
// row per listed quality with its tick, and the decompose button. It keeps no ticks of its own:
// the opener's callbacks read and flip them, label each row and decompose.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

// Which qualities the dialog lists: equipment N to UR and UR9, books N to UR.
enum class RapidDecomposType : int32_t { EquipRapidDecom = 0, JueXueRapidDecom = 1 };

struct RapidDecompositionViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "RapidDecompositionViewParam";
    std::function<bool(int32_t quality)> GetCheckStatusByQualityFunc;
    std::function<void(int32_t quality)> SetQualityStatusAct;
    std::function<std::string(int32_t quality)> GetColorAndDesByQualityFunc;
    std::function<void()> OnRapidDecompositionAct;
    Game::Runtime::RapidDecomposType RapidDecomposType = Game::Runtime::RapidDecomposType::EquipRapidDecom;
};

class RapidDecompositionViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "RapidDecompositionViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> CloseBtn;
    Engine::Ref<Engine::SceneObject> QualityItem;
    Engine::Ref<Engine::Transform> QualityGroup;
    Engine::Ref<Engine::Button> RapidDecompositionBtn;
    Engine::Ref<Engine::RectTransform> QualityGroupRect, BgRect;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("QualityItem", QualityItem);
        v.Ref("QualityGroup", QualityGroup);
        v.Ref("RapidDecompositionBtn", RapidDecompositionBtn);
        v.Ref("QualityGroupRect", QualityGroupRect);
        v.Ref("BgRect", BgRect);
    }
};

class RapidDecompositionView final
    : public Lumo::UI::UIViewOf<RapidDecompositionViewController, RapidDecompositionViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"RapidDecompositionView"};

    // The qualities a kind lists, ascending.
    static std::vector<int32_t> ListedQualities(Game::Runtime::RapidDecomposType type);
    void OnRapidDecomposition();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void DrawRows();
};

} // namespace Game::Runtime
