/*
 * Sets up a small competition world in which a test can open a screen and read what it shows.
 * SetUp writes the tables as JSON into the logic pack, and Start loads them and builds the
 * architecture with its models, system and cloud, so a test that changes a table must do so
 * between the two. After Start a test fills the model, opens a view and checks it through helpers
 * that look nodes up by path. One clock value feeds the server time and the round's end, and the
 * recording screens and cloud keep what the competition asked of them.
 */
#pragma once
// The competition's screens on the game's templates: the common test items with heroes 30001 (R)
// and 30002 (SR), their head frames, careers 1 and 2, three rank bands (1, 4-10, 101 on), a refresh
// for 10 YuanBao, the screens' texts, the competition's state and system on the test architecture,
// the player logged in as user 7777, and screens that record what the competition asked for.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ColorUtility.h"
#include "engine/core/Loop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/StaticHelper.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/Register.h"
#include "game/features/home/profile/PlayerModel.h"
#include "startup/loader/Loader.h"
#include "tests/fixtures/content/ShippedContent.h"
#include "tests/game/common/CommonViewFixture.h"
#include "tests/game/features/competition/CompetitionFixture.h"

namespace CompetitionViewsTest {

using namespace Game::Runtime;
using PlayerRankData = KungFuCompetitionModel::PlayerRankData;
using BeChallengeData = KungFuCompetitionModel::BeChallengeData;

inline constexpr int32_t kSelf = 7777;

// Both heroes have the same base values and differ in id and career only. The ids match the icons
// given to ranks and records, such as "30001".
inline constexpr const char* kHeroes = R"([
 {"ID": 30001, "ItemID": 30001, "Careers": [1], "BaseAttack": 100, "BaseDef": 50, "BaseHP": 1000},
 {"ID": 30002, "ItemID": 30002, "Careers": [2], "BaseAttack": 100, "BaseDef": 50, "BaseHP": 1000}])";
// The N frame belongs to neither hero; it is the one a row falls back to when its icon names no
// hero.
inline constexpr const char* kFrames = R"([
 {"Quality": "N", "AtlasName": "IconFrame", "Icon": "frame_N"},
 {"Quality": "R", "AtlasName": "IconFrame", "Icon": "frame_R"},
 {"Quality": "SR", "AtlasName": "IconFrame", "Icon": "frame_SR"}])";
inline constexpr const char* kCareers = R"([
 {"ID": 1, "CareerName": "剑客", "Type": "CareerFetter", "AltasName": "IconCareer", "Icon": "career_1"},
 {"ID": 2, "CareerName": "刀客", "Type": "CareerFetter", "AltasName": "IconCareer", "Icon": "career_2"}])";
inline constexpr const char* kBands = R"([
 {"Id": 1, "Ranking": {"Min": 5, "Max": 5}, "Rewards": [{"Id": 1002, "Num": 500}, {"Id": 1001, "Num": 90}]},
 {"Id": 2, "Ranking": {"Min": 4, "Max": 10}, "Rewards": [{"Id": 1002, "Num": 300}]},
 {"Id": 3, "Ranking": {"Min": 101}, "Rewards": [{"Id": 1001, "Num": 50}]}])";
// The refresh is paid with item 1002, the same item that SetYuanBao sets, so SetYuanBao(10) covers
// exactly one refresh and SetYuanBao(9) none.
inline constexpr const char* kVertical = R"({"KungFuCompetitionUnlockChapter": 2,
 "KungFuCompetitionEveryDaySettlementTime": {"Hour": 21, "Minute": 0, "Second": 0},
 "KungFuRefreshChallengeCost": {"Id": 1002, "Num": 10}, "KungFuRule": "规则正文",
 "KungFuRecruitRule": "招募规则", "KungFuHeroTeamRule": "阵容规则"})";
