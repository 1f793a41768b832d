/*
 * Turns score events into floating texts and takes each one back when its animation ends. An event
 * is queued, or shown at once with the limit off; UpdateSelf pops it, TextOf picks the wording,
 * and ShowText spawns the style's template and starts the popup. From there the popup runs on its
 * own hub until its time is up, then calls back into OnTextFinish, which recycles it. Init builds
 * the style table that PreCreate completes with templates and OnEnter with parents; a style
 * without a template shows nothing.
 */
#include "game/battle/visuals/TextEffectCtrl.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/update/UpdateManager.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/common/StaticHelper.h"

namespace Game::Battle {

namespace {

// Holds t to 0..1, so a t of 1.2 still gives b and no colour beyond the two ends is asked for.
Engine::Color ClampedColor(const Engine::Color& a, const Engine::Color& b, float t) {
    return Engine::Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}
Engine::Vector3 ClampedVector(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
    return Engine::Vector3::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}
// Passes t on as it is, with no clamp here, so a scale curve may swing past its target before
// settling.
Engine::Vector3 UnclampedVector(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
    return Engine::Vector3::Lerp(a, b, t);
}

} // namespace

TextEffectCtrl::TextEffectCtrl() = default;

TextEffectCtrl::~TextEffectCtrl() {
    // The bus outlives the battle system in tests and tools that make several.
    if (_listener) _listener->Unregister();
    // Covers a controller destroyed without OnLeave. The fresh Action, built from the same object
    // and method, identifies the entry to remove.
    if (auto* hub = _hub.Get()) hub->RemoveUpdateListener(Lumo::Action<>(this, &TextEffectCtrl::UpdateSelf));
}

void TextEffectCtrl::Init(BattleSystem& bindSystem) {
    _bindSystem = &bindSystem;
    // The returned function owns a copy of the prefix, so it stays valid after Init returns. With
    // "B", the text "350" becomes "B350".
    auto prefixed = [](std::string prefix) {
        return [prefix](const std::string& text) { return prefix + text; };
    };
    // Emptied first so a second Init does not double the styles. The two empty members of each
    // entry are the template and the parent, filled in later.
    _textEffectDataList.clear();
    _textEffectDataList.push_back(
        {PopupTextType::Common, "TextFontCommon", "FontCommon", nullptr, {}, 100, nullptr});
    _textEffectDataList.push_back(
        {PopupTextType::HeroHit, "TextFontHeroHit", "FontHeroHit", nullptr, {}, 30, nullptr});
    _textEffectDataList.push_back(
        {PopupTextType::Critic, "TextFontCritic", "FontCrit", nullptr, {}, 50, prefixed("B")});
    _textEffectDataList.push_back(
        {PopupTextType::Recover, "TextFontRecover", "FontRecover", nullptr, {}, 50, nullptr});
    _textEffectDataList.push_back(
        {PopupTextType::Defense, "TextFontDefense", "FontDefense", nullptr, {}, 50, prefixed("P")});
    // Ignores the formatted damage: a dodge shows a fixed word whatever number the event carries.
    _textEffectDataList.push_back(
        {PopupTextType::Dodge, "TextFontDodge", "FontDodge", nullptr, {}, 20, [](const std::string&) {
             return s_dodgeStr;
         }});
    _textEffectMap.clear();
    // Stores positions in the list, so the list must not be reordered or shortened without
    // rebuilding this map.
    for (size_t i = 0; i < _textEffectDataList.size(); ++i)
        _textEffectMap[_textEffectDataList[i].Type] = i;
    _textFinishCallBack = [this](TextPopEffectComp* popup) { OnTextFinish(popup); };
    // Drops the earlier registration, or a repeated Init would deliver each event twice.
    if (_listener) _listener->Unregister();
    _listener = Lumo::Event::TypeEventSystem::Global().Register<ScoreEffectEvent>(
        Lumo::Action<const ScoreEffectEvent&>(this, &TextEffectCtrl::OnScoreEvent));
}

void TextEffectCtrl::AddLoadRes() {
    if (!_bindSystem) return;
    // PreCreate later fetches the templates by these same keys, so the keys have to be requested
    // before it runs.
    for (const TextEffectData& style : _textEffectDataList)
        _bindSystem->AddPreLoadResKey(style.ResKey, PreResType::ObjectTemplate);
}

void TextEffectCtrl::OnStart() {
    // The bus listener is active from Init on, so requests may have gathered before the battle
    // starts; they are discarded here.
    _textToShowQueue.clear();
    if (auto* hub = BattleUpdateManager::Get()) {
        const Lumo::Action<> update(this, &TextEffectCtrl::UpdateSelf);
        // Removing before adding keeps UpdateSelf listed once even if OnStart runs again; listed
        // twice, it would start double the limit per frame.
        hub->RemoveUpdateListener(update);
        hub->AddUpdateListener(update);
        _hub = hub;
    }
}

void TextEffectCtrl::OnEnter() {
    Engine::Transform* sceneParent = _bindSystem ? _bindSystem->SceneParent() : nullptr;
    if (!sceneParent) return;
    // Parents are looked up by name under the scene parent. Without a scene parent the styles keep
    // whatever parent they had.
    for (TextEffectData& style : _textEffectDataList)
        style.Parent = sceneParent->Find(style.ParentName);
}

void TextEffectCtrl::OnLeave() {
    if (auto* hub = _hub.Get()) hub->RemoveUpdateListener(Lumo::Action<>(this, &TextEffectCtrl::UpdateSelf));
    _hub = nullptr;
    _textToShowQueue.clear();
    // The list is moved into a local first, so nothing that happens while popups are ended can
    // disturb the loop.
    std::vector<Engine::Ref<TextPopEffectComp>> showing;
    showing.swap(_textPopEffectCompList);
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    for (const Engine::Ref<TextPopEffectComp>& ref : showing) {
        TextPopEffectComp* popup = ref.Get();
        if (!popup) continue;
        // False keeps the finish callback from running. The popup is recycled just below instead,
        // so it goes back once and not twice.
        popup->Over(false);
        if (pools && popup->Parent) pools->Recycle(popup->Parent);
    }
}

void TextEffectCtrl::PreCreate() {
    if (!_bindSystem) return;
    // Multiplies each style's own count: a value of 2 asks for 200 Common popups and 40 Dodge
    // ones.
    const int32_t t = _bindSystem->GetPreCreateMultiData().Text;
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    for (TextEffectData& style : _textEffectDataList) {
        style.TextObj = _bindSystem->GetObjectFromCached(style.ResKey);
        if (style.TextObj && pools) pools->WarmPool(style.TextObj, t * style.PreCreateCount);
    }
}

void TextEffectCtrl::OnScoreEvent(const ScoreEffectEvent& e) {
    if (_isLimit)
        _textToShowQueue.push_back(e);
    else
        Show(e);
}

void TextEffectCtrl::UpdateSelf() {
    if (!_isLimit) return;
    // Stops at the limit or at an empty queue: 45 waiting requests start as 20, 20 and 5 over
    // three frames. A request whose type has no style still uses up one turn.
    for (int32_t i = 0; i < _oneFrameLimit && !_textToShowQueue.empty(); ++i) {
        // Copied out before the pop, which destroys the queue's own element.
        ScoreEffectEvent e = _textToShowQueue.front();
        _textToShowQueue.pop_front();
        Show(e);
    }
}

std::optional<std::string> TextEffectCtrl::TextOf(const ScoreEffectEvent& e) const {
    auto it = _textEffectMap.find(e.PopupTextType);
    if (it == _textEffectMap.end()) return std::nullopt;
    std::string text = Game::Runtime::StaticHelper::LongFormat(e.Damage);
    const TextEffectData& style = _textEffectDataList[it->second];
    // The style's method gets the already formatted number; without one the number is shown
    // unchanged.
    return style.GetTextMethod ? style.GetTextMethod(text) : text;
}

void TextEffectCtrl::Show(const ScoreEffectEvent& e) {
    std::optional<std::string> text = TextOf(e);
    if (!text) return;
    // The lookup cannot fail here, because TextOf returned a text only after finding the same
    // type.
    ShowText(*text, _textEffectDataList[_textEffectMap.at(e.PopupTextType)], e.Pos);
}

void TextEffectCtrl::ShowText(const std::string& text, const TextEffectData& style, Engine::Vector2 pos) {
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    if (!style.TextObj || !pools) return;
    Engine::SceneObject* o = pools->Spawn(style.TextObj, style.Parent.Get());
    if (!o) return;
    // The position goes on the spawned root, while the popup animates its "Text" child. The rise
    // is therefore relative to this point and does not overwrite it.
    o->GetTransform()->SetLocalPosition(Engine::Vector3(pos.x, pos.y, 0));
    Engine::Transform* child = o->GetTransform()->Find("Text");
    TextPopEffectComp* popup = child ? child->GetComponent<TextPopEffectComp>() : nullptr;
    if (!popup) {
        // A template without its popup behaviour cannot end itself: it goes back at once.
        pools->Recycle(o);
        return;
    }
    // Listed before the effect starts, so that OnTextFinish can find it and OnLeave can end it.
    _textPopEffectCompList.push_back(popup);
    popup->DoEffect(text, _textFinishCallBack);
}

void TextEffectCtrl::OnTextFinish(TextPopEffectComp* popup) {
    auto it = std::find_if(_textPopEffectCompList.begin(), _textPopEffectCompList.end(),
                           [&](const Engine::Ref<TextPopEffectComp>& r) { return r.Get() == popup; });
    if (it != _textPopEffectCompList.end()) _textPopEffectCompList.erase(it);
    // Recycles the spawned root that the popup recorded, not the "Text" child it sits on.
    if (popup->Parent)
        if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) pools->Recycle(popup->Parent);
}

