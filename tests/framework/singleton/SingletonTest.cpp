/*
 * Checks singletons that are plain objects with no scene behind them: lazy creation, disposal, the
 * private-constructor rule and first reads from several threads. Instances and the counter g_inits
 * outlive a case, so those that count dispose the old instance first and then set the counter to
 * zero.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/singleton/Singleton.h"
#include "framework/singleton/SingletonProperty.h"

namespace LS = Lumo::Singleton;

namespace {

std::atomic<int> g_inits{0};

// The constructor is private and SingletonCreator is a friend, the form the singleton template
// demands; OpenDoor below breaks it on purpose.
class Analytics : public LS::Singleton<Analytics> {
    friend class LS::SingletonCreator;
    // Numbers the objects in order of construction, so a new instance can be told from an old one
    // that is still held.
    Analytics() { serial = ++made; }

public:
    static constexpr std::string_view ClassName = "Analytics";
    void OnSingletonInit() override { ++g_inits; }
    static inline std::atomic<int> made{0};
    int serial = 0;
    int value = 0;
};

class OpenDoor : public LS::Singleton<OpenDoor> {
public:
    // The text of the refusal starts with this full name.
    static constexpr std::string_view FullClassName = "Game.Runtime.OpenDoor";
    OpenDoor() = default;
};

class Settings : public LS::ISingleton {
    friend class LS::SingletonCreator;
    Settings() = default;

public:
    static constexpr std::string_view ClassName = "Settings";
    void OnSingletonInit() override { ++g_inits; }
};

} // namespace

// Plain singletons live for the whole process; each case starts from a disposed one.
TEST(SingletonTest, CreatedOnceThenDisposedAndCreatedAgain) {
    // Instance() creates an object if there is none, which runs the set-up hook; hence the counter
    // is cleared after this line and not before.
    Analytics::Instance().Dispose();
    g_inits = 0;
    Analytics& a = LS::Singleton<Analytics>::Instance();
    EXPECT_EQ(&Analytics::Instance(), &a);
    EXPECT_EQ(g_inits, 1);

    a.value = 7;
    int firstSerial = a.serial;
    a.Dispose();
    Analytics& b = Analytics::Instance();
    EXPECT_NE(b.serial, firstSerial);
    EXPECT_EQ(g_inits, 2);
    EXPECT_EQ(a.value, 7) << "a disposed instance stays usable by whoever holds it";
    b.Dispose();
}

TEST(SingletonTest, PublicConstructorIsRefusedEveryTime) {
    // The second round shows that the first failure left nothing behind that a later read would
    // return.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            OpenDoor::Instance();
            FAIL() << "expected an error";
        } catch (const Lumo::InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "Game.Runtime.OpenDoor中不存在私有的无参构造函数");
        }
    }
}

TEST(SingletonTest, ConcurrentFirstReadsCreateOneInstance) {
    Analytics::Instance().Dispose();
    g_inits = 0;
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes to its own slot and the vector never
    // reallocates under them.
    std::vector<Analytics*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = &Analytics::Instance(); });
    for (auto& t : threads)
        t.join();
    for (auto* p : seen)
        EXPECT_EQ(p, seen[0]);
    // Equal pointers alone could hide a second object that was built and dropped; the count shows
    // the set-up ran once.
    EXPECT_EQ(g_inits, 1);
}

TEST(SingletonTest, PropertyFormHasItsOwnInstance) {
    LS::SingletonProperty<Settings>::Dispose();
    g_inits = 0;
    Settings& s = LS::SingletonProperty<Settings>::Instance();
    EXPECT_EQ(&LS::SingletonProperty<Settings>::Instance(), &s);
    EXPECT_EQ(g_inits, 1);
    // Settings has no Instance() of its own. The property template holds the object, and disposing
    // there makes the next read build and set up another.
    LS::SingletonProperty<Settings>::Dispose();
    LS::SingletonProperty<Settings>::Instance();
    EXPECT_EQ(g_inits, 2);
}
