#pragma once
// The store's in-app review interface: request a review flow (answering with a token), then
// launch the flow with that token. Both answer with an error code:
//   0 no error, 1 the request failed, 2 a launch failed, 3 the store app is missing.
// The desktop provider has no store app and answers 3 to everything. Tests install their own
// provider through SetProviderFactory.
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace hl {

enum class ReviewErrorCode { NoError = 0, RequestFailed = 1, LaunchFailed = 2, PlayStoreNotFound = 3 };

struct ReviewInfo {
    int id = 0;
};
using ReviewInfoPtr = std::shared_ptr<ReviewInfo>;

class ReviewOperation : public AsyncOperation {
public:
    ReviewErrorCode error() const { return _error; }
    const ReviewInfoPtr& info() const { return _info; }
    void Finish(ReviewErrorCode error, ReviewInfoPtr info = nullptr) {
        _error = error;
        _info = std::move(info);
        Complete();
    }

private:
    ReviewErrorCode _error = ReviewErrorCode::RequestFailed;
    ReviewInfoPtr _info;
};
using ReviewOperationPtr = std::shared_ptr<ReviewOperation>;

class InAppReviewProvider {
public:
    virtual ~InAppReviewProvider() = default;
    virtual ReviewOperationPtr RequestReviewFlow() = 0;
    virtual ReviewOperationPtr LaunchReviewFlow(const ReviewInfoPtr& info) = 0;
};
using InAppReviewProviderPtr = std::shared_ptr<InAppReviewProvider>;

class InAppReview {
public:
    using Factory = std::function<InAppReviewProviderPtr()>;
    // The provider of this platform (the desktop one unless a test installed another).
    static InAppReviewProviderPtr CreateClient();
    static void SetProviderFactory(Factory factory);
};

}  // namespace hl