// ---- TextPopEffectComp ---------------------------------------------------------------------------

TextPopEffectComp::~TextPopEffectComp() {
    Hub(false);
}

// Lists or unlists UpdateSelf, with _hub as the record of which state holds. Switching off when
// not listed does nothing.
void TextPopEffectComp::Hub(bool on) {
    const Lumo::Action<> update(this, &TextPopEffectComp::UpdateSelf);
    if (!on) {
        if (auto* hub = _hub.Get()) hub->RemoveUpdateListener(update);
        _hub = nullptr;
        return;
    }
    // Already listed, so restarting a running popup does not make its time advance twice per
    // frame.
    if (!_hub.IsNull()) return;
    auto* hub = Lumo::Manager::UpdateManager::Instance();
    if (!hub) return;
    hub->AddUpdateListener(update);
    _hub = hub;
}

void TextPopEffectComp::DoEffect(const std::string& txt, std::function<void(TextPopEffectComp*)> callback) {
    Engine::Transform* t = GetTransform();
    // Start values are taken on the first play only. A pooled popup returns with the colour, scale
    // and position its last play ended on, and reading those again would make each reuse drift
    // further.
    if (!_isInit) {
        _isInit = true;
        Engine::Transform* parent = t->Parent();
        // The object to recycle is the one above this child; a popup with no parent stands for
        // itself.
        Parent = parent ? parent->GetSceneObject() : GetSceneObject();
        ColorEffect.Init(Text.Get() ? Text->color : Engine::Color::White(), ClampedColor);
        ScaleEffect.Init(t->LocalScale(), UnclampedVector);
        MoveEffect.Init(t->LocalPosition(), ClampedVector);
    }
    _fCurTime = 0;
    if (Engine::TextMesh* text = Text.Get()) {
        text->text = txt;
        text->color = ColorEffect.InitValue();
    }
    // Undoes the previous play before the first update, so a reused popup does not appear at its
    // old end position or size.
    t->SetLocalPosition(MoveEffect.InitValue());
    t->SetLocalScale(ScaleEffect.InitValue());
    _finishCallBack = std::move(callback);
    Hub(true);
}

