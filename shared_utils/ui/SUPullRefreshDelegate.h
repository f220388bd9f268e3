#pragma once

#include <cstdint>

class UIScrollView;

// The pull states a scroll view and its state views share; only a footer is ever finished
// (it hides itself).
constexpr std::int32_t kSUPullStateNormal = 0;
constexpr std::int32_t kSUPullStateLoading = 1;
constexpr std::int32_t kSUPullStateArmed = 2;
constexpr std::int32_t kSUPullStateFinished = 3;
// What a state view loads: the header pulled down refreshes, the footer pulled up loads more.
constexpr std::int32_t kSUPullTypeRefresh = 1;
constexpr std::int32_t kSUPullTypeLoadMore = 2;

// Hears the pull states of a scroll view; both calls are optional.
class SUPullRefreshDelegate {
public:
    virtual ~SUPullRefreshDelegate() = default;
    // False keeps the scroll view in its state.
    virtual bool scrollViewShouldPullToRefreshState(UIScrollView&, std::int32_t /*state*/, std::int32_t /*type*/) { return true; }
    virtual void scrollViewPullToRefreshDidChangeState(UIScrollView&, std::int32_t /*state*/, std::int32_t /*type*/) { }
};