// The views' texts, as shipped.
inline std::string Texts() {
    // The result is JSON text, which SetUp parses and lays over the texts already in the pack. A
    // screen text that a new case compares has to be added to this list.
    return TestSupport::ShippedTexts(
        {"KungFuCoVDes1", "KungFuCoVDes2",   "KungFuCoVDes3",    "KungFuCoVDes4",    "KungFuCoVDes6",
         "KungFuCoVDes7", "KungFuCoVDes8",   "KungFuCoVDes9",    "KungFuOrder",      "RefreshBtn",
         "ChallengeDes",  "RuleDesc",        "CommonToastDes1",  "EndRemainTimeDes", "GetDesc",
         "HasGetDesc",    "KungFuToastDes9", "KungFuToastDes10", "KungFuToastDes11", "KungFuToastDes12"});
}
using TestSupport::ShippedText;

// Records whose team a challenge asks for, and answers with none (the challenge then stops).
class TeamAskingCloud final : public CompetitionCloud {
public:
    // Player ids in the order they were asked for, repeats included, so a case can check both who
    // was asked and how often.
    std::vector<int32_t> asked;
    Engine::Task<std::optional<Game::Service::Protocol::PlayerBattleDataV2>>
    GetBattleTeamDataV2(int32_t userId) override {
        // Noted before the empty answer is given, so the id is on record even though the challenge
        // goes no further.
        asked.push_back(userId);
        co_return std::nullopt;
    }
};

class CompetitionViewTest : public CommonTest::CommonViewTest {
protected:
    void SetUp() override {
        // The base comes first: the lines below add to its pack, and the text table it provides is
        // parsed and must already be valid JSON.
        CommonViewTest::SetUp();
        Lumo::Utils::TimeUtil::SetServerTime(clock);
        Lumo::Game::LoaderInfo login;
        login.userId = kSelf;
        login.authId = "tap-7777";
        Lumo::Game::Loader::SaveLoaderInfo(&login);
        RegisterCompetition();
        auto& sources = logic.pack.sources;
        // These tables are replaced whole, so a screen finds just the rows given above.
        sources["heros_hero"] = kHeroes;
        sources["individuation_headportrait"] = kFrames;
        sources["heros_fetters"] = kCareers;
        sources["kungfucompetition_kungfurankingreward"] = kBands;
        sources["vertical"] = kVertical;
        nlohmann::json texts = nlohmann::json::parse(sources["codei18n"]);
        // Merged instead of replaced: a key in both takes the shipped text, and the base's other
        // texts stay for the common views.
        texts.update(nlohmann::json::parse(Texts()));
        sources["codei18n"] = texts.dump();
    }
    void TearDown() override {
        CompetitionServices::SetScreens(nullptr);
        CommonViewTest::TearDown();
        // Dropped last, so it is still alive while the base tears down. CommonServices was given
        // only its raw address and does not keep it alive.
        architecture.reset();
    }
    // The tables loaded and the competition started on an architecture of the case's own.
    void Start() {
        logic.Start();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        CommonServices::Architecture() = architecture.get();
        screens = std::make_shared<CompetitionTest::RecordingCompetitionScreens>();
        CompetitionServices::SetScreens(screens);
        player = std::make_shared<GameLogic::Player::PlayerModel>();
        architecture->RegisterModel(player);
        architecture->RegisterModel(std::make_shared<KungFuCompetitionModel>());
        auto system = std::make_shared<KungFuCompetitionSystem>();
        // The fixture keeps its own reference, so a case can read `asked` while the system uses
        // the same object. The cloud is set, and the models are registered, before the system is,
        // so the system finds them from the start.
        cloud = std::make_shared<TeamAskingCloud>();
        system->SetCloud(cloud);
        architecture->RegisterSystem(system);
    }
    // What a challenge needs before the opponent's team is asked for: the round open, a token and
    // a defence team.
    void ReadyToChallenge() {
        System().IsUnlockKungFuCompetition = true;
        // One hour ahead of the case's clock: 1800000000 + 3600 = 1800003600. Advance(3600) would
        // bring the time exactly to the reset.
        Model().ResetTime = clock + 3600;
        Model().SetChallengeTokenNum(1);
        Model().SaveTeam({CombatPrepareHero(30001, 0)});
    }
    // Moves the stored clock and the server time together, so steps add up: two calls with 60
    // leave both 120 seconds on. Setting the server time alone would put later uses of `clock` out
    // of step.
    void Advance(double seconds) {
        clock += seconds;
        Lumo::Utils::TimeUtil::SetServerTime(clock);
    }
    // Model and System dereference the architecture, which is null until Start has run.
    KungFuCompetitionModel& Model() { return *architecture->GetModel<KungFuCompetitionModel>(); }
    KungFuCompetitionSystem& System() { return *architecture->GetSystem<KungFuCompetitionSystem>(); }

