/*
 * Plays a stage's story steps one at a time, then hands over to a battle. OnShow chooses the
 * ending by stage, StartStory collects the steps, and PlayStep starts a step's animation, music
 * and line together. Animation and line end separately, each setting its own flag;
 * CheckStepFinished moves _curIndex on and shows the continue button once both are set. A tap on
 * it plays the step _curIndex now names or, past the last, runs the stored ending. The animation
 * handler is bound to a plain this, so it is taken off on close and destroy.
 */
#include "game/features/stages/views/CustomLevelView.h"

#include <memory>
#include <utility>

#include "config/ConfigManager.h"
#include "config/tables/custom/CustomTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/anim/AnimationState.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioManager.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/components/Typewriter.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"

namespace Game::Runtime {
namespace {

using Lumo::Core::UI::Components::TypewriterExtension::IsSkippable;
using Lumo::Core::UI::Components::TypewriterExtension::SetTypingText;
using Lumo::Core::UI::Components::TypewriterExtension::SkipTyping;
using Lumo::Manager::ResManager;

// At this rate a 30-character line takes about 3 seconds, unless a tap on the dialogue box skips
// the typing.
constexpr float kTypingSpeed = 0.1f; // seconds per character

// Scans the whole table and keeps its order, so the order of the rows is the order of the steps.
// The result is empty when the tables are not loaded or no row has this stage.
std::vector<const cfg::CustomStoryCfg*> StoryOf(int32_t stage) {
    std::vector<const cfg::CustomStoryCfg*> steps;
    const cfg::Tables* t = ConfigManager::Tables();
    if (t && t->CustomStory)
        for (const cfg::CustomStoryCfg* row : t->CustomStory->DataList())
            if (row->Stage == stage) steps.push_back(row);
    return steps;
}

} // namespace

CustomLevelView::~CustomLevelView() = default;

Engine::Task<> CustomLevelView::OnPreload() {
    auto atlas = ResManager::LoadSpriteAtlasAsync(CareerAtlasKey);
    co_await atlas;
    // Set only after the await has returned, so that OnDestroy unloads the atlas only when a load
    // went through.
    _atlasLoaded = true;
    auto base = UIView::OnPreload();
    co_await base;
}

void CustomLevelView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Locks the weak pointer at the moment of the tap; the handlers therefore neither keep the
    // view alive nor run on a view that is gone.
    auto self = [weak] { return std::dynamic_pointer_cast<CustomLevelView>(weak.lock()); };
    ViewKit::BindMember(_controller->BtnContinue.Get(), self, &CustomLevelView::OnClickContinue);
    ViewKit::BindMember(_controller->BtnDialog.Get(), self, &CustomLevelView::OnClickDialog);
    ViewKit::SetActive(_controller->BtnContinue, false);
}

void CustomLevelView::OnShow() {
    UIViewOf::OnShow();
    // The career pick may still be visible from an earlier showing, so it is hidden until this
    // story ends.
    ViewKit::SetActive(_controller->GetCheatsMask, false);
    ViewKit::SetActive(_controller->GetCheatsTrans, false);
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<CustomLevelView>(weak.lock()); };
    if (_param->Stage <= 1)
        StartStory([self] {
            if (auto v = self()) v->StartFirstBattle();
        });
    else
        StartStory([self] {
            if (auto v = self()) v->ShowCareerPick();
        });
}

void CustomLevelView::StartStory(EndAction endAction) {
    _endAction = std::move(endAction);
    // A cached view plays the next stage's story from its first step.
    _curIndex = 0;
    _curCustomStoryCfg = StoryOf(_param->Stage);
    ViewKit::SetActive(_controller->BtnContinue, false);
    PlayStep();
}