void TextPopEffectComp::UpdateSelf() {
    _fCurTime += Engine::Time::DeltaTime();
    // Ends only once the time is past LastTime. With LastTime 1 and steps of 0.25, the fourth
    // update at 1.0 still animates and the fifth ends it.
    if (LastTime < _fCurTime) {
        Over(true);
        // Over may already have handed the object back to the pool, so it must not be touched
        // afterwards.
        return;
    }
    Engine::Transform* t = GetTransform();
    // Each tween is written only while its own time runs; after that the property keeps its last
    // written value until the popup ends.
    if (ColorEffect.TotalTime() > _fCurTime)
        if (Engine::TextMesh* text = Text.Get()) text->color = ColorEffect.GetValue(_fCurTime);
    if (MoveEffect.TotalTime() > _fCurTime) t->SetLocalPosition(MoveEffect.GetValue(_fCurTime));
    if (ScaleEffect.TotalTime() > _fCurTime) t->SetLocalScale(ScaleEffect.GetValue(_fCurTime));
}

void TextPopEffectComp::Over(bool isExeCallBack) {
    Hub(false);
    if (isExeCallBack) {
        // Moved to a local because the callback recycles this popup, which may then be reused or
        // destroyed; the running function must not live inside it.
        std::function<void(TextPopEffectComp*)> callback = std::move(_finishCallBack);
        _finishCallBack = nullptr;
        if (callback) callback(this);
    }
}

} // namespace Game::Battle
