/*
 * Fills the competition's main screen from the model and turns its button presses into commands or
 * into other views. Creation looks up the model and system, binds the buttons, registers the
 * listeners and writes the fixed labels; each showing then redraws the changing blocks. Afterwards
 * single blocks are redrawn on their own: the challengers when tokens change or a refresh
 * succeeds, the refresh cost when YuanBao changes. Nothing here edits the player's tokens or
 * currency; a press sends a command and the screen follows the events. The two value listeners
 * hold a plain pointer to the view, so destruction has to take them off again.
 */
#include "game/features/competition/views/KungFuCompetitionView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/CompetitionScreens.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/views/CompetitionViewKit.h"
#include "game/features/home/profile/PlayerModel.h"
#include "startup/loader/Loader.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
using PlayerRankData = KungFuCompetitionModel::PlayerRankData;
namespace Kit = CompetitionViewKit;

// Gives 0 when the loader has no login info, so the comparison with ranking entries then simply
// looks for user id 0.
int32_t SelfUserId() {
    const auto info = Lumo::Game::Loader::TryInfo();
    return info ? info->userId : 0;
}

// Opens a view by its registered name; false when this build has none of that name.
bool OpenByName(const char* name) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(name);
    if (!ui || !entry) return false;
    // The opening task is let go, so true means that the opening was started, not that the view is
    // already on screen.
    ui->OpenView(entry->type).Forget();
    return true;
}

// An unknown name or an absent UI manager also reads as "not open", which makes Back() take the
// path that opens the hub.
bool IsOpenByName(const char* name) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(name);
    if (!ui || !entry) return false;
    auto views = ui->GetViews(entry->type);
    return views && !views->empty();
}

// The head of a ranking entry under its item: "CommonItem/Views" the frame, ".../Icon" the hero.
void DrawEntryHead(Engine::SceneObject* item, const PlayerRankData& entry) {
    Kit::DrawHead(ViewKit::Child<Engine::Image>(item, "CommonItem/Views"),
                  ViewKit::Child<Engine::Image>(item, "CommonItem/Views/Icon"), entry.icon);
}

} // namespace

std::string KungFuCompetitionView::RankText(int32_t rank) {
    // The limit itself is still shown exactly: 100 gives "100" and 101 gives "100+".
    return rank <= kShownRanks ? std::to_string(rank) : std::to_string(kShownRanks) + "+";
}