// Starts the step at _curIndex without advancing it. Both finish flags are cleared first, so an
// end reported for the step before cannot count towards this one.
void CustomLevelView::PlayStep() {
    if (_curIndex < 0 || static_cast<size_t>(_curIndex) >= _curCustomStoryCfg.size()) return;
    const cfg::CustomStoryCfg& step = *_curCustomStoryCfg[static_cast<size_t>(_curIndex)];
    _isShowDialogFinish = false;
    _isShowAnimationFinish = false;
    // The old handler sits on the entry now current on track 0, so it has to come off before
    // PlayAnimation puts another entry there.
    StopListeningAnimation();
    Engine::TrackEntry* entry =
        _controller->StartSkeletonGraphic
            ? _controller->StartSkeletonGraphic->PlayAnimation(0, step.AnimationName, false)
            : nullptr;
    if (entry) {
        _listeningAnimation = true;
        entry->Complete.Add(Engine::Action<Engine::TrackEntry*>(this, &CustomLevelView::OnAnimationComplete));
    }
    // A step that keeps the music leaves the current track playing. Otherwise the call is started
    // and not awaited, so the step does not wait for the music.
    if (!step.KeepsMusic())
        if (auto* audio = Lumo::Manager::AudioManager::Instance())
            audio->PlayBGM(step.BGM, Lumo::Manager::AudioLoadType::AA).Forget();
    if (!step.HasDialog()) {
        ViewKit::SetActive(_controller->ObjDialog, false);
        // With no line to type, the flag is set at once and the animation alone decides when the
        // step ends.
        _isShowDialogFinish = true;
    } else {
        ViewKit::SetActive(_controller->ObjDialog, true);
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        SetTypingText(_controller->TxtDialog.Get(), step.DialogContent, kTypingSpeed, [weak] {
            if (auto v = std::dynamic_pointer_cast<CustomLevelView>(weak.lock())) v->OnDialogFinished();
        });
    }
    // A skeleton without the step's animation never completes one: the step waits on its line only.
    if (!entry) {
        _isShowAnimationFinish = true;
        CheckStepFinished();
    }
}

// Does nothing unless a handler is attached, so PlayStep, OnClose and OnDestroy can each call it
// in any order. The Action given to Remove is built anew from the same object and method as the
// one added; the two pairs must stay alike, and so must the track number 0.
void CustomLevelView::StopListeningAnimation() {
    if (!_listeningAnimation) return;
    _listeningAnimation = false;
    if (!_controller || !_controller->StartSkeletonGraphic) return;
    if (Engine::AnimationState* state = _controller->StartSkeletonGraphic->GetAnimationState())
        if (Engine::TrackEntry* current = state->GetCurrent(0))
            current->Complete.Remove(
                Engine::Action<Engine::TrackEntry*>(this, &CustomLevelView::OnAnimationComplete));
}

// Detaches itself first, so it runs once per step. It then loops the idle of the same step, which
// _curIndex still names because only CheckStepFinished moves it, and that call comes last.
void CustomLevelView::OnAnimationComplete(Engine::TrackEntry* entry) {
    if (entry)
        entry->Complete.Remove(
            Engine::Action<Engine::TrackEntry*>(this, &CustomLevelView::OnAnimationComplete));
    _listeningAnimation = false;
    if (_curIndex < 0 || static_cast<size_t>(_curIndex) >= _curCustomStoryCfg.size()) return;
    const cfg::CustomStoryCfg& step = *_curCustomStoryCfg[static_cast<size_t>(_curIndex)];
    if (_controller->StartSkeletonGraphic)
        _controller->StartSkeletonGraphic->PlayAnimation(0, step.AnimationIdleName, true);
    _isShowAnimationFinish = true;
    CheckStepFinished();
}

void CustomLevelView::OnDialogFinished() {
    _isShowDialogFinish = true;
    CheckStepFinished();
}

// Called from both ends, and whichever comes second passes the test. With three steps, finishing
// the first moves _curIndex from 0 to 1, and finishing the last moves it to 3, which
// OnClickContinue reads as the end of the story. Clearing the flags keeps a further call from
// advancing twice.
void CustomLevelView::CheckStepFinished() {
    if (!_isShowDialogFinish || !_isShowAnimationFinish) return;
    _curIndex += 1;
    ViewKit::SetActive(_controller->BtnContinue, true);
    _isShowDialogFinish = false;
    _isShowAnimationFinish = false;
}

