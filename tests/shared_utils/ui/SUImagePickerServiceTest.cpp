/*
 * Tests SUImagePickerService, which offers image sources in a sheet over a view controller and
 * reports progress, errors and the picked image with its encoded bytes to a delegate. The fixture
 * shows a key window rooted on the settings controller. Each test starts a pick with
 * pickImageInViewController, taps a sheet button through kovaline::Screen, and drives the run loop
 * until the picker is presented. AvatarScreen keeps every delegate call in arrival order, so each
 * test can compare the whole sequence. LogLines captures the service's log output.
 */
#include "platform/automation/Screen.h"
#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIWindow.h"
#include "shared_utils/foundation/SUInnerLocalStringUtils.h"
#include "shared_utils/log/SULog.h"
#include "shared_utils/log/SULogHandlerProtocal.h"
#include "shared_utils/ui/SUImagePickerService.h"
#include "tests/support/PlatformTest.h"

#include <thread>

namespace {

// Records each callback as a string in the order it arrives and keeps the last image and bytes
// delivered, so tests can check both the order of calls and what was delivered.
class AvatarScreen : public SUImagePickerServiceDelegate {
public:
    void imagePickerWillBeginLoadImage(SUImagePickerService&) override { calls.push_back("will begin"); }
    void imagePickerDidEndLoadImage(SUImagePickerService&) override { calls.push_back("did end"); }
    void imagePickerDidGetError(SUImagePickerService&, const std::string& text) override { calls.push_back("error " + text); }
    void imagePickerDidGetImage(SUImagePickerService&, const std::shared_ptr<UIImage>& image,
        const std::optional<std::vector<std::uint8_t>>& bytes, std::int32_t format) override
    {
        // The format number goes into the string, so the "image 0" and "image 1" entries in the
        // cases below show which format reached the delegate.
        calls.push_back("image " + std::to_string(format));
        picked = image;
        data = bytes;
    }

    std::vector<std::string> calls;
    std::shared_ptr<UIImage> picked;
    std::optional<std::vector<std::uint8_t>> data;
};

// Log handler that keeps every written line prefixed with its level and reports each write as
// handled; the other handler methods do nothing.
class LogLines : public SULogHandlerProtocal {
public:
    bool writeLog(const std::string& message, int32_t level) override
    {
        lines.push_back(std::to_string(level) + " " + message);
        return true;
    }
    void clearLogsByDay(int32_t) override { }
    std::vector<std::string> getLogFilesList() override { return {}; }
    std::optional<std::string> archiveToZip() override { return std::nullopt; }
    void asynchronousArchiveLogsToZipWithDelegate(std::shared_ptr<SULogZipDelegate>) override { }

    std::vector<std::string> lines;
};

// Expected leading bytes of the PNG and JPEG encodings, compared against the delivered bytes with
// startsWith.
const std::vector<std::uint8_t> kPngSignature = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
const std::vector<std::uint8_t> kJpegStart = { 0xFF, 0xD8, 0xFF };

bool startsWith(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& prefix)
{
    // The size check comes first so std::equal never reads past the end of a delivered buffer that
    // is shorter than the prefix.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

class SUImagePickerServiceTest : public kovaline::PlatformTest {
protected:
    // The service presents into settings, so settings must be the root of a key, visible window
    // before any test calls pickImageInViewController; runUntilIdle lets that setup settle.
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = UIView::create<UIWindow>(CGRectMake(0, 0, 320, 480));
        window->setRootViewController(settings);
        window->makeKeyAndVisible();
        runUntilIdle();
    }

    // Chooses a sheet button, then lets the readiness check run until it finds the picker that
    // the preparing thread made (the thread posts nothing, so the check is driven turn by turn).
    std::shared_ptr<UIImagePickerController> choose(long button)
    {
        EXPECT_TRUE(screen.tapAlertButton(button));
        std::shared_ptr<UIImagePickerController> picker;
        // Bounded by kMaxChecks, so a picker that never appears ends the loop with a null result,
        // which each caller's ASSERT_TRUE then reports instead of hanging.
        for (int turn = 0; turn < kMaxChecks && !picker; ++turn) {
            runFor(SUImagePickerService::kReadinessInterval);
            picker = std::dynamic_pointer_cast<UIImagePickerController>(settings->presentedViewController());
            if (!picker)
                std::this_thread::yield();
        }
        // A further runFor(1) lets the presentation complete before the picker is handed back to
        // the test.
        runFor(1);
        return picker;
    }

    static constexpr int kMaxChecks = 100000;

    // Builds a new 4 by 4 red image at scale 1 on each call, so comparing pointers with
    // avatar->picked proves this very image was delivered.
    static std::shared_ptr<UIImage> redSquare()
    {
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(4, 4), false, 1);
        auto context = UIGraphicsGetCurrentContext();
        context->setFillColor(UIColor::redColor());
        context->fillRect(CGRectMake(0, 0, 4, 4));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }

    std::shared_ptr<UIViewController> settings = std::make_shared<UIViewController>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<AvatarScreen> avatar = std::make_shared<AvatarScreen>();
    kovaline::Screen screen;
};

TEST_F(SUImagePickerServiceTest, OffersTheTwoSourcesInASheet)
{
    SUImagePickerService::pickImageInViewController(settings, avatar, SUImagePickerService::kFormatPNG);
    auto sheet = screen.alert();
    ASSERT_TRUE(sheet.has_value());
    // The order is Photograph, Gallery, Cancel, which is why the other tests tap 0 for the camera,
    // 1 for the library and 2 for cancel.
    EXPECT_EQ(sheet->buttons, std::vector<std::string>({ SUInnerLocalStringUtils::getInnerStringWithKey("Photograph"),
                                  SUInnerLocalStringUtils::getInnerStringWithKey("Gallery"),
                                  SUInnerLocalStringUtils::getInnerStringWithKey("Cancel") }));
}

