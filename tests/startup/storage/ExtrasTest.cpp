// The pieces nothing in the game calls: the JSON shapes of engine values and the mini-game
// keyboard bridge.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Color32.h"
#include "engine/core/Loop.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectOffset.h"
#include "framework/base/Exceptions.h"
#include "startup/storage/ByteDanceInput.h"
#include "startup/storage/JsonTypeRegister.h"

namespace {

using Lumo::Json::JsonTypeRegister;
using Lumo::Json::JsonWriterExtension;

// First in this file: nothing has registered yet when the program runs its cases in order.
TEST(JsonTypeRegisterTest, TheFirstUseRegisters) {
    // No Register call precedes this export, so the registered flag checked afterwards can only
    // come from the export itself. A Register call placed ahead of it would leave the first use
    // untested.
    EXPECT_EQ(JsonTypeRegister::Export(Engine::Vector2{1, 2}).dump(), R"({"x":1.0,"y":2.0})");
    EXPECT_TRUE(JsonTypeRegister::IsRegistered());
}

TEST(JsonTypeRegisterTest, WritesEngineValuesAsPlainObjects) {
    JsonTypeRegister::Register();
    JsonTypeRegister::Register(); // a second call changes nothing
    ASSERT_TRUE(JsonTypeRegister::IsRegistered());
    // The dumped text is compared, so key order and number form count as well: colour channels
    // print as integers, vector parts with a fraction.
    EXPECT_EQ(JsonTypeRegister::Export(Engine::Color32(10, 20, 30, 255)).dump(),
              R"({"r":10,"g":20,"b":30,"a":255})");
    EXPECT_EQ(JsonTypeRegister::Export(Engine::Vector2{1.5f, -2.0f}).dump(), R"({"x":1.5,"y":-2.0})");
    // The arguments are centre and size, not two corners. Read as corners, (1,2,3) and (4,6,8)
    // would give a size of (3,4,5).
    EXPECT_EQ(JsonTypeRegister::Export(Engine::Bounds({1, 2, 3}, {4, 6, 8})).dump(),
              R"({"center":{"x":1.0,"y":2.0,"z":3.0},"size":{"x":4.0,"y":6.0,"z":8.0}})");
    // The initialiser runs left, right, top, bottom, while the JSON runs top, left, bottom, right.
    // Four different numbers make a swapped side show up.
    EXPECT_EQ(JsonTypeRegister::Export(Engine::RectOffset{1, 2, 3, 4}).dump(),
              R"({"top":3,"left":1,"bottom":4,"right":2})");
    EXPECT_EQ(JsonTypeRegister::Export(Engine::Rect{1, 2, 3, 4}).dump(),
              R"({"x":1.0,"y":2.0,"width":3.0,"height":4.0})");
    // An unknown class name gives null instead of throwing, while a null writer on the next line
    // is an argument error.
    EXPECT_EQ(JsonTypeRegister::ImportType("No.Such.Class"), nullptr);
    EXPECT_THROW(JsonWriterExtension::WriteProperty(nullptr, "x", int64_t(1)), Lumo::ArgumentError);
}

class ByteDanceInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = Engine::SceneObject::Create("Field");
        field = object->AddComponent<Engine::InputField>();
        bridge = object->AddComponent<Lumo::Components::Input::ByteDanceInput>();
        // The bridge picks up its input field when it starts, so a frame has to pass before the
        // cases use it.
        Engine::TestLoop::Frames(1);
    }
    Engine::SceneObject* object = nullptr;
    Engine::InputField* field = nullptr;
    Lumo::Components::Input::ByteDanceInput* bridge = nullptr;
};

TEST_F(ByteDanceInputTest, ConfirmedTextThatFailsTheCheckBecomesSixAsterisks) {
    ASSERT_EQ(bridge->input.Get(), field) << "taken from the same object at start";
    std::string checkedFor;
    bridge->authId = [] { return std::string("open-id"); };
    // The pair's first part says whether the text passes. The task is already complete when
    // returned, so the cases can look at the field right after confirming, without running frames.
    bridge->sensitiveWordCheck = [&](std::string text, std::string auth) {
        checkedFor = auth;
        return Engine::Task<std::pair<bool, std::string>>::FromResult(
            std::pair<bool, std::string>{text.find("坏") == std::string::npos, "sensitive"});
    };
    // Typing shows the text unchecked; the check belongs to the confirm. The name has eight
    // characters, so the six asterisks are a fixed replacement, not one per character.
    bridge->OnKeyboardInput("一个很长的坏名字");
    EXPECT_EQ(field->GetText(), "一个很长的坏名字");
    bridge->OnKeyboardConfirm(field->GetText());
    EXPECT_EQ(field->GetText(), "******");
    EXPECT_EQ(checkedFor, "open-id");
    // A passing text after a refused one shows that the asterisks do not stick.
    bridge->OnKeyboardInput("好");
    bridge->OnKeyboardConfirm("好");
    EXPECT_EQ(field->GetText(), "好");

    // Without a check (as on a phone) every text passes.
    bridge->sensitiveWordCheck = nullptr;
    bridge->OnKeyboardInput("坏");
    bridge->OnKeyboardConfirm("坏");
    EXPECT_EQ(field->GetText(), "坏");
}

TEST_F(ByteDanceInputTest, ThePlatformsCheckIsTheDefaultAndPassesEveryText) {
    auto* fresh =
        Engine::SceneObject::Create("Other")->AddComponent<Lumo::Components::Input::ByteDanceInput>();
    // No frame has run since the component was added, so the check is connected before start.
    ASSERT_TRUE(fresh->sensitiveWordCheck) << "connected to the platform's check";
    auto check = fresh->sensitiveWordCheck("坏", "open-id");
    // This task may need frames to finish, so its result is read only once it is known to be
    // complete.
    Engine::TestLoop::Frames(2);
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_TRUE(check.Result().first);
}

TEST_F(ByteDanceInputTest, AFieldThatTakesNoInputKeepsItsText) {
    // The text goes in before the field is locked, so the case does not depend on how SetText
    // treats a read-only field.
    field->SetText("old");
    field->SetReadOnly(true);
    bridge->OnKeyboardInput("new");
    EXPECT_EQ(field->GetText(), "old");
}

} // namespace
