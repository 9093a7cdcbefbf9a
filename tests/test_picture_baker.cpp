// The picture baker's background queue: a job asked for by a picture being drawn is made
// even when the whole queue is replaced behind it, as it is at every new window size.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sdl/PictureBaker.h"
#include "runtime/Assets.h"

namespace {

const rt::AssetCatalog& assets() {
  static const auto a = rt::AssetCatalog::load(CRUMBEAK_TEST_ASSETS);
  return a;
}

TEST(PictureBaker, AJobAddedAheadSurvivesTheQueueBeingReplaced) {
  const rt::SpriteInfo& large = assets().sprites().at("spr_bg1");
  const rt::SpriteInfo& asked = assets().sprites().at("spr_piece");
  platform::PictureBaker baker(1);
  // The one worker is busy with the first large picture while the rest wait.
  baker.queue(std::vector<platform::BakeJob>(3, platform::BakeJob{&large, 0, 2}));
  baker.add(platform::BakeJob{&asked, 0, 2, true});
  baker.queue({platform::BakeJob{&large, 0, 1}});

  std::vector<platform::BakedPicture> done;
  for (int i = 0; i < 3000 && !baker.idle(); ++i) {
    for (auto& b : baker.takeFinished(8)) done.push_back(std::move(b));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (auto& b : baker.takeFinished(8)) done.push_back(std::move(b));
  ASSERT_TRUE(baker.idle());
  const auto made = [&](const rt::SpriteInfo& info, double scale) {
    return std::count_if(done.begin(), done.end(),
                         [&](const auto& b) { return b.job.info == &info && b.job.scale == scale; });
  };
  EXPECT_EQ(made(asked, 2), 1) << "the job added ahead was dropped with the queue";
  EXPECT_EQ(made(large, 1), 1);
  EXPECT_LE(made(large, 2), 1) << "the replaced queue's waiting jobs were made all the same";
}

}  // namespace
