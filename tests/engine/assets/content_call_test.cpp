// Content-bound calls: a button's click and an animation event call component operations named
// in content; bad names and arguments are refused when the file loads; copies call their own.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

using namespace hl;

namespace {

// Checks that calls named in content reach component methods with the right argument, from a
// button's click as well as from an animation event. The probe registers an operation for each
// argument kind it tests and logs what it receives as text, so comparing its list checks the order
// of calls too. Click tests build a template from JSON text, make a copy with Instantiate and
// press the copy's button; animation tests parse a controller and tick an Animator by hand. The
// fixture resets the engine's shared state before and after each test, and releases loaded content
// ahead of the closing reset.
class CallProbe : public Behaviour {
public:
    // Content reaches these as "CallProbe." plus the name given here. The bound method's signature
    // decides which "arg" is accepted: nothing, an integer, a number, true or false, or text.
    static void Reflect(TypeBuilder<CallProbe>& t) {
        t.Method("Ping", &CallProbe::Ping)
            .Method("Count", &CallProbe::Count)
            .Method("Scale", &CallProbe::Scale)
            .Method("Flag", &CallProbe::Flag)
            .Method("Say", &CallProbe::Say);
    }
    void Ping() { calls.push_back("ping"); }
    void Count(int n) { calls.push_back("count " + std::to_string(n)); }
    // Cuts the text to four characters because std::to_string prints six decimals: 0.5 gives
    // "0.500000", logged as "scale 0.50".
    void Scale(float f) { calls.push_back("scale " + std::to_string(f).substr(0, 4)); }
    void Flag(bool b) { calls.push_back(b ? "flag on" : "flag off"); }
    void Say(const std::string& s) { calls.push_back("say " + s); }
    std::vector<std::string> calls;
};
HL_REGISTER_COMPONENT(CallProbe);

// The text is passed in directly; the path given here serves as the address that error messages
// begin with.
GameObject* Build(const std::string& text, std::string* error) {
    return ContentLoader::BuildTemplate(Json::parse(text), "prefabs/calls.json", error);
}

class ContentCallTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override {
        ContentLoader::ReleaseAll();
        ResetEngineState();
    }
};

TEST_F(ContentCallTest, AClickCallsTheBoundOperationsInOrderBeforeRunTimeListeners) {
    std::string error;
    // A call without "target" goes to the object that holds the button, so Ping, Scale and Flag
    // land on "Ok", while Count and Say are sent to the object whose id is "sounds".
    GameObject* t = Build(R"({"name": "Panel", "children": [
        {"id": "sounds", "name": "Sounds", "components": [{"type": "CallProbe"}]},
        {"name": "Ok", "components": [{"type": "CallProbe"}, {"type": "Button", "onClick": [
            {"call": "CallProbe.Ping"},
            {"call": "CallProbe.Count", "arg": 3, "target": {"ref": "sounds"}},
            {"call": "CallProbe.Scale", "arg": 0.5},
            {"call": "CallProbe.Flag", "arg": true},
            {"call": "CallProbe.Say", "arg": "hi", "target": {"ref": "sounds"}}]}]}]})",
                          &error);
    ASSERT_NE(t, nullptr) << error;
    GameObject* panel = Instantiate(t);
    CallProbe* sounds = panel->transform()->GetChild(0)->gameObject()->GetComponent<CallProbe>();
    GameObject* ok = panel->transform()->GetChild(1)->gameObject();
    Button* button = ok->GetComponent<Button>();
    // Bound calls and the run-time listener append to this one list, which is what lets the test
    // see that the listener runs last. The pointer is good only while the copy's probe lives.
    std::vector<std::string>* order = &ok->GetComponent<CallProbe>()->calls;
    button->onClick().AddListener([order] { order->push_back("listener"); });
    button->onClick().RemoveAllListeners();  // run-time listeners only; bound calls stay
    button->onClick().AddListener([order] { order->push_back("listener"); });

    button->Press();

    EXPECT_EQ(*order, (std::vector<std::string>{"ping", "scale 0.50", "flag on", "listener"}));
    // The copy's calls go to the copy's own objects, not to the template's.
    EXPECT_EQ(sounds->calls, (std::vector<std::string>{"count 3", "say hi"}));
    EXPECT_TRUE(t->transform()->GetChild(0)->gameObject()->GetComponent<CallProbe>()->calls.empty());

    // A button that is not interactable ignores Press for bound calls and listeners alike, so the
    // list stays at its four entries.
    button->SetInteractable(false);
    button->Press();
    EXPECT_EQ(order->size(), 4u);
}

