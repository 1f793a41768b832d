/*
 * Fills a list with one item per row of the recommendation table and lets each item fold open and
 * shut. Showing the view reuses or copies list children and hands each its row and a callback; the
 * item then takes its texts, heroes, gems and red dot from the config and the models. A press
 * flips the fold state, lays out the item's body and calls back, so that the view lays out the
 * whole list around the new height. The seen flags live in the recommendation model, which the
 * item asks before drawing the dot and updates on the first press.
 */
#include "game/features/growth/advice/GenreRecommendView.h"

#include <memory>
#include <string>
#include <utility>

#include "config/ConfigManager.h"
#include "config/tables/gens/GenTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/advice/GenreRecommendModel.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/views/GenView.h"
#include "game/features/prepare/views/HeroRecruitItemHelper.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using Lumo::Manager::ResManager;

namespace {

// A string that does not parse as a colour gives white.
Engine::Color Hex(const char* html) {
    return Engine::ColorUtility::TryParseHtmlString(html).value_or(Engine::Color::White());
}

template <class M> M* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<M>() : nullptr;
}

void Rebuild(Engine::RectTransform* rect) {
    if (rect) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// The entries of a container: copies of the template until there are `count`, the first `count`
// shown and the others hidden.
std::vector<Engine::SceneObject*> Entries(Engine::Transform* parent, Engine::SceneObject* item,
                                          size_t count) {
    std::vector<Engine::SceneObject*> out;
    if (!parent) return out;
    // A null template must not enter this loop, since the child count would never grow. The result
    // can then be shorter than count, so callers loop over the entries returned and not over the
    // config list.
    while (item && static_cast<size_t>(parent->ChildCount()) < count)
        Engine::SceneObject::Instantiate(item, parent);
    // With 8 children from an earlier fill and a count of 5, children 0 to 4 are returned, while 5
    // to 7 are switched off but kept for a later fill.
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Engine::SceneObject* child = parent->GetChild(i)->GetSceneObject();
        const bool used = static_cast<size_t>(i) < count;
        child->SetActive(used);
        if (used) out.push_back(child);
    }
    return out;
}

} // namespace

// ---- GenreItem ----------------------------------------------------------------------------------

const char* const GenreItem::ExpendColor = "#35593D";
const char* const GenreItem::NotExpendColor = "#7F848A";

void GenreItem::Awake() {
    ViewKit::Bind(ExpandBtn.Get(), [this] { OnClickExpand(); });
    ViewKit::SetText(GenreDes1, ViewKit::Text(CodeI18NCfg::GenreDes2_Index));
    ViewKit::SetText(GenreDes2, ViewKit::Text(CodeI18NCfg::GenreDes3_Index));
    ViewKit::SetText(GenreDes3, ViewKit::Text(CodeI18NCfg::GenreDes4_Index));
}

// The fold state, arrow angles and callback have to be set before the final refresh, which reads
// them and runs the callback once.
void GenreItem::Init(const cfg::GenreRecommendCfg& cfg, std::function<void()> expendAction) {
    _cfg = &cfg;
    _isExpand = false;
    ViewKit::SetText(GenreName, cfg.Name);
    _expendAction = std::move(expendAction);
    _arrowRot = {0, 0, 0};
    SetGenreInfo();
    RefreshExpendStatus();
}

void GenreItem::SetGenreInfo() {
    _genreRecommendViewModel = Model<GenreRecommendModel>();
    SetRedDotInfo();
    if (!_cfg) return;
    ViewKit::SetText(GenreDesc, _cfg->Desc);
    StaticHelper::SetImageSpriteByRes(GenreIcon.Get(), _cfg->GenreAtlas, _cfg->GenreIcon);
    ViewKit::SetText(GenreName, _cfg->Name);
    FillHeroes();
    FillGems();
}

