#pragma once
// Shared pieces of the online-services tests: a clean slate of settings and outside services,
// whole boots of the game headless, and waiting for requests in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ServicesServer.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/GameSeams.h"
#include "game/rating/InAppReview.h"
#include "game/scenes/GameScenes.h"
#include "game/services/OutsideServices.h"
#include "game/services/RemoteConfigManager.h"

namespace hl::test {

// Waits in real time (the server is another process) for a request to finish.
inline HttpOperationPtr SendAndWait(HttpRequest request) {
    HttpOperationPtr op = HttpClient::Send(std::move(request));
    for (int i = 0; i < 1000 && !op->isDone(); ++i) {
        HttpClient::Poll();
        if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return op;
}

// Frames of the runner, with a short real sleep each, until pred holds (or about 10 s pass).
inline bool RunUntil(HeadlessRunner& runner, const std::function<bool()>& pred,
                     int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        runner.AdvanceFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        GameSeams::Reset();
        ResetServiceSettings();
        GameServicesPlatform::Reset();
        MobileAnalyticsSdk::Reset();
        InAppReview::SetProviderFactory(nullptr);
        UrlOpener::SetRecorder([this](const std::string& url) { openedUrls.push_back(url); });
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
        RegisterGameScenes();
        openedUrls.clear();
        warnings.clear();
        messages.clear();
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        UrlOpener::SetRecorder(nullptr);
        InAppReview::SetProviderFactory(nullptr);
        ResetServiceSettings();
        GameSeams::Reset();
        ResetEngineState();
    }
    // Boots the game and waits until the remote configuration has been applied in the menu.
    bool BootToMenu(HeadlessRunner& runner) {
        if (!runner.ok()) return false;
        runner.Boot(0);
        return RunUntil(runner, [] {
            RemoteConfigManager* config = RemoteConfigManager::Instance();
            Scene* scene = SceneManager::GetActiveScene();
            return config && config->IsApplied() && scene && scene->buildIndex() == 1;
        });
    }
    // On-screen messages shown from now on.
    void RecordMessages() {
        GameSeams::changeTextMessage = [this](const std::string& m) { messages.push_back(m); };
    }
    int WarningsContaining(const std::string& text) const {
        int n = 0;
        for (const auto& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> openedUrls;
    std::vector<std::string> warnings;
    std::vector<std::string> messages;
};

}  // namespace hl::test
