#pragma once

#include "platform/uikit/UIScrollView.h"
#include "shared_utils/ui/SUPullManager.h"
#include "shared_utils/ui/SUPullRefreshDelegate.h"

#include <cstdint>
#include <memory>

// Pull down to refresh and pull up to load more, on any scroll view: pulling 65 points past the
// top (or past the end of the content) arms the header (or footer), letting go armed starts
// loading and holds the header (footer) in view until the owner ends it.
//
//   SUPullRefresh::setCanPullToRefresh(*table, true);
//   SUPullRefresh::setPullDelegate(*table, owner);   // hears state 1 (loading), type 1 (refresh)
//   ... when the reload is done:
//   SUPullRefresh::endLoadingAndSetLastUploadDate(*table, true);
namespace SUPullRefresh {

// A header pulled down from above the content; off removes it.
bool canPullToRefresh(const UIScrollView& scrollView);
void setCanPullToRefresh(UIScrollView& scrollView, bool can);
// A footer pulled up from under the content; off removes it.
bool canPullToLoadMore(const UIScrollView& scrollView);
void setCanPullToLoadMore(UIScrollView& scrollView, bool can);

bool isLoading(const UIScrollView& scrollView);
// The footer is finished (hidden, pulling up starts nothing) or back to normal.
bool isFinishLoadMore(const UIScrollView& scrollView);
void setFinishLoadMore(UIScrollView& scrollView, bool finished);

void startRefresh(UIScrollView& scrollView);
void startLoadMore(UIScrollView& scrollView);
// Ends loading; with true the header (footer) shows now as the time of the last update.
void endRefreshAndSetLastUploadDate(UIScrollView& scrollView, bool setDate);
void endLoadMoreAndSetLastUploadDate(UIScrollView& scrollView, bool setDate);
void endLoadingAndSetLastUploadDate(UIScrollView& scrollView, bool setDate);

// Moves the scroll view to the state when its pull delegate (else its delegate) agrees: the
// content inset holds the loading header or footer in view, and the delegate hears the change.
std::int32_t pullState(const UIScrollView& scrollView);
void setPullState(UIScrollView& scrollView, std::int32_t state, std::int32_t type);
// The type that is loading; 0 when none.
std::int32_t loadingType(const UIScrollView& scrollView);
void setLoadingType(UIScrollView& scrollView, std::int32_t type);

std::shared_ptr<SUPullManager> pullManager(const UIScrollView& scrollView);
void setPullManager(UIScrollView& scrollView, const std::shared_ptr<SUPullManager>& manager);
// Held weakly.
std::shared_ptr<SUPullRefreshDelegate> pullDelegate(const UIScrollView& scrollView);
void setPullDelegate(UIScrollView& scrollView, const std::shared_ptr<SUPullRefreshDelegate>& delegate);

}
