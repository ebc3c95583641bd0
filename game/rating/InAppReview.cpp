/*
 * Hands out the review provider: an installed factory is asked on every CreateClient call, and
 * without one a new desktop provider is made, whose operations are already finished when returned.
 */
#include "game/rating/InAppReview.h"

namespace hl {
namespace {

class DesktopReviewProvider : public InAppReviewProvider {
public:
    ReviewOperationPtr RequestReviewFlow() override { return Missing(); }
    ReviewOperationPtr LaunchReviewFlow(const ReviewInfoPtr&) override { return Missing(); }

private:
    static ReviewOperationPtr Missing() {
        auto op = std::make_shared<ReviewOperation>();
        op->Finish(ReviewErrorCode::PlayStoreNotFound);
        return op;
    }
};

// Constructed on first use, so it is ready even for a call made during static initialisation.
InAppReview::Factory& CurrentFactory() {
    static InAppReview::Factory factory;
    return factory;
}

}  // namespace

InAppReviewProviderPtr InAppReview::CreateClient() {
    if (CurrentFactory()) return CurrentFactory()();
    return std::make_shared<DesktopReviewProvider>();
}

void InAppReview::SetProviderFactory(Factory factory) {
    CurrentFactory() = std::move(factory);
}

}  // namespace hl
