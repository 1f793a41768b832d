/*
 * Draws the study page from the model, the config tables and the shop state, and passes study
 * actions on to ExcellentLearnSystem. Refresh builds the tier ladder once and then redraws it on
 * show and on RefreshExcellenLearnUIEvent. After a study, RefreshShowSpine plays an effect on the
 * studied tier and leaves the redraw to the effect's completion. _studyGoList and _spines share
 * one index, the tier number, which is also used as the quality. The completion action is bound to
 * the view itself, so StopListening has to run before the view goes away.
 */
#include "game/features/growth/martial/views/ExcellentLearnView.h"

#include <memory>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/studies/StudyTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/tasks/Waits.h"
#include "game/common/ItemHelper.h"
#include "game/common/NumberText.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/martial/ExcellentLearnEvents.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/views/MartialViewKit.h"
#include "game/features/shop/ShopModel.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
namespace Kit = MartialViewKit;

namespace {

// Text that does not parse as a colour gives white, so a caller always gets a usable value.
Engine::Color Parse(std::string_view hex) {
    return Engine::ColorUtility::TryParseHtmlString(hex).value_or(Engine::Color::White());
}

} // namespace

// ---- book cell ---------------------------------------------------------------------------------

void ElEquipGridItemViewsHolder::CollectViews() {
    // Views carries both the background image and the button, so the same path is looked up twice
    // for different components.
    Engine::SceneObject* root = Object();
    BgMask = ViewKit::Child<Engine::Image>(root, "Views");
    OpenTipsBtn = ViewKit::Child<Engine::Button>(root, "Views");
    Icon = ViewKit::Child<Engine::Image>(root, "Views/Icon");
    Spine = ViewKit::Child<Engine::Transform>(root, "Views/Icon/Spine");
    NumText = ViewKit::Child<Engine::Text>(root, "Views/LevelNum");
    NameText = ViewKit::Child<Engine::Text>(root, "Views/NameText");
    // Bound once per cell, not once per book: the handler reads the two fields at the moment of
    // the press, so a recycled cell reports the book it shows now.
    ViewKit::Bind(OpenTipsBtn, [this] {
        if (ExcellentLearnSystem* s = Kit::System()) s->OnClickGridItem(_jueXueItem, _elEquipType);
    });
}

// The book and its type are stored before any lookup because the press handler from CollectViews
// reads them. Without an item row the drawing stops there and the parts keep their look.
void ElEquipGridItemViewsHolder::UpdateEquipInfo(const JueXueItem& item, ElEquipType type) {
    _jueXueItem = item;
    _elEquipType = type;
    const ItemCfg* itemRow = Kit::BookItem(item.Id);
    if (!itemRow) return;
    const cfg::ExcellentLearnGainCfg* gain = Kit::Gain(itemRow->Quality);
    Kit::ShowItemIcon(Icon, itemRow);
    Kit::SetColor(BgMask, type == ElEquipType::Study ? "#182437" : "#E0DDD6");
    // Only a cell of type JueXue shows a level. The object is switched both ways since a recycled
    // cell keeps its last state.
    if (NumText) {
        ViewKit::SetActive(NumText->GetSceneObject(), type == ElEquipType::JueXue);
        if (type == ElEquipType::JueXue) NumText->SetText(Kit::LevelText(item.Level));
    }
    if (Spine) {
        Engine::SceneObject* holder = Spine->GetSceneObject();
        // The name of the loaded skeleton asset is compared with SkeletonRes. Only a different
        // name, or no asset yet, goes through PlayQualityEffect; a quality without a skeleton
        // hides the holder instead.
        auto* widget = holder->GetComponent<Engine::SkeletonGraphic>();
        if (!gain || gain->SkeletonRes.empty()) {
            holder->SetActive(false);
        } else if (widget && widget->GetSkeletonDataAsset() &&
                   widget->GetSkeletonDataAsset()->name == gain->SkeletonRes) {
            // A recycled cell of the same quality keeps its effect.
            holder->SetActive(true);
        } else {
            Kit::PlayQualityEffect(holder, gain->SkeletonRes, gain->SkeletonName);
        }
    }
    Kit::ShowItemName(NameText, itemRow);
}

// ---- study page --------------------------------------------------------------------------------

std::vector<Engine::Text*> ExcellentLearnViewController::ProbabilityTexts() const {
    // Collects the direct children that have a Text, in child order. A child without one is
    // skipped and takes no place, so the third entry is the third text and not always the third
    // child. A missing list gives an empty result.
    std::vector<Engine::Text*> out;
    if (Engine::Transform* list = ProbabilityShowTextList.Get())
        for (int i = 0; i < list->ChildCount(); ++i)
            if (auto* t = list->GetChild(i)->GetSceneObject()->GetComponent<Engine::Text>()) out.push_back(t);
    return out;
}

