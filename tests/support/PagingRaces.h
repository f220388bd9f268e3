#pragma once

#include "service/lib/ScriptedReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovaline {

// A screen's paged list of twelve items, ten a page, raced against late replies of the stand-in
// service: a load-more while the first page is unanswered, and a refresh while the second page
// is unanswered, its old reply landing before or after the refreshed one. Either way the list
// ends up with each item once, in order. The fixture says what the list's endpoint is, what it
// asked for ("page 1" in its own words) and what it lists.
//
//     class ListTest : public PagingRaces<ScreenTest> { ... };
//     openList();                 // with the first page's reply scripted late
//     expectLoadMoreWaitsForTheFirstPage();
template <class Fixture>
class PagingRaces : public Fixture {
protected:
    // The twelve items newest first: 12 MB down to 1 MB.
    static inline const std::vector<long long> kTwelve { 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 };

    virtual std::string endpoint() const = 0;
    // How the fixture's `asked` reads a request of the page.
    virtual std::string page(int number) const = 0;
    // The megabytes of the items listed, in order.
    virtual std::vector<long long> listedMegabytes() const = 0;
    virtual std::vector<std::string> asked() const = 0;

    // The list's first page is asked for and unanswered: a load-more asks nothing.
    void expectLoadMoreWaitsForTheFirstPage()
    {
        ASSERT_TRUE(this->hasFooter());
        this->loadMore();
        this->settle();
        ASSERT_TRUE(this->waitForRows(10));
        EXPECT_EQ(asked(), (std::vector<std::string> { page(1) }));
        EXPECT_TRUE(this->hasFooter());
        this->loadMore();
        ASSERT_TRUE(this->waitForRows(12));
        EXPECT_EQ(asked(), (std::vector<std::string> { page(1), page(2) }));
        EXPECT_EQ(listedMegabytes(), kTwelve);
        EXPECT_FALSE(this->hasFooter());
    }

    // The list shows its first ten: the second page's reply, asked for before a refresh, is
    // dropped whenever it lands.
    void expectAPageAskedBeforeARefreshDropped()
    {
        struct Case {
            const char* name;
            double pageTwoDelay;
            double refreshDelay;
        } cases[] = {
            { "the old page lands first, in the emptied list", 0.2, 1.0 },
            { "the old page lands after the refreshed one", 0.5, 0 },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            auto before = asked();
            this->service_.scriptNext(endpoint(), ScriptedReply::afterDelay(c.pageTwoDelay));
            this->loadMore();
            ASSERT_TRUE(this->waitFor([&] { return asked().size() == before.size() + 1; }));
            this->service_.scriptNext(endpoint(), ScriptedReply::afterDelay(c.refreshDelay));
            this->pullDown();
            this->settle();
            ASSERT_TRUE(this->waitForRows(10));
            EXPECT_TRUE(this->hasFooter());
            this->loadMore();
            ASSERT_TRUE(this->waitForRows(12));
            EXPECT_EQ(listedMegabytes(), kTwelve);
            EXPECT_FALSE(this->hasFooter());
            before.insert(before.end(), { page(2), page(1), page(2) });
            EXPECT_EQ(asked(), before);
            this->pullDown();
            ASSERT_TRUE(this->waitForRows(10));
        }
    }
};

}