// Runs the steps that must happen once per view: lookups, colours, bindings and fixed texts. The
// lookups come first because the listeners registered further down end in methods that read _model
// and _system.
void KungFuCompetitionView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _model = a ? a->GetModel<KungFuCompetitionModel>() : nullptr;
    _system = a ? a->GetSystem<KungFuCompetitionSystem>() : nullptr;
    _enoughColor = Kit::ParseColor(kEnoughColor);
    _notEnoughColor = Kit::ParseColor(kNotEnoughColor);

    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Callbacks hold the view weakly and lock it only for the call, so a press or event that comes
    // after the view is gone does nothing, and the bindings don't keep the view alive.
    auto self = [weak] { return std::dynamic_pointer_cast<KungFuCompetitionView>(weak.lock()); };
    ViewKit::Bind(_controller->HeroRecruitBtn.Get(), [] {
        if (auto* arch = ViewKit::Architecture()) arch->SendCommand(EnterHeroRecruitCommands{});
    });
    ViewKit::Bind(_controller->BackBtn.Get(), [self] {
        if (auto v = self()) v->Back().Forget();
    });
    ViewKit::Bind(_controller->BattlefiledReportBtn.Get(), [] {
        if (auto* arch = ViewKit::Architecture()) arch->SendCommand(EnterBattlReportCommand{});
    });
    ViewKit::Bind(_controller->RankingBtn.Get(), [] { OpenByName("KungFuRankingRewardView"); });
    ViewKit::Bind(_controller->ZodEzuOrderBtn.Get(), [] { OpenByName("KungFuZodEzuOrderView"); });
    ViewKit::BindMember(_controller->RefreshBtn.Get(), self, &KungFuCompetitionView::OnClickRefresh);
    ViewKit::Bind(_controller->CareerRuleBtn.Get(), [] {
        if (const cfg::VerticalDefine* v = Kit::Vertical()) Kit::OpenRules(v->KungFuRule);
    });

    // Unlike the button callbacks, these listeners are members built on a raw this. OnDestroy must
    // hand the same two objects back, and _listening records that there is something to hand back.
    if (_system) _system->RegisterChallengeTokenChangeEvent(_tokenListener);
    ItemHelper::RegisterOnValueChanged(ItemFlag::YuanBao, _yuanBaoListener);
    _listening = true;
    ViewKit::Listen<SuccessRefreshChallengeEvent>(_controller->GetSceneObject(),
                                                  [self](const SuccessRefreshChallengeEvent&) {
                                                      if (auto v = self()) v->ShowChallengers();
                                                  });

    const Engine::Ref<const Engine::Component> root(_controller);
    // Labels from here on don't depend on the player's state, so they are written once and not in
    // OnShow. The paths are object names in the layout and have to change together with it.
    LanguageManager::SafeSetText(root, "Top/Text", ViewKit::Text(CodeI18NCfg::KungFuCoVDes3_Index) + ":");
    LanguageManager::SafeSetText(root, "Podium/My/Views/RecruitBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::KungFuCoVDes4_Index));
    LanguageManager::SafeSetText(root, "ViewButtom/ZodEzuOrderBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::KungFuOrder_Index));
    LanguageManager::SafeSetText(root, "ViewButtom/ZhangBaoBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::KungFuCoVDes1_Index));
    LanguageManager::SafeSetText(root, "ViewButtom/RankingBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::KungFuCoVDes2_Index));
    LanguageManager::SafeSetText(root, "Podium/RefreshBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::RefreshBtn_Index));
    for (const char* path : {"Podium/CenterPlayers/PlayerItem/ChallengeBtn/Text",
                             "Podium/CenterPlayers/PlayerItem (1)/ChallengeBtn/Text",
                             "Podium/CenterPlayers/PlayerItem (2)/ChallengeBtn/Text"})
        LanguageManager::SafeSetText(root, path, ViewKit::Text(CodeI18NCfg::ChallengeDes_Index));
}

void KungFuCompetitionView::OnShow() {
    UIViewOf::OnShow();
    ShowCareers();
    ShowTop3();
    ShowChallengers();
    ShowRefreshCost();
    ShowOwnInfo();
    ViewKit::SetActive(_controller->ZodEzuOrderBtn, StaticHelper::IsCanPay);
}

// Career i goes to child i of the strip, with its picture and name read from the Fetters table.
void KungFuCompetitionView::ShowCareers() {
    if (!_controller || !_model || !_controller->Careers) return;
    Engine::Transform* strip = _controller->Careers.Get();
    if (_model->Careers.empty()) {
        ViewKit::SetActive(strip->GetSceneObject(), false);
        return;
    }
    const cfg::Tables* t = ConfigManager::Tables();
    // More careers than the strip has places: the extra ones are not shown.
    const int count = std::min(static_cast<int>(_model->Careers.size()), strip->ChildCount());
    for (int i = 0; i < count; ++i) {
        const auto* row = t && t->Fetters ? t->Fetters->GetOrDefault(_model->Careers[i]) : nullptr;
        // A career without a table row is passed over but still uses up its index, so the careers
        // after it keep their own places.
        if (!row) continue;
        Engine::SceneObject* place = strip->GetChild(i)->GetSceneObject();
        StaticHelper::SetImageSpriteByRes(place->GetComponent<Engine::Image>(), row->AltasName, row->Icon);
        ViewKit::SetText(ViewKit::Child<Engine::Text>(place, "Name"), row->CareerName);
    }
}

// Places are filled by position after sorting, not by the rank number. The sort works on the
// model's own list, so other readers of that list see the new order too.
void KungFuCompetitionView::ShowTop3() {
    if (!_controller || !_model || !_model->Top3Player) return;
    std::vector<PlayerRankData>& top = *_model->Top3Player;
    // Entries arriving with ranks 3, 1, 2 are put in the order 1, 2, 3. Being stable, the sort
    // leaves entries of equal rank in the order they arrived, so a redraw doesn't swap them.
    std::stable_sort(top.begin(), top.end(),
                     [](const PlayerRankData& x, const PlayerRankData& y) { return x.rank < y.rank; });
    const int32_t self = SelfUserId();
    const size_t count = std::min(top.size(), _controller->Top3Players.size());
    for (size_t i = 0; i < count; ++i) {
        Engine::Transform* place = _controller->Top3Players[i].Get();
        if (!place) continue;
        Engine::SceneObject* o = place->GetSceneObject();
        const PlayerRankData& entry = top[i];
        const char* colour = entry.userId == self ? kSelfNameColor : kOtherNameColor;
        // The name is escaped before it is wrapped, since the text is read as rich text and markup
        // inside a player's name would otherwise mix with the colour tag around it.
        ViewKit::SetText(ViewKit::Child<Engine::Text>(o, "Top/Name"), std::string("<color=") + colour + ">" +
                                                                          Kit::EscapeRichText(entry.name) +
                                                                          "</color>");
        ViewKit::SetText(ViewKit::Child<Engine::Text>(o, "Top/Score/Num"), std::to_string(entry.score));
        DrawEntryHead(o, entry);
    }
}

// Redraws the challengers and binds their buttons anew. It runs on showing, after a successful
// refresh and on each token change, because the token count decides the colour of the cost.
void KungFuCompetitionView::ShowChallengers() {
    if (!_controller || !_model || !_controller->ChallengePlayers) return;
    Engine::Transform* items = _controller->ChallengePlayers.Get();
    // One token is the threshold: 0 gives the "not enough" colour, 1 or more the normal one. Only
    // the colour depends on it; the button sends its command either way.
    const bool enough = _model->ChallengeTokenNum() >= 1;
    const std::vector<PlayerRankData>& list = _model->ChallengePlayer;
    // More challengers than the template's items: the extra ones are not shown.
    const int count = std::min(static_cast<int>(list.size()), items->ChildCount());
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* o = items->GetChild(i)->GetSceneObject();
        const PlayerRankData& entry = list[i];
        ViewKit::SetText(ViewKit::Child<Engine::Text>(o, "Image/Ranking"), std::to_string(entry.rank));
        Kit::SetPlainText(ViewKit::Child<Engine::Text>(o, "Name"), entry.name);
        ViewKit::SetText(ViewKit::Child<Engine::Text>(o, "Score"), std::to_string(entry.score));
        DrawEntryHead(o, entry);
        if (auto* num = ViewKit::Child<Engine::Text>(o, "ChallengeBtn/Num"))
            num->SetColor(enough ? _enoughColor : _notEnoughColor);
        // The opponent's data is gathered into a command now and captured by value. Capturing
        // entry instead would leave the button with a reference into a list that a refresh can
        // replace.
        EnterHeroBattleCommand command;
        command.EnemyUserId = entry.userId;
        command.EnemyName = entry.name;
        command.EnemyIcon = entry.icon;
        command.EnemySkinId = entry.skinId;
        ViewKit::Bind(ViewKit::Child<Engine::Button>(o, "ChallengeBtn"), [command] {
            // The captured command is const inside the lambda, so each press sends a fresh copy
            // and the button can be pressed again with the same data.
            if (auto* arch = ViewKit::Architecture()) arch->SendCommand(EnterHeroBattleCommand(command));
        });
    }
}

void KungFuCompetitionView::ShowRefreshCost() {
    const cfg::VerticalDefine* v = Kit::Vertical();
    if (!_controller || !_system || !v || !_controller->RefreshCostNum) return;
    const cfg::item::Simple& cost = v->KungFuRefreshChallengeCost;
    ViewKit::SetText(_controller->RefreshCostNum, std::to_string(cost.Num));
    // The price comes from the config and doesn't change here; the colour does, which is why the
    // YuanBao listener calls this method again.
    _controller->RefreshCostNum->SetColor(_system->CostIsEnough(cost.Id, cost.Num) ? _enoughColor
                                                                                   : _notEnoughColor);
}

// Checks the cost again at the moment of the press instead of relying on the colour last drawn. It
// doesn't redraw the list itself: SuccessRefreshChallengeEvent leads to ShowChallengers.
void KungFuCompetitionView::OnClickRefresh() {
    const cfg::VerticalDefine* v = Kit::Vertical();
    auto* arch = ViewKit::Architecture();
    if (!_system || !v || !arch) return;
    const cfg::item::Simple& cost = v->KungFuRefreshChallengeCost;
    if (_system->CostIsEnough(cost.Id, cost.Num)) {
        arch->SendCommand(RefreshChallengePlayerCommand{});
        return;
    }
    const ItemCfg* item = ItemHelper::GetItemCfg(cost.Id);
    // The "{}" in the toast text is replaced by the name of the item that is short, or by nothing
    // when the item has no config row.
    CompetitionServices::Screens().ShowToast(ViewKit::ReplaceAll(
        ViewKit::Text(CodeI18NCfg::CommonToastDes1_Index), "{}", item ? item->Name : std::string()));
}

void KungFuCompetitionView::ShowOwnInfo() {
    auto* a = ViewKit::Architecture();
    const auto* player = a ? a->GetModel<GameLogic::Player::PlayerModel>() : nullptr;
    if (player) {
        Kit::DrawHead(_controller->MyHeadBg.Get(), _controller->MyHead.Get(),
                      std::optional<int32_t>(player->HeadPortraitId));
        Kit::SetPlainText(_controller->MyName.Get(), player->UserName);
    }
    // A player without a ranking record is shown past the limit with the starting score:
    // RankText(101) gives "100+", and the score reads 1000.
    const bool ranked = _model && _model->RankingDate.has_value();
    ViewKit::SetText(_controller->MyRank,
                     ranked ? RankText(_model->RankingDate->rank) : RankText(kShownRanks + 1));
    ViewKit::SetText(_controller->MyScore,
                     std::to_string(ranked ? _model->RankingDate->score : kDefaultScore));
}

// Makes sure there is a screen to return to before this one closes. If MainDungeonView is open
// already, the view closes at once; otherwise the hub is opened and waited for first.
Engine::Task<> KungFuCompetitionView::Back() {
    // Taken before the wait, because the view may be destroyed while the hub opens. After co_await
    // only the locked pointer may be used, not this.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    if (!IsOpenByName("MainDungeonView")) {
        auto hub = CompetitionServices::Screens().OpenChallengeHub();
        co_await hub;
    }
    if (auto v = weak.lock()) v->Close();
}

void KungFuCompetitionView::OnClose() {
    if (auto* arch = ViewKit::Architecture()) arch->SendCommand(ExitKungFuCompetitionCommand{});
    UIViewOf::OnClose();
}

// Takes off what OnCreate registered, and only if it got that far. Left registered, the listeners
// would call into a destroyed view on the next token or YuanBao change.
void KungFuCompetitionView::OnDestroy() {
    if (_listening) {
        // The system is looked up afresh rather than through _system, so when the architecture no
        // longer exists the call is just skipped.
        if (auto* a = ViewKit::Architecture())
            if (auto* system = a->GetSystem<KungFuCompetitionSystem>())
                system->UnRegisterChallengeTokenChangeEvent(_tokenListener);
        ItemHelper::UnRegisterOnValueChanged(ItemFlag::YuanBao, _yuanBaoListener);
        _listening = false;
    }
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
