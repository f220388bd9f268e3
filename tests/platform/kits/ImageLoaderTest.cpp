/*
 * Tests the image loader against a loopback HTTP server that serves a 3×2 PNG, a 404 for `missing`
 * and an HTML page for `text`, and counts every request. The `load` helper starts a load into a
 * new image view with a 1×1 placeholder and runs the loop until the completion fires. The
 * completion checks that the view shows the loaded image, or the placeholder when there is none.
 * The tests check what the view shows, that the cache order memory, then disk, then network, is
 * visible in the request count, and that a later call on the same view replaces an earlier one.
 */
#include "platform/kits/ImageLoader.h"

#include "platform/uikit/UIImageRepresentation.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <atomic>

namespace kovaline {
namespace {

// Pictures served on loopback, counting the requests.
class ImageLoaderTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // A real 3×2 PNG, so a successful load can be told apart from the 1×1 placeholder by its
        // size.
        auto data = UIImagePNGRepresentation(*UIImage::imageWithDrawing(CGSizeMake(3, 2), 1, {}));
        picture_.assign(data->begin(), data->end());
        // The name captured from the path chooses the reply: `missing` gets a 404, `text` gets
        // HTML, and any other name gets the picture.
        loopback_.server().Get(R"(/images/(\w+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
            // Atomic because the server handles requests on its own threads while the test reads
            // the count.
            ++requests_;
            if (request.matches[1] == "missing")
                response.status = 404;
            else if (request.matches[1] == "text")
                response.set_content("<html></html>", "text/html");
            else
                response.set_content(picture_, "image/png");
        });
        placeholder_ = UIImage::imageWithDrawing(CGSizeMake(1, 1), 1, {});
    }

    std::shared_ptr<UIImageView> load(const std::string& path)
    {
        auto view = UIView::create<UIImageView>();
        auto completed = std::make_shared<bool>(false);
        ImageLoader::shared()->setImageWithURL(view, loopback_.url(path), placeholder_,
            [shown = std::weak_ptr<UIImageView>(view), completed, placeholder = placeholder_](const std::shared_ptr<UIImage>& image) {
                *completed = true;
                auto view = shown.lock();
                EXPECT_EQ(view ? view->image() : nullptr, image ? image : placeholder);
            });
        // The load reports on the main loop, so the loop must run before the view can be checked.
        EXPECT_TRUE(runUntil([&] { return *completed; }, "the image's completion"));
        return view;
    }

    LoopbackServer loopback_;
    std::string picture_;
    std::shared_ptr<UIImage> placeholder_;
    std::atomic<int> requests_ = 0;
};

TEST_F(ImageLoaderTest, ShowsThePictureOfTheAddressOrKeepsThePlaceholder)
{
    struct Case {
        const char* path;
        bool loaded;
    } cases[] = { { "/images/a.png", true }, { "/images/missing.png", false }, { "/images/text.png", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto view = load(c.path);
        EXPECT_EQ(ImageLoader::imageURL(*view), loopback_.url(c.path));
        if (!c.loaded) {
            EXPECT_EQ(view->image(), placeholder_);
            continue;
        }
        // A loaded image is named after its URL, which tells it apart from the placeholder.
        EXPECT_EQ(view->image()->name(), loopback_.url(c.path));
        EXPECT_EQ(view->image()->size(), CGSizeMake(3, 2));
    }
}

TEST_F(ImageLoaderTest, LoadsEachAddressOnceFromMemoryThenFromDisk)
{
    load("/images/a.png");
    // Trace: the first load makes 1 request. The second is served from memory, and after
    // `clearMemory` the third comes from disk, so the count stays at 1. Only clearing both caches
    // sends the fourth load to the server, which makes 2.
    EXPECT_EQ(requests_, 1);
    EXPECT_EQ(load("/images/a.png")->image()->name(), loopback_.url("/images/a.png"));
    ImageLoader::shared()->clearMemory();
    EXPECT_EQ(load("/images/a.png")->image()->name(), loopback_.url("/images/a.png"));
    EXPECT_EQ(requests_, 1);
    ImageLoader::shared()->clearMemory();
    ImageLoader::shared()->clearDisk();
    load("/images/a.png");
    EXPECT_EQ(requests_, 2);
}

TEST_F(ImageLoaderTest, AViewGivenAnotherAddressMeanwhileKeepsIt)
{
    auto view = UIView::create<UIImageView>();
    ImageLoader::shared()->setImageWithURL(view, loopback_.url("/images/a.png"), placeholder_);
    // The second call, with no address, replaces the first, so the picture that arrives for the
    // first address must not land on this view.
    ImageLoader::shared()->setImageWithURL(view, std::nullopt, placeholder_);
    auto other = load("/images/a.png");
    // Only one request reaches the server across both views.
    EXPECT_EQ(requests_, 1);
    EXPECT_EQ(other->image()->name(), loopback_.url("/images/a.png"));
    EXPECT_EQ(view->image(), placeholder_);
    EXPECT_EQ(ImageLoader::imageURL(*view), std::nullopt);
}

}
}