TEST_F(SUImagePickerServiceTest, DeliversThePickedImageWithItsBytesOnce)
{
    struct Case {
        const char* name;
        std::int32_t expected;
        long button;
        UIImagePickerControllerSourceType source;
        std::string format;
        std::vector<std::uint8_t> start;
    };
    // Each case gives the format requested, the sheet button to tap, the source the picker must
    // use, the delegate entry expected and the byte prefix; the camera case requests 2 and expects
    // "image 1" with JPEG bytes.
    const Case cases[] = {
        { "PNG from the library", SUImagePickerService::kFormatPNG, 1, UIImagePickerControllerSourceTypePhotoLibrary, "image 0", kPngSignature },
        { "JPEG from the camera", 2, 0, UIImagePickerControllerSourceTypeCamera, "image 1", kJpegStart },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // avatar is shared by both cases, so its calls are cleared before each pick.
        avatar->calls.clear();
        SUImagePickerService::pickImageInViewController(settings, avatar, c.expected);
        auto picker = choose(c.button);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->sourceType(), c.source);
        EXPECT_TRUE(picker->allowsEditing());
        // "will begin" and "did end" have both arrived by the time the picker is shown, before any
        // image is picked.
        EXPECT_EQ(avatar->calls, std::vector<std::string>({ "will begin", "did end" }));

        auto image = redSquare();
        picker->pickImage(image);
        // Delivery happens on the run loop, so the loop is run before the delegate's state is
        // checked.
        runFor(1);

        EXPECT_EQ(avatar->calls, std::vector<std::string>({ "will begin", "did end", c.format }));
        EXPECT_EQ(avatar->picked, image);
        ASSERT_TRUE(avatar->data.has_value());
        EXPECT_TRUE(startsWith(*avatar->data, c.start));
        EXPECT_EQ(settings->presentedViewController(), nullptr);
        // After delivery the picker is dismissed and the service no longer has a current instance,
        // so the next case can start a fresh pick.
        EXPECT_EQ(SUImagePickerService::current(), nullptr);
    }
}

TEST_F(SUImagePickerServiceTest, CancelInTheSheetTellsNothing)
{
    SUImagePickerService::pickImageInViewController(settings, avatar, SUImagePickerService::kFormatPNG);
    // Button 2 is Cancel; the delegate must hear nothing at all, not even "will begin".
    EXPECT_TRUE(screen.tapAlertButton(2));
    runFor(2);
    EXPECT_TRUE(avatar->calls.empty());
    EXPECT_EQ(settings->presentedViewController(), nullptr);
}

TEST_F(SUImagePickerServiceTest, MissingSourceIsReportedAsAnError)
{
    struct Case {
        const char* name;
        UIImagePickerControllerSourceType missing;
        long button;
        const char* key;
    };
    const Case cases[] = {
        { "no camera", UIImagePickerControllerSourceTypeCamera, 0, "No Camera Support" },
        { "no photo library", UIImagePickerControllerSourceTypePhotoLibrary, 1, "No Photo Lib Support" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        avatar->calls.clear();
        // Makes one source unavailable for this case only; it is restored at the end of the loop
        // so later cases and tests see both sources.
        UIImagePickerController::setSourceTypeAvailable(c.missing, false);
        SUImagePickerService::pickImageInViewController(settings, avatar, SUImagePickerService::kFormatPNG);
        EXPECT_TRUE(screen.tapAlertButton(c.button));
        runFor(2);
        // An unavailable source yields a single error call carrying the localised message, with no
        // "will begin" or "did end".
        EXPECT_EQ(avatar->calls, std::vector<std::string>({ "error " + SUInnerLocalStringUtils::getInnerStringWithKey(c.key) }));
        EXPECT_EQ(settings->presentedViewController(), nullptr);
        UIImagePickerController::setSourceTypeAvailable(c.missing, true);
    }
}

TEST_F(SUImagePickerServiceTest, CancelInThePickerClosesItAndTellsNothing)
{
    SUImagePickerService::pickImageInViewController(settings, avatar, SUImagePickerService::kFormatPNG);
    auto picker = choose(1);
    ASSERT_TRUE(picker);
    // Calls from preparing the picker are cleared first, so only what cancelling the picker
    // produces is checked.
    avatar->calls.clear();
    picker->cancel();
    runFor(1);
    EXPECT_TRUE(avatar->calls.empty());
    EXPECT_EQ(settings->presentedViewController(), nullptr);
}

TEST_F(SUImagePickerServiceTest, APickerNotYetPreparedIsLoggedAndNotShown)
{
    // The handler is installed and logging is enabled before the call, so the one line the service
    // logs is captured.
    auto log = std::make_shared<LogLines>();
    SULog::setHandler(log);
    SULog::setLogEnable(true);
    auto service = std::make_shared<SUImagePickerService>();
    service->setViewController(settings);
    // A service that has a view controller but no prepared picker returns false, logs one "still
    // loading..." line that names the class and method, and presents nothing.
    EXPECT_FALSE(service->getPhotoFromPicker());
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_NE(log->lines[0].find("SUImagePickerService (-[SUImagePickerService getPhotoFromPicker:])"), std::string::npos);
    EXPECT_NE(log->lines[0].find("still loading..."), std::string::npos);
    EXPECT_EQ(settings->presentedViewController(), nullptr);
}

}