void GenreItem::FillHeroes() {
    const HeroModel* roster = Model<HeroModel>();
    const std::vector<Engine::SceneObject*> entries =
        Entries(HeroTrans.Get(), Item.Get(), _cfg->Heros.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        Engine::SceneObject* entry = entries[i];
        const int32_t heroId = _cfg->Heros[i];
        // The ids and their resolved rows are parallel lists, and the second may be shorter.
        // Without a row the frame, icon and name are left alone, but the mask and the press are
        // still set.
        const cfg::Heros::HeroCfg* hero = i < _cfg->Heros_Ref.size() ? _cfg->Heros_Ref[i].Get() : nullptr;
        const ItemCfg* item = hero ? hero->ItemID_Ref.Get() : nullptr;
        auto* frame = ViewKit::Child<Engine::Image>(entry, "CommonItem/Views");
        if (item) {
            if (const cfg::RankToResCfg* res = ViewKit::RankRes(item->Quality))
                StaticHelper::SetImageSpriteByRes(frame, "Icon", res->CubeBgKye);
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(entry, "CommonItem/Views/Icon"),
                                              item->AltasName, item->Icon);
            ViewKit::SetText(ViewKit::Child<Engine::Text>(entry, "Name"), item->Name);
        }
        const bool owned = roster && roster->IsHave(heroId);
        ViewKit::SetActive(ViewKit::Child(entry, "CommonItem/Mask"), !owned);
        const int32_t type = item ? item->Type : 0;
        // The press works on copies taken during the fill, so a hero gained later counts as owned
        // here after the next fill.
        ViewKit::Bind(ViewKit::Child<Engine::Button>(entry, "CommonItem/Views"), [heroId, type, owned] {
            if (owned)
                ItemHelper::ShowItem(heroId, type, 1);
            else
                StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::GenToastDes1_Index));
        });
    }
}

void GenreItem::FillGems() {
    const ChapterModle* chapters = Model<ChapterModle>();
    // The highest chapter is the one not yet passed: at 5, four are passed, so a gem that unlocks
    // at 4 is open and one that unlocks at 5 is masked.
    const int32_t passed = chapters ? chapters->HighestChapter() - 1 : 0;
    const std::vector<Engine::SceneObject*> entries = Entries(GemTrans.Get(), Item.Get(), _cfg->Gems.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        Engine::SceneObject* entry = entries[i];
        const cfg::GenItemCfg* gem = i < _cfg->Gems_Ref.size() ? _cfg->Gems_Ref[i].Get() : nullptr;
        // Unlike a hero, a gem without a row has its entry hidden, and the loop goes on with the
        // next one.
        if (!gem) {
            entry->SetActive(false);
            continue;
        }
        // Every gem sits in the SR frame, whatever its own quality.
        if (const cfg::RankToResCfg* res = ViewKit::RankRes(cfg::TypeQuality::SR))
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(entry, "CommonItem/Views"),
                                              "Icon", res->CubeBgKye);
        StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(entry, "CommonItem/Views/Icon"),
                                          "IconGen", gem->Res);
        ViewKit::SetText(ViewKit::Child<Engine::Text>(entry, "Name"),
                         ViewKit::Colored(gem->Name, StaticHelper::GetColorByQuality(gem->Quality)));
        const bool locked = passed < gem->UnLockChapter;
        ViewKit::SetActive(ViewKit::Child(entry, "CommonItem/Mask"), locked);
        const int32_t unlock = gem->UnLockChapter;
        // The gem is held by pointer, so its row has to outlive this binding. The lock state is
        // the one found during the fill.
        ViewKit::Bind(ViewKit::Child<Engine::Button>(entry, "CommonItem/Views"), [gem, locked, unlock] {
            if (locked) {
                StaticHelper::ShowToast(ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::GenToastDes2_Index),
                                                            "{}", std::to_string(unlock)));
                return;
            }
            auto* ui = Lumo::UI::UIManager::Instance();
            if (!ui) return;
            auto param = std::make_shared<GenTipsViewParam>();
            param->Gen = std::make_shared<GenItem>(*gem);
            ui->OpenView<GenTipsView>(param).Forget();
        });
    }
}

// Applies the fold state to everything that depends on it. The body is laid out first and the
// callback runs last, because the list around the item needs the body's new size.
void GenreItem::RefreshExpendStatus() {
    ViewKit::SetActive(Buttom, _isExpand);
    const Engine::Color color = Hex(_isExpand ? ExpendColor : NotExpendColor);
    if (GenreIcon) GenreIcon->SetColor(color);
    if (GenreName) GenreName->SetColor(color);
    // Half a turn about x flips the arrow; y and z keep the angles that Init stored.
    if (Arrow) Arrow->SetLocalEulerAngles({_isExpand ? 180.0f : 0.0f, _arrowRot.y, _arrowRot.z});
    StaticHelper::SetImageSpriteByRes(TopBg.Get(), "Icon", _isExpand ? "Yindao_Di_1" : "Common_Frame_4_1");
    Rebuild(Buttom.Get());
    if (_expendAction) _expendAction();
}