// Repeats the cleanup of OnDestroy for a view destroyed without it. The second call finds
// _listening already empty and does nothing.
ExcellentLearnView::~ExcellentLearnView() {
    StopListening();
}

void ExcellentLearnView::OnCreate() {
    UIViewOf::OnCreate();
    // The system, model and shop model are fetched once here and may be null; the drawing code
    // tests them before use.
    _systrem = Kit::System();
    _model = Kit::Model();
    _shopModel = Kit::Shop();
    _textLockColol = Parse("#454239");
    _textUnLockColol = Parse("#5B411E");
    _textNoSelecColor = Parse("#FFFFFF");
    _textSelectColor = Parse("#47FB86");
    // Built once and kept, because Remove has to be given the same action that Add received.
    _complete = Engine::Action<Engine::TrackEntry*>(this, &ExcellentLearnView::AnimationState_Complete);

    // The handlers hold the view weakly, so a button or event listener does not keep it alive.
    // Each call locks it for its own duration and does nothing once the view is gone.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ExcellentLearnView>(weak.lock()); };
    // This press needs nothing from the view, so the handler captures nothing and looks the system
    // up when it runs.
    ViewKit::Bind(_controller->AllGetBtn.Get(), [] {
        if (ExcellentLearnSystem* s = Kit::System()) s->OnClickAllGetBtn();
    });
    ViewKit::BindMember(_controller->RuleBtn.Get(), self, &ExcellentLearnView::OnRule);
    ViewKit::Bind(_controller->LightenGuoHeroBtn.Get(), [] {
        if (ExcellentLearnSystem* s = Kit::System()) s->OnClickLightenGuoHeroBtn();
    });
    // The handler is a coroutine, so the returned task is let go with Forget and the press does
    // not wait for the pause inside it.
    ViewKit::Bind(_controller->AutoStudyBtn.Get(), [self] {
        if (auto v = self()) v->OnClickAutoSyudyBtn().Forget();
    });
    ViewKit::BindMember(_controller->RapidDecompositionBtn.Get(), self,
                        &ExcellentLearnView::OnClickRapidDecompositionBtn);
    Engine::SceneObject* owner = _controller->GetSceneObject();
    // Both listeners are tied to the controller's scene object. The first event redraws the page
    // at once, the second starts the study effect and lets that decide when to redraw.
    ViewKit::Listen<RefreshExcellenLearnUIEvent>(owner, [self](const RefreshExcellenLearnUIEvent&) {
        if (auto v = self()) v->Refresh();
    });
    ViewKit::Listen<RefreshELStudySpineUIEvent>(owner, [self](const RefreshELStudySpineUIEvent&) {
        if (auto v = self()) v->RefreshShowSpine();
    });
}

void ExcellentLearnView::OnShow() {
    UIViewOf::OnShow();
    Refresh();
}

// The break is signalled before the base class closes the view.
void ExcellentLearnView::OnClose() {
    // Leaving the page ends automatic study.
    if (ExcellentLearnSystem* s = Kit::System()) s->SetAutoIsBreak();
    UIViewOf::OnClose();
}

void ExcellentLearnView::OnDestroy() {
    StopListening();
    UIViewOf::OnDestroy();
}