    static PlayerRankData Rank(int32_t userId, std::string name, std::string icon, int32_t score,
                               int32_t rank) {
        PlayerRankData r;
        r.userId = userId;
        r.name = std::move(name);
        r.icon = std::move(icon);
        r.skinId = 1;
        r.score = score;
        r.rank = rank;
        return r;
    }
    static bool Tap(Lumo::UI::UIView* view, const std::string& path) {
        // The base must be named here. This Tap hides the inherited one, and a plain call would
        // turn the C string back into a std::string and call itself without end.
        return CommonViewTest::Tap(view, path.c_str());
    }
    // An item the player has no entry for counts as 0, the same as one used up.
    static int64_t Count(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    template <class V> static bool IsOpen() {
        auto views = Manager()->GetViews(typeid(V));
        // The manager may return no list for a view type or an empty one; both mean that it is not
        // open.
        return views && !views->empty();
    }
    static void SetYuanBao(int64_t n) {
        ItemHelper::AddItem(1002, 0);
        // Sets the amount outright and does not add to it, so earlier contents don't matter. If
        // there is still no entry for the item, nothing is set.
        if (Item* item = ItemHelper::GetItem(1002)) item->SetLeftNum(n);
    }
    static std::string TextAt(Lumo::UI::UIView* view, const std::string& path) {
        Engine::SceneObject* o = At(view, path.c_str());
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    static std::string ColorAt(Lumo::UI::UIView* view, const std::string& path) {
        Engine::SceneObject* o = At(view, path.c_str());
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? "#" + Engine::ColorUtility::ToHtmlStringRGB(t->GetColor()) : "<none>";
    }
    // Unlike TextAt, a missing node, a missing image and an image without a sprite all give an
    // empty string, so an empty result does not tell which of them it was.
    static std::string SpriteAt(Lumo::UI::UIView* view, const std::string& path) {
        Engine::SceneObject* o = At(view, path.c_str());
        auto* i = o ? o->GetComponent<Engine::Image>() : nullptr;
        return i && i->GetSprite() ? i->GetSprite()->name : "";
    }
    // The shown rows of a recycling list at `path` (its viewport's content), in order.
    static std::vector<Engine::SceneObject*> Rows(Lumo::UI::UIView* v,
                                                  const char* path = "List/Viewport/Content") {
        std::vector<Engine::SceneObject*> rows;
        Engine::SceneObject* content = At(v, path);
        for (int i = 0; content && i < content->GetTransform()->ChildCount(); ++i) {
            Engine::SceneObject* row = content->GetTransform()->GetChild(i)->GetSceneObject();
            // Recycled rows stay under the content while inactive, so counting children would
            // include them. ActiveSelf looks at the row alone, so a hidden parent does not remove
            // it from the result. If the content is not found the list is empty.
            if (row->ActiveSelf()) rows.push_back(row);
        }
        return rows;
    }
    static bool ShownAt(Lumo::UI::UIView* view, const std::string& path) {
        Engine::SceneObject* o = At(view, path.c_str());
        return o && o->ActiveInHierarchy();
    }

    // The case's present time in seconds. It is a fixed value, so results don't depend on the
    // machine's clock; change it through Advance once SetUp has run.
    double clock = 1'800'000'000;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::shared_ptr<CompetitionTest::RecordingCompetitionScreens> screens;
    std::shared_ptr<GameLogic::Player::PlayerModel> player;
    std::shared_ptr<TeamAskingCloud> cloud;
};

} // namespace CompetitionViewsTest