// Runs on folding shut as well, where the seen check in RefreshRedDot ends the call early.
void GenreItem::OnClickExpand() {
    _isExpand = !_isExpand;
    RefreshExpendStatus();
    RefreshRedDot();
}

void GenreItem::RefreshRedDot() {
    if (!_cfg || !_genreRecommendViewModel || _genreRecommendViewModel->IsHaveShow(_cfg->Id)) return;
    // The flag is stored before the dot is drawn again, since SetRedDotInfo reads it back from the
    // model. The event goes out once per recommendation, as later presses return above.
    _genreRecommendViewModel->AddValueInDic(_cfg->Id);
    SetRedDotInfo();
    ViewKit::Send(RefreshRecommendRedDotEvent{});
}

void GenreItem::SetRedDotInfo() {
    // Without a row or a model nothing can be called seen, so the dot shows.
    const bool seen = _cfg && _genreRecommendViewModel && _genreRecommendViewModel->IsHaveShow(_cfg->Id);
    ViewKit::SetActive(RedDot, !seen);
}

// ---- GenreRecommendView ---------------------------------------------------------------------------

Engine::Task<> GenreRecommendView::OnPreload() {
    auto atlas = ResManager::LoadSpriteAtlasAsync(AtlasKey);
    co_await atlas;
    // Set after the wait, so that OnDestroy unloads the atlas only if this load came to its end.
    _atlasLoaded = true;
    auto base = UIViewOf::OnPreload();
    co_await base;
}

void GenreRecommendView::OnCreate() {
    UIViewOf::OnCreate();
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak_from_this());
}

void GenreRecommendView::OnShow() {
    UIViewOf::OnShow();
    if (!_controller) return;
    const Engine::Ref<const Engine::Component> self(_controller);
    LanguageManager::SafeSetText(self, "Bg/Top/Title", ViewKit::Text(CodeI18NCfg::GenreDes1_Index));
    RefreshGenres();
}

void GenreRecommendView::RefreshGenres() {
    Engine::RectTransform* rect = _controller->GenreRect.Get();
    Engine::SceneObject* item = _controller->GenreItemRef.Get();
    const cfg::Tables* t = ConfigManager::Tables();
    if (!rect || !t || !t->GenreRecommend) return;
    const auto& rows = t->GenreRecommend->DataList();
    // The items store this callback, so it holds the view weakly: it neither keeps a closed view
    // alive nor runs on one that is gone.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto refresh = [weak] {
        if (auto v = std::dynamic_pointer_cast<GenreRecommendView>(weak.lock())) v->RefreshRect();
    };
    while (item && static_cast<size_t>(rect->ChildCount()) < rows.size())
        Engine::SceneObject::Instantiate(item, rect);
    for (int i = 0; i < rect->ChildCount(); ++i) {
        Engine::SceneObject* child = rect->GetChild(i)->GetSceneObject();
        auto* genre = child->GetComponent<GenreItem>();
        // A child is used only if it has a row at its index and carries the item component;
        // otherwise it is hidden.
        const bool used = static_cast<size_t>(i) < rows.size() && genre && rows[static_cast<size_t>(i)];
        child->SetActive(used);
        if (used) genre->Init(*rows[static_cast<size_t>(i)], refresh);
    }
    // Needed besides the callbacks of Init, which do not run when the table is empty.
    RefreshRect();
}

void GenreRecommendView::RefreshRect() {
    Rebuild(_controller ? _controller->GenreRect.Get() : nullptr);
}

void GenreRecommendView::OnDestroy() {
    UIViewOf::OnDestroy();
    if (_atlasLoaded) ResManager::Unload(AtlasKey);
    // Reset so that a second call does not unload the atlas again.
    _atlasLoaded = false;
}

} // namespace Game::Runtime
