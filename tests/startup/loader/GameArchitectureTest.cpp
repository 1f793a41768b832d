// The registration order of the architecture: rows in table order, every model's OnInit before
// the first system's, a bad table refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/architecture/LocalArchitecture.h"
#include "startup/loader/GameArchitecture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Game::Runtime;
using Kind = ArchitectureEntry::Kind;

// A function-local static is built on the first call, so the list exists whenever the first OnInit
// runs. It lives for the whole process and nothing here clears it; the exact comparison in the
// first test relies on that being the one place where these types are initialised.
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
        // The lookup is made from inside OnInit on purpose: it passes when ShopModel is already
        // registered by the time a system starts.
        EXPECT_NE(GetModel<ShopModel>(), nullptr);
    }
};

class OrderedArchitecture : public Lumo::Architecture::Architecture<OrderedArchitecture> {
public:
    // Init takes no arguments, so the table reaches it through this static. It must be filled
    // before the first call to Interface(), which builds the instance and runs Init.
    static inline ArchitectureOrder order;

protected:
    void Init() override { RegisterInOrder(*this, order); }
};

TEST(GameArchitectureTest, RegistersInTableOrder) {
    // One utility, two models and one system give the "4 registered" checked below. BagModel is
    // listed as "ItemSaveData", while the call list holds the text its OnInit pushes, so the two
    // names differ.
    OrderedArchitecture::order = {
        {Kind::Utility, "IAd", [](auto& a) { a.RegisterUtility(std::make_shared<Ad>()); }},
        ModelEntry<BagModel>("ItemSaveData"),
        ModelEntry<ShopModel>("ShopModel"),
        SystemEntry<RedDotSystem>("RedDotSystem"),
    };
    auto* a = OrderedArchitecture::Interface();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"BagModel", "ShopModel", "RedDotSystem"}));
    EXPECT_NE(a->GetUtility<Ad>(), nullptr);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Info, "4 registered"));
}

TEST(GameArchitectureTest, ATableOutOfOrderWithATwiceListedRowOrARowWithoutRegistrationIsRefused) {
    const auto model = [](const char* name) { return ModelEntry<ShopModel>(name); };
    const auto system = [](const char* name) { return SystemEntry<RedDotSystem>(name); };
    // In order: a system before a model, a utility after a model, the same row twice, and a model
    // row whose registration function is empty.
    const ArchitectureOrder cases[] = {
        {system("RedDotSystem"), model("ShopModel")},
        {model("ShopModel"), {Kind::Utility, "IAd", [](auto&) {}}},
        {model("ShopModel"), model("ShopModel")},
        {model("ShopModel"), {Kind::Model, "MallModel", {}}},
    };
    for (const auto& order : cases) {
        int registered = 0;
        ArchitectureOrder withProbe = order;
        // The probe is a valid utility row placed first, and its registration just counts. If rows
        // were registered while the table was still being checked, the count would be 1 when the
        // bad row was met; 0 shows that the whole table is checked first.
        withProbe.insert(withProbe.begin(), {Kind::Utility, "Probe", [&](auto&) { ++registered; }});
        // A local architecture: the static one is built once, by the case above, in any order.
        Lumo::Architecture::LocalArchitecture local;
        EXPECT_THROW(RegisterInOrder(local, withProbe), Lumo::InvalidOperationError);
        EXPECT_EQ(registered, 0) << "nothing is registered from a bad table";
    }
}

} // namespace
