/*
 * Tests of the background player and the now-playing service against the platform's test doubles.
 * Starting background mode sets up a mixed play-and-record session on the speaker and runs one
 * shared, silent, endlessly looping player. A refused session step is returned as an error, yet
 * the loop still plays. Now-playing info is merged into or replaced depending on whether an image
 * is given, and remote-control reception follows register and unregister.
 */
#include "audio/SUBackgroundPlayer.h"
#include "audio/SUNowPlayingInfoCenterService.h"

#include "platform/audio/AVAudioSession.h"
#include "platform/audio/MPNowPlayingInfoCenter.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/PlatformTest.h"

namespace kovaline {
namespace {

using SUBackgroundPlayerTest = PlatformTest;

TEST_F(SUBackgroundPlayerTest, PlaysTheSilentSoundWithoutEndUnderAMixedSpeakerSession)
{
    SUBackgroundPlayer::startBackgoundPlayMode();
    auto session = AVAudioSession::sharedInstance();
    EXPECT_EQ(session->category(), AVAudioSessionCategoryPlayAndRecord);
    EXPECT_EQ(session->categoryOptions(), AVAudioSessionCategoryOptionMixWithOthers);
    EXPECT_TRUE(session->overridesRouteToSpeaker());
    EXPECT_TRUE(session->isActive());
    auto player = SUBackgroundPlayer::singleInstancePlayer();
    ASSERT_NE(player, nullptr);
    // Every call returns the same player instance.
    EXPECT_EQ(player, SUBackgroundPlayer::singleInstancePlayer());
    EXPECT_TRUE(player->isPlaying());
    // Volume 0 with -1 loops is a silent sound that never ends.
    EXPECT_EQ(player->volume(), 0);
    EXPECT_EQ(player->numberOfLoops(), -1);
    // The debug volume is given as text; "0.25" becomes 0.25 on the running player.
    SUBackgroundPlayer::setDebugVolume("0.25");
    EXPECT_EQ(player->volume(), 0.25f);

    // Stopping and starting again acts on the same player object the test already holds.
    SUBackgroundPlayer::stopBackgoundPlayMode();
    EXPECT_FALSE(player->isPlaying());
    SUBackgroundPlayer::startBackgoundPlayMode();
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(SUBackgroundPlayerTest, ARefusedSessionIsReportedAndTheLoopStillPlays)
{
    // Which session step fails, and the code and text the registration must return for it.
    struct Case {
        const char* name;
        std::optional<NSError> categoryError;
        std::optional<NSError> activationError;
        int64_t code;
        std::string description;
    };
    const NSError refused("AVAudioSessionErrorDomain", 560557684, "refused");
    // A refused category is reported with the player's own kCategoryRefused code and fixed text,
    // while a refused activation passes the session's error through unchanged.
    const Case cases[] = {
        { "category", refused, std::nullopt, SUBackgroundPlayer::kCategoryRefused, "AVAudioSession setCategory fail." },
        { "activation", std::nullopt, refused, refused.code(), "refused" },
    };
    auto session = AVAudioSession::sharedInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both errors are set on every pass, so nullopt clears the step the previous case made
        // fail.
        session->setCategoryError(c.categoryError);
        session->setActivationError(c.activationError);
        const auto error = SUBackgroundPlayer::registerPlayRecordMixedAudioSession();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), c.code);
        EXPECT_EQ(error->localizedDescription(), c.description);
        // The error does not stop background mode from playing.
        SUBackgroundPlayer::startBackgoundPlayMode();
        EXPECT_TRUE(SUBackgroundPlayer::singleInstancePlayer()->isPlaying());
    }
}

TEST_F(SUBackgroundPlayerTest, NowPlayingInformationIsPublishedReplacedAndCleared)
{
    auto center = MPNowPlayingInfoCenter::defaultCenter();
    auto cover = UIImage::imageWithDrawing({ 10, 10 }, 1, {});
    // The last two numbers are the length and an amount subtracted from it for the elapsed time:
    // 200 and 50 give 150; a nullopt artist adds no artist entry.
    SUNowPlayingInfoCenterService::simpleSetMediaInfo(cover, "Song", "Album", std::nullopt, 200, 50);
    auto info = *center->nowPlayingInfo();
    EXPECT_EQ(std::get<std::string>(info.at(MPMediaItemPropertyTitle)), "Song");
    EXPECT_EQ(std::get<std::string>(info.at(MPMediaItemPropertyAlbumTitle)), "Album");
    EXPECT_FALSE(info.contains(MPMediaItemPropertyArtist));
    EXPECT_EQ(std::get<int64_t>(info.at(MPMediaItemPropertyPlaybackDuration)), 200);
    EXPECT_EQ(std::get<int64_t>(info.at(MPNowPlayingInfoPropertyElapsedPlaybackTime)), 150);
    // The rate is always published as 1.
    EXPECT_EQ(std::get<float>(info.at(MPNowPlayingInfoPropertyPlaybackRate)), 1.0f);

    // Without an image the former entries stay; a refresh past the length gives 0 elapsed.
    SUNowPlayingInfoCenterService::simpleSetMediaInfo(nullptr, std::nullopt, std::nullopt, "Singer", 200, 250);
    info = *center->nowPlayingInfo();
    EXPECT_EQ(std::get<std::shared_ptr<MPMediaItemArtwork>>(info.at(MPMediaItemPropertyArtwork))->image(), cover);
    EXPECT_EQ(std::get<std::string>(info.at(MPMediaItemPropertyTitle)), "Song");
    EXPECT_EQ(std::get<std::string>(info.at(MPMediaItemPropertyArtist)), "Singer");
    EXPECT_EQ(std::get<int64_t>(info.at(MPNowPlayingInfoPropertyElapsedPlaybackTime)), 0);

    // With an image only this call's entries remain.
    SUNowPlayingInfoCenterService::simpleSetMediaInfo(cover, std::nullopt, std::nullopt, std::nullopt, 10, 0);
    // Of the strings, only the title and artist set by earlier calls could remain, and neither
    // does; none of this call's nullopt strings adds an entry.
    EXPECT_EQ(center->nowPlayingInfo()->size(), 4u);

    SUNowPlayingInfoCenterService::setMediaOnlyTitle("Only");
    // Setting only a title replaces everything with that one entry.
    EXPECT_EQ(*center->nowPlayingInfo(), (MPNowPlayingInfo { { MPMediaItemPropertyTitle, std::string("Only") } }));
    SUNowPlayingInfoCenterService::setMediaAlbumArt(cover);
    // The album art is added beside the title, giving two entries.
    EXPECT_EQ(center->nowPlayingInfo()->size(), 2u);
    SUNowPlayingInfoCenterService::clearMediaInfo();
    // Clearing leaves no info at all, not an empty dictionary.
    EXPECT_EQ(center->nowPlayingInfo(), std::nullopt);
}

TEST_F(SUBackgroundPlayerTest, RemoteControlEventsAreReceivedWhileRegistered)
{
    auto application = UIApplication::sharedApplication();
    SUNowPlayingInfoCenterService::registerResponder(std::make_shared<UIResponder>());
    // Registering a responder turns on remote-control reception for the shared application;
    // unregistering turns it off.
    EXPECT_TRUE(application->isReceivingRemoteControlEvents());
    SUNowPlayingInfoCenterService::unregister();
    EXPECT_FALSE(application->isReceivingRemoteControlEvents());
}

}
}