// Sets the captions that do not depend on state, by path under the controller. The automatic-study
// caption is missing here on purpose of its state: AutoStudyInfo switches it.
void ExcellentLearnView::Lunguage() {
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Root/Center/AcquireBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::JXGetAll_Index));
    LanguageManager::SafeSetText(owner, "Root/Center/FenjieBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::RapidDecomposition_Index));
    LanguageManager::SafeSetText(owner, "Root/BottomBg/TitleText",
                                 ViewKit::Text(CodeI18NCfg::JXStudyTitle_Index));
    LanguageManager::SafeSetText(owner, "Root/BottomBg/LightenGuoHeroBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::JXClickGuoHero_Index));
}

// Redraws the whole page from current state and can be called again at any time. Without tables or
// a model it leaves the page untouched.
void ExcellentLearnView::Refresh() {
    const cfg::Tables* t = ConfigManager::Tables();
    if (!t || !t->Vertical || !_model) return;
    const auto& vertical = t->Vertical->Data();
    const std::vector<int32_t>& list = vertical.JueXueStudyHeroList;

    // The ladder is built only while _studyGoList is empty, so later calls reuse the same objects.
    // Children already under the root are removed first, from the last to the first, so that the
    // remaining indexes stay valid while objects vanish.
    if (_studyGoList.empty() && _controller->ItemPre && _controller->StydyContenRoot) {
        Engine::Transform* root = _controller->StydyContenRoot.Get();
        for (int i = root->ChildCount() - 1; i >= 0; --i)
            Engine::Object::DestroyImmediate(root->GetChild(i)->GetSceneObject());
        for (size_t i = 0; i < list.size(); ++i) {
            Engine::SceneObject* tier = Engine::SceneObject::Instantiate(_controller->ItemPre.Get(), root);
            tier->SetActive(true);
            _studyGoList.emplace_back(tier);
            // Added in step with _studyGoList, even when the tier has no Spine, so that one index
            // means the same tier in both lists.
            _spines.emplace_back(ViewKit::Child<Engine::SkeletonGraphic>(tier, "Spine"));
        }
    }

    const int32_t cur = _model->CurStudyHeroIndex;
    // Bounded by both lists, since the ladder keeps its size from the first build while the config
    // list is read again on each call.
    for (size_t i = 0; i < _studyGoList.size() && i < list.size(); ++i) {
        Engine::SceneObject* tier = _studyGoList[i].Get();
        if (!tier) continue;
        // The position in the ladder serves as the quality: tier 2 takes its icon from list[2] and
        // its cost and background from the rows of quality 2.
        const auto quality = static_cast<cfg::TypeQuality>(i);
        const cfg::RankToResCfg* rank = ViewKit::RankRes(quality);
        const cfg::ExcellentLearnGainCfg* gain = Kit::Gain(quality);
        if (!rank || !gain) continue; // a tier without its rows is left as it was
        const ItemCfg* cost = ItemHelper::GetItemCfg(gain->ConsumRes.Id);
        Kit::ShowItemIcon(ViewKit::Child<Engine::Image>(tier, "CommonItem/Views/Icon"),
                          ItemHelper::GetItemCfg(list[i]));
        StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(tier, "CommonItem/Views"), "Icon",
                                          rank->CubeBgKye);
        Kit::ShowItemIcon(ViewKit::Child<Engine::Image>(tier, "ConsunResBg/ResIcon"), cost);
        if (auto* num = ViewKit::Child<Engine::Text>(tier, "ConsunResBg/NumText")) {
            num->SetText(std::to_string(gain->ConsumRes.Num));
            // The current tier stands out in three ways: its own cost colour, no Mask, and a
            // visible Bg. With cur at 1 in a ladder of five, tiers 0, 2, 3 and 4 are masked.
            num->SetColor(static_cast<int32_t>(i) == cur ? _textSelectColor : _textNoSelecColor);
        }
        ViewKit::SetActive(ViewKit::Child(tier, "Mask"), static_cast<int32_t>(i) != cur);
        ViewKit::SetActive(ViewKit::Child(tier, "Bg"), static_cast<int32_t>(i) == cur);
        // The arrow leads to a next tier, so the last one loses it: with five entries that is i =
        // 4, where 4 + 1 equals the size.
        if (i + 1 == list.size()) ViewKit::SetActive(ViewKit::Child(tier, "Arrow"), false);
        // Copied into the handler, so each tier reports its own index after the loop has moved on.
        const auto index = static_cast<int32_t>(i);
        ViewKit::Bind(ViewKit::Child<Engine::Button>(tier, "CommonItem/Views"), [index] {
            if (ExcellentLearnSystem* s = Kit::System()) s->OnClickStudyHeroBtn(index);
        });
    }

    // The chances belong to the current tier only. They are stored as fractions, so 0.25 is turned
    // into 25 before the percent sign is added. The shorter of the two lists ends the loop, and
    // texts beyond it keep their content.
    if (const cfg::ExcellentLearnGainCfg* gain = Kit::Gain(static_cast<cfg::TypeQuality>(cur))) {
        const std::vector<Engine::Text*> texts = _controller->ProbabilityTexts();
        for (size_t k = 0; k < gain->RankProbability.size() && k < texts.size(); ++k)
            texts[k]->SetText(Lumo::Game::FloatText(gain->RankProbability[k] * 100.0f) + "%");
    }

    // The type is passed with the list so that the cells draw as study cells, without a level.
    if (_controller->ELEquipGridAdapter)
        _controller->ELEquipGridAdapter->SetItems(_model->GetGainBookList(), ElEquipType::Study);
    // The fill compares the number of books gained with the configured capacity of the study list.
    Kit::ShowFill(_controller->SlotUseNum.Get(), ViewKit::Text(CodeI18NCfg::JX_Index),
                  static_cast<int64_t>(_model->GetGainBookList().size()), vertical.JueXueStudyPackageCount,
                  "#FFEF9A");

    // Reaching the required level is enough: with 3 required, 2 is locked and 3 is open. A missing
    // shop model counts as locked. This sets the look only; the press handler does not test it.
    const bool locked = !_shopModel || _shopModel->TeQuanLevel < _model->UnlockTeQuanLevel;
    ViewKit::SetActive(_controller->LightenLockGo, locked);
    if (Engine::Text* text = _controller->LightenGuoHeroBtnText.Get())
        text->SetColor(locked ? _textLockColol : _textUnLockColol);
    StaticHelper::SetImageSpriteByRes(_controller->LightenGuoHeroBtnIcon.Get(), "Icon",
                                      locked ? _btnNameLock : _btnNameUnLock);
    AutoStudyInfo();
}