void CustomLevelView::OnClickDialog() {
    if (IsSkippable(_controller->TxtDialog.Get())) SkipTyping(_controller->TxtDialog.Get());
}

void CustomLevelView::OnClickContinue() {
    // Hidden before the next step starts, so that it shows again only when that step has finished.
    ViewKit::SetActive(_controller->BtnContinue, false);
    if (_curIndex >= 0 && static_cast<size_t>(_curIndex) < _curCustomStoryCfg.size())
        PlayStep();
    else if (_endAction)
        _endAction();
}

void CustomLevelView::StartFirstBattle() {
    if (_param->Rows.empty()) return;
    const int32_t id = _param->Rows.front()->Id;
    // The id and the callback are copied out before Close, so the battle starts from locals and
    // does not depend on the view's parameter afterwards.
    auto picked = _param->Picked;
    Close();
    if (picked) picked(id);
}

void CustomLevelView::ShowCareerPick() {
    ViewKit::SetActive(_controller->GetCheatsMask, true);
    ViewKit::SetActive(_controller->GetCheatsTrans, true);
    Engine::Transform* content = _controller->Content.Get();
    if (!content || !_controller->CareerItem) return;
    const std::vector<const cfg::CustomLevelCfg*>& rows = _param->Rows;
    // Cards are only ever added, never destroyed. If Content holds three cards and the stage has
    // two rows, nothing is created and the loop below hides the third card; with five rows, two
    // more are made.
    while (static_cast<size_t>(content->ChildCount()) < rows.size())
        Engine::SceneObject::Instantiate(_controller->CareerItem.Get(), content);
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    for (int i = 0; i < content->ChildCount(); ++i) {
        Engine::SceneObject* card = content->GetChild(i)->GetSceneObject();
        if (static_cast<size_t>(i) >= rows.size()) {
            ViewKit::SetActive(card, false);
            continue;
        }
        const cfg::CustomLevelCfg& row = *rows[static_cast<size_t>(i)];
        ViewKit::SetActive(card, true);
        StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(card, "Icon"), row.CareerAtlas,
                                          row.CareerIcon);
        StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(card, "DescIcon"), row.CareerAtlas,
                                          row.DescIcon);
        ViewKit::SetText(ViewKit::Child<Engine::Text>(card, "Name"),
                         row.Career_Ref ? row.Career_Ref->CareerName : std::string());
        // The handler keeps the id by value, so it needs neither the row nor the loop index when
        // the tap comes.
        const int32_t id = row.Id;
        ViewKit::Bind(card->GetComponent<Engine::Button>(), [weak, id] {
            auto v = std::dynamic_pointer_cast<CustomLevelView>(weak.lock());
            if (!v || !v->_param) return;
            auto picked = v->_param->Picked;
            v->Close();
            if (picked) picked(id);
        });
    }
}

Engine::Button* CustomLevelView::NextTapTarget() const {
    if (!_controller) return nullptr;
    // The continue button is tested first, so it wins if a card is visible too. ActiveInHierarchy
    // also rules out an object whose parent is hidden.
    if (_controller->BtnContinue && _controller->BtnContinue->GetSceneObject()->ActiveInHierarchy())
        return _controller->BtnContinue.Get();
    if (_controller->GetCheatsTrans && _controller->GetCheatsTrans->ActiveInHierarchy() &&
        _controller->Content)
        for (int i = 0; i < _controller->Content->ChildCount(); ++i) {
            Engine::SceneObject* card = _controller->Content->GetChild(i)->GetSceneObject();
            if (card->ActiveInHierarchy()) return card->GetComponent<Engine::Button>();
        }
    return nullptr;
}

void CustomLevelView::OnClose() {
    StopListeningAnimation();
    UIViewOf::OnClose();
}

void CustomLevelView::OnDestroy() {
    // Repeated here for a view that is destroyed while a handler is still attached; after a normal
    // close it returns at once.
    StopListeningAnimation();
    if (_atlasLoaded) ResManager::Unload(CareerAtlasKey);
    _atlasLoaded = false;
    UIView::OnDestroy();
}

} // namespace Game::Runtime
