// The rating flow against the services server: reviews over HTTPS with the certificate checked,
// the store pages and in-app review codes per store flavour, the dialog without a connection.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "game/core/EncryptedPreferences.h"
#include "game/core/GameManager.h"
#include "game/rating/RateUsModel.h"
#include "game/rating/RateUsPresenter.h"

namespace hl::test {
namespace {

// Drives the rating flow of a booted game, from opening the dialog to its outcome: a stored
// review, an opened store page, an in-app review or a request to connect. Each test starts a
// services server, sets the store flavour, boots to the menu and presses real dialog buttons
// through the presenter. Results are read from the server's tables, the recorded messages,
// warnings and page addresses, and the saved preferences. The provider declared here replaces the
// platform's in-app review, so its result codes can be chosen for each case. Settings and remote
// configuration have to be in place before the boot, which applies them.
class ScriptedReviewProvider : public InAppReviewProvider {
public:
    ScriptedReviewProvider(ReviewErrorCode request, ReviewErrorCode launch)
        : _request(request), _launch(launch) {}
    ReviewOperationPtr RequestReviewFlow() override {
        requests++;
        // The operation is already finished when it is returned, so the caller gets its result
        // without waiting for a store. Review info comes only with NoError; any other code carries
        // null.
        auto op = std::make_shared<ReviewOperation>();
        op->Finish(_request, _request == ReviewErrorCode::NoError ? std::make_shared<ReviewInfo>()
                                                                  : nullptr);
        return op;
    }
    ReviewOperationPtr LaunchReviewFlow(const ReviewInfoPtr&) override {
        launches++;
        auto op = std::make_shared<ReviewOperation>();
        op->Finish(_launch);
        return op;
    }
    int requests = 0, launches = 0;

private:
    ReviewErrorCode _request, _launch;
};

class RatingTest : public ServicesTest {
protected:
    // Called before the boot in every test, because the flavour decides which prefixed remote keys
    // count, such as amazon_rateusenabled.
    void Use(const std::string& store) {
        Settings::Instance().Override("store.flavour", store, Settings::Source::CommandLine);
    }
    // Looks the model up on every call, so no pointer outlives a boot; null while there is no
    // model.
    RateUsPresenter* Presenter() {
        RateUsModel* model = RateUsModel::Instance();
        return model ? model->presenter() : nullptr;
    }
    static bool IsOpen(GameObject* canvas) { return canvas && canvas->activeSelf(); }
    // Presses a dialog button and waits for its connectivity check to end.
    void PressAndSettle(HeadlessRunner& runner, Button* button) {
        // A fatal assertion in a helper leaves only the helper; the calling test carries on.
        ASSERT_TRUE(button);
        button->Press();
        // RunUntil tests the condition before running a frame, so a press that starts no check
        // passes straight through.
        RunUntil(runner, [this] { return !Presenter()->IsCheckRunning(); });
        runner.AdvanceSeconds(0.3);  // pop-in and pop-out
    }
    // Only the presence of the key is tested, not its value.
    bool IsRatedSaved() const { return Preferences::Instance().HasKey("@1rate@2"); }
};

TEST_F(RatingTest, AWrittenReviewArrivesIntactOverVerifiedHttps) {
    ServicesServer server;
    ASSERT_TRUE(server.Start()) << server.error();
    server.PointGameAtIt();
    server.WriteConfig(R"({"amazon_thirdevent": "T", "amazon_rateusenabled": true})");
    Use("amazon");
    HeadlessRunner runner;
    ASSERT_TRUE(BootToMenu(runner));
    RecordMessages();
    RateUsModel::Instance()->RateAndReview(false, true);
    runner.AdvanceSeconds(0.3);
    RateUsPresenter* presenter = Presenter();
    ASSERT_TRUE(IsOpen(presenter->rateUsCanvas())) << "the Amazon build shows the stars";

    // Index 1 is the second star. The button is pressed directly instead of through
    // PressAndSettle, so the frozen state during the check can be observed.
    presenter->ratingButtons()[1]->Press();
    EXPECT_TRUE(presenter->IsCheckRunning());
    EXPECT_FALSE(presenter->ratingButtons()[0]->interactable()) << "frozen while checking";
    RunUntil(runner, [&] { return !presenter->IsCheckRunning(); });
    runner.AdvanceSeconds(0.3);
    ASSERT_TRUE(IsOpen(presenter->howToImproveCanvas())) << "two stars ask what to improve";
    EXPECT_FALSE(IsOpen(presenter->rateUsCanvas()));
    EXPECT_TRUE(presenter->ratingButtons()[0]->interactable());

    // The ampersand, equals sign, plus and %20 would be altered by missing or doubled form
    // encoding, and the escaped bytes test multi-byte UTF-8.
    const std::string feedback = "Bees & honey: s\xC3\xBC\xC3\x9F, \xE8\x9C\x82 a=b+c%20 \xF0\x9F\x90\x9D";
    presenter->feedbackInputField()->SetText(feedback);
    presenter->sendButton()->Press();
    ASSERT_TRUE(RunUntil(runner, [&] { return !messages.empty(); }));
    EXPECT_EQ(messages.back(), "Thank you!\nYour review has been sent");
    runner.AdvanceSeconds(0.3);
    EXPECT_FALSE(IsOpen(presenter->howToImproveCanvas()));
    // The whole table is compared, so this also proves that the review was stored exactly once.
    EXPECT_EQ(server.Query("SELECT app_bundle, stars, app_version, platform, feedback FROM reviews"),
              (std::vector<std::string>{"com.Varnotel.Hivelark|2|" + RateUsModel::AppVersion() +
                                        "|amazon|" + feedback}));
    EXPECT_EQ(RateUsModel::AppVersion(), "2.13.3");
    EXPECT_FALSE(GameManager::Instance()->IsPlayerReviewedTheGame())
        << "the Amazon build does not record a rating given in the menu";
    // The event travels in its own request and may land after the review's answer, so the server
    // is polled. Its name is the configured "T" followed by "_rateUs".
    ASSERT_TRUE(RunUntil(runner, [&] {
        return !server.Query("SELECT id FROM analytics_events WHERE event_name = 'T_rateUs'").empty();
    }));
    EXPECT_EQ(server.Query("SELECT p.key, p.value FROM analytics_properties p JOIN analytics_events "
                           "e ON e.id = p.event_id WHERE e.event_name = 'T_rateUs' ORDER BY "
                           "p.position"),
              (std::vector<std::string>{"RateUsEnabled|True", "WhichScene|Menu_Scene", "Stars|2"}));
}

TEST_F(RatingTest, AnUntrustedCertificateFailsTheReviewAndKeepsTheForm) {
    ServicesServer server;
    ASSERT_TRUE(server.Start()) << server.error();
    server.PointGameAtIt();
    // Comes after PointGameAtIt, so this value is the last one set before the boot.
    Settings::Instance().Override("review.ca_file", "", Settings::Source::CommandLine);
    Use("apkpure");
    HeadlessRunner runner;
    ASSERT_TRUE(BootToMenu(runner));
    RecordMessages();
    RateUsModel::Instance()->RateAndReview(false, true);
    runner.AdvanceSeconds(0.3);
    RateUsPresenter* presenter = Presenter();
    PressAndSettle(runner, presenter->ratingButtons()[0].Get());
    ASSERT_TRUE(IsOpen(presenter->howToImproveCanvas()));
    // Nothing has been typed yet, so the press ends in the "Review is required" message and no
    // review goes out.
    PressAndSettle(runner, presenter->sendButton());
    EXPECT_EQ(messages.back(), "Review is required");
    // A single space is enough to count as text, which lets the next press reach the sending step.
    presenter->feedbackInputField()->SetText(" ");
    presenter->sendButton()->Press();
    // The first message is the one about the missing text, so the second is the result of sending.
    ASSERT_TRUE(RunUntil(runner, [&] { return messages.size() >= 2; }));
    EXPECT_EQ(messages.back(), "Error sending review.\nPlease try again.");
    EXPECT_TRUE(IsOpen(presenter->howToImproveCanvas())) << "the form stays with its text";
    EXPECT_EQ(presenter->feedbackInputField()->text(), " ");
    EXPECT_TRUE(presenter->sendButton()->IsInteractable());
    EXPECT_TRUE(server.Query("SELECT id FROM reviews").empty());
    EXPECT_EQ(WarningsContaining("review not sent"), 1);
    // A review that could not be delivered must not mark the game as rated.
    EXPECT_FALSE(IsRatedSaved());
}

TEST_F(RatingTest, EachStoreFlavourAndReviewCodeEndsWhereItShould) {
    ServicesServer server;
    ASSERT_TRUE(server.Start()) << server.error();
    // The expected addresses follow from the base settings overridden in the loop. One base ends
    // in a slash and the other does not, yet both must give a single slash before the path.
    const std::string play = "https://127.0.0.1:9/store/apps/details?id=com.Varnotel.Hivelark";
    const std::string apkpure = "https://127.0.0.1:9/reviews/com.Varnotel.Hivelark";
    const std::string amazon = "amzn://apps/android?p=com.Varnotel.Hivelark";
    using C = ReviewErrorCode;
    // The star is a zero-based index, so 3 means four stars. A missing store app ends the google
    // flow with no page and no rating, while a failed request or launch falls back to the store
    // page and still counts as rated.
    struct Case {
        const char* what;
        std::string store;
        C request, launch;
        int star;  // -1: the prompt's OK button
        std::vector<std::string> urls;
        int launches;
        bool isRated;
    } cases[] = {
        {"google, review flow shown", "google", C::NoError, C::NoError, -1, {}, 1, true},
        {"google, no store app", "google", C::PlayStoreNotFound, C::NoError, -1, {}, 0, false},
        {"google, launch fails", "google", C::NoError, C::LaunchFailed, -1, {play}, 1, true},
        {"google, request fails", "google", C::RequestFailed, C::NoError, -1, {play}, 0, true},
        {"amazon, four stars in the menu", "amazon", C::NoError, C::NoError, 3, {amazon}, 0, false},
        {"apkpure, five stars", "apkpure", C::NoError, C::NoError, 4, {apkpure}, 0, true},
        {"apkpure, three stars", "apkpure", C::NoError, C::NoError, 2, {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework runs these once per test, but every case needs a fresh game. SetUp has
        // already run for the first case, so TearDown comes first; the server outside the loop
        // stays up.
        TearDown();
        SetUp();
        // The rated mark is kept in the preferences, so one left by an earlier case would spoil
        // the checks on the next.
        Preferences::Instance().DeleteAll();
        // SetUp has just reset the service settings, so the server must be named again for each
        // case.
        server.PointGameAtIt();
        Settings::Instance().Override("store.google_play_url", "https://127.0.0.1:9/",
                                      Settings::Source::CommandLine);
        Settings::Instance().Override("store.apkpure_url", "https://127.0.0.1:9",
                                      Settings::Source::CommandLine);
        Use(c.store);
        // The factory hands out this same shared object, which lets the test read its launch count
        // afterwards.
        auto provider = std::make_shared<ScriptedReviewProvider>(c.request, c.launch);
        InAppReview::SetProviderFactory([provider] { return provider; });
        HeadlessRunner runner;
        ASSERT_TRUE(BootToMenu(runner));
        RateUsModel::Instance()->RateAndReview(false, true);
        runner.AdvanceSeconds(0.3);
        RateUsPresenter* presenter = Presenter();
        if (c.star < 0) {
            ASSERT_TRUE(IsOpen(presenter->feedbackCanvas()));
            PressAndSettle(runner, presenter->okButton());
            EXPECT_FALSE(IsOpen(presenter->feedbackCanvas()));
        } else {
            ASSERT_TRUE(IsOpen(presenter->rateUsCanvas()));
            PressAndSettle(runner, presenter->ratingButtons()[c.star].Get());
            // Indexes 0 to 2, one to three stars, lead to the feedback form; four and five stars
            // do not.
            EXPECT_EQ(IsOpen(presenter->howToImproveCanvas()), c.star <= 2);
            EXPECT_EQ(presenter->rating(), c.star + 1);
        }
        runner.AdvanceFrames(5);
        // Comparing the full list catches a page opened twice as well as a wrong or missing one.
        EXPECT_EQ(openedUrls, c.urls);
        EXPECT_EQ(provider->launches, c.launches);
        EXPECT_EQ(IsRatedSaved(), c.isRated);
        EXPECT_EQ(GameManager::Instance()->IsPlayerReviewedTheGame(), c.isRated);
    }
}

// Every press that needs the network: a star, the written review's send, the store prompt's OK.
TEST_F(RatingTest, WithoutAConnectionAPressOnlyAsksForOne) {
    enum class Press { FiveStars, Send, Ok };
    struct Case {
        const char* what;
        std::string store;
        Press press;
    } cases[] = {
        {"five stars", "apkpure", Press::FiveStars},
        {"send a written review", "apkpure", Press::Send},
        {"OK on the store prompt", "google", Press::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Created inside the loop because every case stops its server halfway.
        ServicesServer server;
        ASSERT_TRUE(server.Start()) << server.error();
        server.PointGameAtIt();
        // The pieces join into a key such as apkpure_thirdevent, so an experiment event is
        // configured and a stray report would show up in the checks below.
        server.WriteConfig(R"({")" + c.store + R"(_thirdevent": "T"})");
        Use(c.store);
        HeadlessRunner runner;
        ASSERT_TRUE(BootToMenu(runner));
        RecordMessages();
        RunUntil(runner, [] { return HttpClient::InFlight() == 0; });  // the experiment report
        RateUsModel::Instance()->RateAndReview(false, true);
        runner.AdvanceSeconds(0.3);
        RateUsPresenter* presenter = Presenter();
        GameObject* canvas = presenter->rateUsCanvas();
        Button* button = nullptr;
        if (c.press == Press::FiveStars) {
            button = presenter->ratingButtons()[4].Get();
        } else if (c.press == Press::Send) {
            // The form opens only after a successful check, so this star is pressed while the
            // server is still up.
            PressAndSettle(runner, presenter->ratingButtons()[0].Get());  // one star: the form
            RunUntil(runner, [] { return HttpClient::InFlight() == 0; });  // its report
            canvas = presenter->howToImproveCanvas();
            presenter->feedbackInputField()->SetText("Too many bees");
            button = presenter->sendButton();
        } else {
            canvas = presenter->feedbackCanvas();
            button = presenter->okButton();
        }
        ASSERT_TRUE(IsOpen(canvas));
        // Not always the starting value: in the send case the star pressed above has already made
        // it 1.
        const int rating = presenter->rating();
        // Drops earlier messages, so the count of one below belongs to the press under test.
        messages.clear();
        server.Stop();  // the connection goes away after start-up
        PressAndSettle(runner, button);
        // Fatal on purpose, since the next line reads the first element.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Please connect to an internet connection\nand try again.");
        EXPECT_TRUE(IsOpen(canvas)) << "nothing changes";
        EXPECT_EQ(presenter->rating(), rating);
        EXPECT_FALSE(presenter->loadingImage() && presenter->loadingImage()->activeSelf()) << "nothing is sent";
        EXPECT_TRUE(openedUrls.empty());
        EXPECT_EQ(HttpClient::InFlight(), 0u) << "no analytics event or review is sent";
        EXPECT_EQ(WarningsContaining("analytics"), 0);
        EXPECT_FALSE(IsRatedSaved());
    }
}

TEST_F(RatingTest, TheHomeRateButtonFollowsTheRemoteSwitchAndBehaviour) {
    ServicesServer server;
    ASSERT_TRUE(server.Start()) << server.error();
    server.PointGameAtIt();
    // The last case sets only google keys, which the amazon build ignores, so its button stays
    // hidden.
    struct Case {
        std::string config;
        bool isShown;
        std::string opens;  // "stars", "page" or ""
    } cases[] = {
        {R"({"amazon_rateusenabled": true, "amazon_rateusbehavior": 1})", true, "stars"},
        {R"({"amazon_rateusenabled": true, "amazon_rateusbehavior": 2})", true, "page"},
        {R"({"amazon_rateusenabled": false, "amazon_rateusbehavior": 1})", false, ""},
        {R"({"google_rateusenabled": true, "google_rateusbehavior": 1})", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        TearDown();
        SetUp();
        server.PointGameAtIt();
        server.WriteConfig(c.config);
        Use("amazon");
        HeadlessRunner runner;
        ASSERT_TRUE(BootToMenu(runner));
        runner.AdvanceFrames(2);
        Button* rate = nullptr;
        // Passing true includes inactive objects; without it the button could not be found in the
        // cases where its holder is switched off.
        for (Button* b : FindObjectsOfType<Button>(true))
            if (b->gameObject()->name() == "Rate Button") rate = b;
        ASSERT_TRUE(rate);
        GameObject* holder = rate->transform()->parent()->gameObject();
        EXPECT_EQ(holder->activeSelf(), c.isShown);
        // A hidden button has nothing to press, so those cases end here.
        if (!c.isShown) continue;
        rate->Press();
        runner.AdvanceSeconds(0.3);
        // Behaviour 1 opens the star dialog and 2 goes straight to the store page; both checks run
        // each time, so neither may bring the other along.
        EXPECT_EQ(IsOpen(Presenter()->rateUsCanvas()), c.opens == "stars");
        EXPECT_EQ(openedUrls, c.opens == "page"
                                  ? std::vector<std::string>{"amzn://apps/android?p=com.Varnotel.Hivelark"}
                                  : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace hl::test
