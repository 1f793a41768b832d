// The currency top bars on the templates of the views that carry them: each bar node, cut out of
// the shipped template with its texts, is built and shows the counts of its sources.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/ui/Text.h"
#include "game/common/CommenTopBars.h"
#include "game/common/StaticHelper.h"
#include "tests/game/common/CommonViewFixture.h"

namespace CommonTest {
namespace {

// Reads a file below the source tree named at build time by GAME_SOURCE_DIR. A file that cannot be
// opened gives an empty string, which the JSON parser then rejects with an exception.
std::string ContentFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The node at a slash path under a template's root, or null.
const nlohmann::json* NodeAt(const nlohmann::json& root, const std::string& path) {
    // Walks down one name at a time. If several children share a name, the last one wins, because
    // the loop does not stop at a match. The result points into root, so root must outlive it.
    const nlohmann::json* node = &root;
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        const nlohmann::json* next = nullptr;
        if (node->contains("children"))
            for (const auto& child : (*node)["children"])
                if (child.value("name", "") == name) next = &child;
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

class TopBarTemplatesTest : public CommonViewTest {
protected:
    void SetUp() override {
        CommonViewTest::SetUp();
        // The shipped item table goes into the pack before Start, so that the item flags are
        // checked against the real configuration.
        logic.pack.sources["items_item"] = ContentFile("config/items_item.json");
        logic.Start();
    }
};

TEST_F(TopBarTemplatesTest, EachViewsBarShowsItsSources) {
    // One row per bar. A view can appear twice with different bars, so the view's name alone does
    // not identify a row.
    struct Case {
        const char* view;
        const char* node; // the bar's node under the view's root
        const char* type;
        std::vector<std::pair<const char*, std::string_view>> texts; // field, item flag
    };
    // Stamina is singled out because its text comes from CommenTopBar::StaminaText() and not from
    // the plain count format.
    const std::string_view stamina = ItemFlag::TiLi;
    const Case cases[] = {
        {"EquipAwakeView",
         "CommenTop",
         "CommenTopAwakeBaseData",
         {{"EnergyText", stamina}, {"AwakeStoneText", ItemFlag::AwakeStone}, {"YuanBao", ItemFlag::YuanBao}}},
        {"ExcellentLearnView",
         "Root/CommenTop",
         "CommenTopELearnBaseData",
         {{"ZhYuanText", ItemFlag::RezozoElement},
          {"JXExpRext", ItemFlag::JXExp},
          {"JXBrokenText", ItemFlag::JXBroken}}},
        {"ArtifactIntensifyView",
         "SiliverTopGo",
         "ArtifactTopBaseData",
         {{"Energy", stamina}, {"Silver", ItemFlag::Silver}, {"ArtifactDebris", ItemFlag::ArtifactDebris}}},
        {"ArtifactIntensifyView",
         "YuanBaoTopGo",
         "ArtifactURTopBaseData",
         {{"Energy", stamina}, {"YuanBao", ItemFlag::YuanBao}, {"ArtifactDebris", ItemFlag::ArtifactDebris}}},
        {"ArtifactStarRiseView",
         "SiliverTopGo",
         "ArtifactTopBaseData",
         {{"Energy", stamina}, {"Silver", ItemFlag::Silver}, {"ArtifactDebris", ItemFlag::ArtifactDebris}}},
        {"ArtifactStarRiseView",
         "YuanBaoTopGo",
         "ArtifactURTopBaseData",
         {{"Energy", stamina}, {"YuanBao", ItemFlag::YuanBao}, {"ArtifactDebris", ItemFlag::ArtifactDebris}}},
        {"EquipView",
         "CommenTop",
         "EquipOrCheatsTopBaseData",
         {{"IronNum", ItemFlag::Iron},
          {"SilverNum", ItemFlag::Silver},
          {"JiangHuLingNum", ItemFlag::JiangHuLing}}},
        {"CheatsView",
         "Root/CommenTop",
         "EquipOrCheatsTopBaseData",
         {{"IronNum", ItemFlag::Iron},
          {"SilverNum", ItemFlag::Silver},
          {"JiangHuLingNum", ItemFlag::JiangHuLing}}},
        {"KungFuCompetitionView", "CommenTop", "CommonTopKungFuBaseData", {{"YuanBao", ItemFlag::YuanBao}}},
    };
    // Gives the ten sources different counts: 12111, 23222, 34333 and so on up to 112110. They
    // still differ once shortened, such as 2.3万 and 3.4万, so a field wired to the wrong source
    // shows the wrong text.
    int64_t count = 1000;
    for (const auto& flag : {ItemFlag::TiLi, ItemFlag::AwakeStone, ItemFlag::YuanBao, ItemFlag::RezozoElement,
                             ItemFlag::JXExp, ItemFlag::JXBroken, ItemFlag::Silver, ItemFlag::ArtifactDebris,
                             ItemFlag::Iron, ItemFlag::JiangHuLing})
        ItemHelper::AddItemByFlag(flag, count += 11111);

    std::map<std::string, std::string> templates;
    for (const Case& c : cases) {
        // The parsed view lives for one round of the loop, and node points into it, so the bar is
        // copied out below before the round ends.
        const nlohmann::json view =
            nlohmann::json::parse(ContentFile("templates/" + std::string(c.view) + ".json"));
        const nlohmann::json* node = NodeAt(view, c.node);
        ASSERT_NE(node, nullptr) << c.view << "/" << c.node;
        // The bar's node on its own: its references lose the path down to it.
        nlohmann::json bar = *node;
        // For "Root/CommenTop" the prefix is "Root/CommenTop/", so a reference to
        // "Root/CommenTop/X/Y" becomes "X/Y". The slash at the end keeps a sibling whose name
        // merely begins the same way from matching.
        const std::string prefix = std::string(c.node) + "/";
        bool found = false;
        for (auto& component : bar["components"])
            if (component.value("type", "") == c.type) {
                found = true;
                // value refers into bar, so the assignment changes the copy that is dumped later.
                // Fields that are not strings, or that do not point below the node, stay as they
                // are.
                for (auto& [field, value] : component.items())
                    if (field != "type" && value.is_string() &&
                        value.get<std::string>().rfind(prefix, 0) == 0)
                        value = value.get<std::string>().substr(prefix.size());
            }
        // Does not stop the test, so one run reports every bar that lacks its component.
        EXPECT_TRUE(found) << c.view << " carries no " << c.type << " on " << c.node;
        // Some bars may be switched off in their view; here the node has to be active whatever the
        // template says.
        bar["active"] = true;
        // The type is part of the key because ArtifactIntensifyView and ArtifactStarRiseView each
        // supply two bars.
        templates[std::string(c.view) + "_" + c.type] = bar.dump();
    }
    // The cut-out templates are registered together before the first one is loaded by its key in
    // the loop below.
    AddTemplates(templates);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.type);
        auto* tmpl =
            Engine::Assets::LoadAssetAsync<Engine::ObjectTemplate>(std::string(c.view) + "_" + c.type)
                .WaitForCompletion();
        ASSERT_NE(tmpl, nullptr);
        Engine::SceneObject* built = tmpl->Instantiate();
        // Gives the new object a frame to start up before its texts are read.
        Engine::TestLoop::Frames(1);
        // Looked up through the base class, which would accept any kind of bar, so the type name
        // is compared afterwards to make sure that the right one was built.
        CommenTopBar* bar = built->GetComponent<CommenTopBar>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->TypeName(), std::string(c.type));
        const std::string shown = bar->Describe();
        for (const auto& [field, flag] : c.texts) {
            // The expected text is computed by the same helpers that format counts elsewhere, so
            // this checks the wiring of field to source and not the number format.
            const std::string text = flag == stamina
                                         ? CommenTopBar::StaminaText()
                                         : StaticHelper::LongFormat(ItemHelper::GetItemByFlag(flag)->LeftNum);
            // Describe() is searched for "field=text". The whole description is printed on
            // failure, which shows what the field held instead.
            EXPECT_NE(shown.find(std::string(field) + "=" + text), std::string::npos) << shown;
        }
        // Destroyed at once, so that no bar from an earlier row is still alive when the next one
        // is built.
        Engine::Object::DestroyImmediate(built);
    }
}

} // namespace
} // namespace CommonTest
