// Frame hooks added and removed while their stage runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"

using namespace hl;

namespace {
class FrameHooksTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int id : ids) FrameHooks::Remove(id);
    }
    int Add(FrameStage stage, std::function<void()> fn, int order = 0) {
        ids.push_back(FrameHooks::Add(stage, std::move(fn), order));
        return ids.back();
    }
    std::vector<int> ids;
    std::vector<std::string> ran;
};
}  // namespace

TEST_F(FrameHooksTest, ChangesDuringARunTakeEffectAsDocumented) {
    // "late" is removed by "first" before its turn; "self" removes itself while it runs; "added"
    // is added during the run and waits for the next one, where it runs by its order.
    int late = 0, self = 0;
    Add(FrameStage::BeforeFree, [&] {
        ran.push_back("first");
        FrameHooks::Remove(late);
        if (ran.size() == 1) Add(FrameStage::BeforeFree, [&] { ran.push_back("added"); }, -1);
    }, 0);
    self = Add(FrameStage::BeforeFree, [&] {
        std::string name = "self";  // the hook's own captures must survive its removal
        FrameHooks::Remove(self);
        ran.push_back(name);
    }, 1);
    late = Add(FrameStage::BeforeFree, [&] { ran.push_back("late"); }, 2);
    Add(FrameStage::BeforeFree, [&] { ran.push_back("last"); }, 3);

    FrameHooks::Run(FrameStage::BeforeFree);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "self", "last"}));
    ran.clear();
    FrameHooks::Run(FrameStage::BeforeFree);
    EXPECT_EQ(ran, (std::vector<std::string>{"added", "first", "last"}));
}

TEST_F(FrameHooksTest, AHookMayRunAnotherStageAndAddToIt) {
    // Destruction inside an update runs BeforeFree from within AfterUpdate; a hook added to a
    // stage that is not running joins it at once.
    Add(FrameStage::AfterUpdate, [&] {
        ran.push_back("update");
        Add(FrameStage::BeforeFree, [&] { ran.push_back("free"); });
        FrameHooks::Run(FrameStage::BeforeFree);
    });
    FrameHooks::Run(FrameStage::AfterUpdate);
    EXPECT_EQ(ran, (std::vector<std::string>{"update", "free"}));
}
