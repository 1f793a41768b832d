// The registration order of the architecture: rows in table order, every model's OnInit before
// the first system's, a feature not built yet skipped with a line naming it, a bad table refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/architecture/LocalArchitecture.h"
#include "startup/loader/GameArchitecture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Game::Runtime;
using Kind = ArchitectureEntry::Kind;

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

struct Ad : Lumo::Architecture::IUtility {};
struct BagModel : Lumo::Architecture::AbstractModel {
    void OnInit() override { Calls().push_back("BagModel"); }
};
struct ShopModel : Lumo::Architecture::AbstractModel {
    void OnInit() override { Calls().push_back("ShopModel"); }
};
struct RedDotSystem : Lumo::Architecture::AbstractSystem {
    void OnInit() override {
        // Every model is initialised before the first system.
        Calls().push_back("RedDotSystem");
        EXPECT_NE(GetModel<ShopModel>(), nullptr);
    }
};

class OrderedArchitecture : public Lumo::Architecture::Architecture<OrderedArchitecture> {
public:
    static inline ArchitectureOrder order;

protected:
    void Init() override { RegisterInOrder(*this, order); }
};

TEST(GameArchitectureTest, RegistersInTableOrderAndSkipsWhatIsNotBuilt) {
    OrderedArchitecture::order = {
        {Kind::Utility, "IAd", [](auto& a) { a.RegisterUtility(std::make_shared<Ad>()); }},
        ModelEntry<BagModel>("ItemSaveData"),
        Missing(Kind::Model, "MallModel"),
        ModelEntry<ShopModel>("ShopModel"),
        SystemEntry<RedDotSystem>("RedDotSystem"),
        Missing(Kind::System, "PushCardSystem"),
    };
    auto* a = OrderedArchitecture::Interface();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"BagModel", "ShopModel", "RedDotSystem"}));
    EXPECT_NE(a->GetUtility<Ad>(), nullptr);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Info,
                                                  "model MallModel is not built yet: skipped"));
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Info,
                                                  "system PushCardSystem is not built yet: skipped"));
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Info, "4 of 6 registered"));
}

TEST(GameArchitectureTest, ATableOutOfOrderOrWithATwiceListedRowIsRefused) {
    const ArchitectureOrder cases[] = {
        {Missing(Kind::System, "RedDotSystem"), Missing(Kind::Model, "ShopModel")},
        {Missing(Kind::Model, "ShopModel"), Missing(Kind::Utility, "IAd")},
        {Missing(Kind::Model, "ShopModel"), Missing(Kind::Model, "ShopModel")},
    };
    for (const auto& order : cases) {
        int registered = 0;
        ArchitectureOrder withProbe = order;
        withProbe.insert(withProbe.begin(), {Kind::Utility, "Probe", [&](auto&) { ++registered; }});
        // A local architecture: the static one is built once, by the case above, in any order.
        Lumo::Architecture::LocalArchitecture local;
        EXPECT_THROW(RegisterInOrder(local, withProbe), Lumo::InvalidOperationError);
        EXPECT_EQ(registered, 0) << "nothing is registered from a bad table";
    }
}

} // namespace