// Kept apart from Refresh so that a press can update the button without redrawing the ladder. A
// missing shop model counts as no month card, and a missing model as not running.
void ExcellentLearnView::AutoStudyInfo() {
    const bool locked = !_shopModel || !_shopModel->IsHaveMonthCard;
    const bool running = _model && _model->IsAutoStudyHaveOpen;
    ViewKit::SetActive(_controller->AutoStudyLockGo, locked);
    if (Engine::Text* text = _controller->AutoStudyBtnText.Get()) {
        text->SetColor(locked ? _textLockColol : _textUnLockColol);
        // The lock wins over the running state: the stop caption appears only when the button is
        // unlocked and automatic study is on.
        text->SetText(ViewKit::Text(locked || !running ? CodeI18NCfg::JXAutoStudy_Index
                                                       : CodeI18NCfg::JXCloseAutoStudy_Index));
    }
    StaticHelper::SetImageSpriteByRes(_controller->AutoStudyBtnIcon.Get(), "Icon",
                                      locked ? _btnNameLock : _btnNameUnLock);
}

// Shows the spine of the tier studied last and hides the others. If its effect starts, the redraw
// waits for AnimationState_Complete; without a system, tier 0 is taken.
void ExcellentLearnView::RefreshShowSpine() {
    const int32_t studied = _systrem ? _systrem->LastStudyHeroIndex : 0;
    // Dropped before a new effect starts, so the action is attached to one spine at most and a
    // repeated study cannot cause two redraws.
    StopListening();
    for (size_t i = 0; i < _spines.size(); ++i) {
        Engine::SkeletonGraphic* spine = _spines[i].Get();
        if (!spine) continue;
        const bool shown = static_cast<int32_t>(i) == studied;
        spine->GetSceneObject()->SetActive(shown);
        if (!shown) continue;
        Engine::AnimationState* state = spine->GetAnimationState();
        if (!state || !spine->PlayAnimation(0, StudyAnimation, false)) {
            // No effect to wait for: the ladder moves at once.
            Refresh();
            continue;
        }
        // Attached only after the effect has started. _listening remembers the spine, because
        // StopListening needs it to find the state again.
        state->Complete.Add(_complete);
        _listening = spine;
    }
}

// The redraw held back during the effect happens here. The action is then removed, so it serves
// one completion and the next study attaches it anew.
void ExcellentLearnView::AnimationState_Complete(Engine::TrackEntry*) {
    Refresh();
    StopListening();
}

// Detaches the action from the remembered spine, if both it and its animation state still exist,
// and forgets the spine in either case. Calling it with nothing attached has no effect.
void ExcellentLearnView::StopListening() {
    if (Engine::SkeletonGraphic* spine = _listening.Get())
        if (Engine::AnimationState* state = spine->GetAnimationState()) state->Complete.Remove(_complete);
    _listening = nullptr;
}

void ExcellentLearnView::OnRule() {
    const cfg::Tables* t = ConfigManager::Tables();
    // Without tables an empty rule text is passed on.
    Kit::OpenRule(t && t->Vertical ? t->Vertical->Data().JueXueStudyRule : std::string());
}

void ExcellentLearnView::OnClickRapidDecompositionBtn() {
    // The decomposition is handed over as a callback. It captures no view and looks the system up
    // when it runs, so it does not depend on this page still being open.
    Kit::OpenRapidDecomposition([] {
        if (ExcellentLearnSystem* s = Kit::System()) s->OnRapidDecompositionStudy();
    });
}

// Locks the button, toggles through the system, shows the new state at once and unlocks after
// AutoStudyButtonLock seconds, which keeps quick repeated presses out.
Engine::Task<> ExcellentLearnView::OnClickAutoSyudyBtn() {
    // A local copy of the reference lives in the coroutine. The view may be destroyed during the
    // pause, so nothing after co_await may touch a member.
    Engine::Ref<Engine::Button> button = _controller->AutoStudyBtn;
    if (Engine::Button* b = button.Get()) b->SetInteractable(false);
    if (ExcellentLearnSystem* s = Kit::System()) s->OnClickAutoSyudyBtn();
    AutoStudyInfo();
    auto pause = Engine::Delay(AutoStudyButtonLock);
    co_await pause;
    if (Engine::Button* b = button.Get()) b->SetInteractable(true);
}

} // namespace Game::Runtime
