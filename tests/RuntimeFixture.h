/*
 * Builds a small world from sprites made in code, fake services and a recording canvas, and steps
 * it by whole frames, so a test can exercise the runtime with no asset files or window.
 */
#pragma once
// A world on the headless platform with a few pictures defined in code, for runtime tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/Headless.h"
#include "platform/headless/RecordingCanvas.h"
#include "runtime/World.h"

namespace testing_support {

inline rt::SpriteInfo square(const std::string& name, int size, int frames = 1) {
  rt::SpriteInfo s;
  s.name = name;
  s.frames = frames;
  s.width = s.height = size;
  // Dividing by 2.0 keeps the half of an odd size: 5 gives an origin of 2.5.
  s.originX = s.originY = size / 2.0;
  s.boxRight = s.boxBottom = size;
  return s;
}

struct RuntimeFixture {
  rt::AssetCatalog assets;
  platform::RecordingAudio audio;
  platform::FakeClock clock;
  platform::HeadlessDevice device;
  platform::FakeAds ads;
  platform::RecordingCanvas canvas;
  // Declared last, so it is destroyed before the services whose addresses it was given.
  std::unique_ptr<rt::World> world;

  RuntimeFixture() {
    assets.addSprite(square("spr_box", 20));
    assets.addSprite(square("spr_anim", 10, 4));
    rt::Services services{&audio, &clock, nullptr, &device, ads.services(rt::Platform::Other)};
    world = std::make_unique<rt::World>(assets, services);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->runFrame(canvas);
  }
};

}  // namespace testing_support