TEST_F(ContentCallTest, BadCallsAreRefusedWithTheirPlace) {
    struct Case {
        const char* call;
        const char* message;
    };
    // Covers a name with no such method, no such component or no dot, then arguments that do not
    // fit. Nothing is converted: the string "3" is not an integer and the number 1 is not a truth
    // value. The last three cover the target and stray keys.
    const Case cases[] = {
        {R"({"call": "CallProbe.Nope"})", "no component operation \"CallProbe.Nope\""},
        {R"({"call": "Missing.Ping"})", "no component operation \"Missing.Ping\""},
        {R"({"call": "Ping"})", "no component operation \"Ping\""},
        {R"({"call": "CallProbe.Count"})", "CallProbe.Count takes an integer"},
        {R"({"call": "CallProbe.Count", "arg": "3"})", "CallProbe.Count takes an integer"},
        {R"({"call": "CallProbe.Ping", "arg": 1})", "CallProbe.Ping takes no argument"},
        {R"({"call": "CallProbe.Flag", "arg": 1})", "CallProbe.Flag takes true or false"},
        {R"({"call": "CallProbe.Ping", "target": {"ref": "nobody"}})", "unknown reference"},
        {R"({"call": "CallProbe.Ping", "target": {"prefab": "prefabs/x.json"}})", "an object of this file"},
        {R"({"call": "CallProbe.Ping", "when": 1})", "unknown key \"when\""},
    };
    for (const Case& c : cases) {
        std::string error;
        GameObject* t = Build(std::string(R"({"components": [{"type": "Button", "onClick": [)") +
                                  c.call + "]}]}",
                              &error);
        EXPECT_EQ(t, nullptr) << c.call;
        // The bad call is the first entry of the first component's onClick, hence both zeros in
        // the expected place.
        EXPECT_NE(error.find("prefabs/calls.json: /components/0/onClick/0"), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.call << ": " << error;
    }
}

// The two calls fail for different reasons: the first falls back to "Ok", which has no CallProbe,
// and the second names an object that has been destroyed by the time of the press.
TEST_F(ContentCallTest, ACallWhoseObjectHasNoSuchComponentOrIsGoneIsSkipped) {
    std::string error;
    GameObject* t = Build(R"({"name": "Panel", "children": [
        {"id": "gone", "name": "Gone", "components": [{"type": "CallProbe"}]},
        {"name": "Ok", "components": [{"type": "Button", "onClick": [
            {"call": "CallProbe.Ping"}, {"call": "CallProbe.Ping", "target": {"ref": "gone"}}]}]}]})",
                          &error);
    ASSERT_NE(t, nullptr) << error;
    GameObject* panel = Instantiate(t);
    GameObject* gone = panel->transform()->GetChild(0)->gameObject();
    Destroy(gone);
    // The frame lets the destruction take effect. After it "Ok" has moved up from child 1 to child
    // 0, which the next lookup relies on.
    RunEngineFrame(1.0 / 60);
    Button* button = panel->transform()->GetChild(0)->gameObject()->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    bool clicked = false;
    button->onClick().AddListener([&clicked] { clicked = true; });
    button->Press();  // both calls are logged and skipped; the click goes on
    EXPECT_TRUE(clicked);
}

TEST_F(ContentCallTest, AnAnimationEventIsCalledOncePerEntryIntoItsState) {
    std::string error;
    // The second event gives no time and so fires on entry, ahead of the one listed before it at
    // 0.1 s. One frame at 8 per second makes a loop of 0.125 s, so 0.1 s falls inside the first
    // pass.
    auto controller = AnimatorController::FromJson(Json::parse(R"({
        "parameters": [{"name": "Hurt", "type": "bool"}],
        "defaultState": "idle",
        "states": [
          {"name": "idle", "frames": ["art/ui/tick.svg"], "loop": true},
          {"name": "hurt", "frames": ["art/ui/tick.svg"], "frameRate": 8, "loop": true,
           "events": [{"time": 0.1, "call": "CallProbe.Count", "arg": 2},
                      {"call": "CallProbe.Ping"}]}],
        "transitions": [
          {"from": "any", "to": "hurt", "conditions": [{"parameter": "Hurt"}]},
          {"from": "any", "to": "idle", "conditions": [{"parameter": "Hurt", "mode": "ifNot"}]}]})"),
                                                   "anim/test.json", &error);
    ASSERT_NE(controller, nullptr) << error;
    GameObject* pet = GameObject::Create("Pet");
    // The events name no target, so the probe has to sit on the same object as the Animator to
    // receive them.
    CallProbe* probe = pet->AddComponent<CallProbe>();
    Animator* animator = pet->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);

    animator->Tick(0.05f);
    EXPECT_TRUE(probe->calls.empty());
    animator->SetBool("Hurt", true);
    animator->Tick(0.05f);  // enters "hurt": the time-0 event at once
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ping"}));
    animator->Tick(0.05f);
    animator->Tick(0.06f);  // 0.11 s into the state
    // Twenty ticks of 0.05 s add a full second, about eight more loops. Hurt is also still true
    // throughout, so the list would grow if either looping or the "any" transition counted as a
    // new entry.
    for (int i = 0; i < 20; ++i) animator->Tick(0.05f);  // the looping state calls nothing more
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ping", "count 2"}));

    // Leaving for "idle" and coming back is a new entry, so "ping" is logged again. "count 2" is
    // not, since the state has not yet run for 0.1 s, which makes three calls in all.
    animator->SetBool("Hurt", false);
    animator->Tick(0.05f);
    animator->SetBool("Hurt", true);
    animator->Tick(0.05f);
    EXPECT_EQ(probe->calls.size(), 3u);
    EXPECT_EQ(probe->calls.back(), "ping");
}

// Event calls get the same argument check as click calls, and one bad event refuses the whole
// controller. The place counts from zero: state 0, event 0.
TEST_F(ContentCallTest, AControllerWithABadEventIsRefused) {
    std::string error;
    auto controller = AnimatorController::FromJson(Json::parse(R"({
        "states": [{"name": "idle", "frames": ["art/ui/tick.svg"],
                    "events": [{"time": 0, "call": "CallProbe.Count"}]}]})"),
                                                   "anim/bad.json", &error);
    EXPECT_EQ(controller, nullptr);
    EXPECT_NE(error.find("anim/bad.json: /states/0/events/0: CallProbe.Count takes an integer"),
              std::string::npos)
        << error;
}

}  // namespace
