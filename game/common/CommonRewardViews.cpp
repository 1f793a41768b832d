#include "game/common/CommonRewardViews.h"

#include <memory>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Log.h"
#include "engine/ui/TextAnchor.h"
#include "framework/audio/AudioManager.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

namespace {

// Above Split (80): the currency and token kinds; object kinds and Split are never doubled.
constexpr int32_t kDoubledFromType = 80;

std::string Names(const std::vector<ItemExtend>& list) {
    std::string out;
    for (const auto& e : list) {
        if (!out.empty()) out += ", ";
        out += (e.Cfg ? e.Cfg->Name : std::to_string(e.ID)) + " x" + std::to_string(e.Num);
    }
    return out;
}

} // namespace

void CommonFinalAchiveRewardView::OnCreate() {
    UIViewOf::OnCreate();
    if (Engine::Button* ok = _controller->OKBtn.Get()) {
        ok->onClick.RemoveAllListeners();
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        ok->onClick.AddListener([weak] {
            if (auto v = std::dynamic_pointer_cast<CommonFinalAchiveRewardView>(weak.lock()))
                if (v->_param && v->_param->FinalOkAction) v->_param->FinalOkAction();
        });
        ok->onClick.AddListener([weak] {
            if (auto v = weak.lock()) v->Close();
        });
    }
    if (Engine::Button* d = _controller->DoubleBtn.Get()) d->GetSceneObject()->SetActive(false);
}

void CommonFinalAchiveRewardView::OnShow() {
    UIViewOf::OnShow();
    ShowList();
    PlayRewardSound();
    if (_param->FinalOkAction) _param->FinalOkAction();
}

void CommonFinalAchiveRewardView::PlayRewardSound() {
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio
            ->PlayOneShot(std::string(AudioPathHelper::LingJiangFX), nullptr,
                          Lumo::Manager::AudioLoadType::AA)
            .Forget();
}

void CommonFinalAchiveRewardView::ShowList() {
    CommonItemGridAdapter* grid = _controller->Adapter.Get();
    Engine::Log::Info(ViewInfo.Name + ": " + Names(_param->RewardList));
    if (!grid) return;
    grid->childAlignment =
        _param->RewardList.size() < 6 ? Engine::TextAnchor::UpperCenter : Engine::TextAnchor::UpperLeft;
    grid->SetItems(_param->RewardList);
}

void CommonAchiveRewardView::OnCreate() {
    CommonFinalAchiveRewardView::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    if (Engine::Button* ok = _controller->OKBtn.Get()) {
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([weak] {
            auto v = std::dynamic_pointer_cast<CommonAchiveRewardView>(weak.lock());
            if (!v) return;
            if (v->_param && v->_param->MiddleAction) v->_param->MiddleAction();
            v->Close();
        });
    }
    if (Engine::Button* d = _controller->DoubleBtn.Get()) {
        d->GetSceneObject()->SetActive(true);
        d->onClick.RemoveAllListeners();
        d->onClick.AddListener([weak] {
            if (auto v = std::dynamic_pointer_cast<CommonAchiveRewardView>(weak.lock())) v->GetDouble();
        });
    }
}

void CommonAchiveRewardView::OnShow() {
    UIViewOf::OnShow(); // the param only: no title animation and no FinalOkAction here
    PlayRewardSound();
    ShowList();
    ShowCurLanguage();
}

void CommonAchiveRewardView::ShowCurLanguage() {
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Label ",
                                 StaticHelper::Text(cfg::CodeI18NCfg::CommonBattleRewardDesc_Index));
    LanguageManager::SafeSetText(owner, "CommonBtn/Text (Legacy) (1)",
                                 StaticHelper::Text(cfg::CodeI18NCfg::GetDesc_Index));
    LanguageManager::SafeSetText(owner, "CommonBtnD (1)/Text (Legacy) (1)",
                                 StaticHelper::Text(cfg::CodeI18NCfg::CommonAchiveRewardDouble_Index));
}

void CommonAchiveRewardView::GetDouble() {
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    StaticHelper::WatchRewardAd([weak](bool success) {
        if (!success) return; // the popup stays open
        if (auto v = std::dynamic_pointer_cast<CommonAchiveRewardView>(weak.lock())) v->DoGetDoubleReward();
    }).Forget();
}

void CommonAchiveRewardView::DoGetDoubleReward() {
    if (!_param) {
        Close();
        return;
    }
    const std::vector<ItemExtend> list = _param->RewardList; // a grant must not see the list change
    for (const ItemExtend& e : list) {
        if (e.isFristReward) continue;
        const ItemCfg* row = e.Cfg ? e.Cfg : ItemHelper::GetItemCfg(e.ID);
        if (!row || row->Type <= kDoubledFromType) continue;
        ItemHelper::AddItem(e.ID, e.Num, nullptr, true);
    }
    if (_param->MiddleAction) _param->MiddleAction();
    Close();
}

} // namespace Game::Runtime
