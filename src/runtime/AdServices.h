#pragma once
// The four advertisement services the game calls, with exactly the operations it uses.
// The platform supplies them: stand-ins on the desktop, fakes in tests and the simulator.
#include <string>

namespace rt {

class BannerAds {
 public:
  virtual ~BannerAds() = default;
  virtual void setup(const std::string& bannerId) = 0;
  virtual void addBanner(const std::string& bannerId, int sizeCode) = 0;
  virtual double bannerWidth() const = 0;   // display pixels
  virtual double bannerHeight() const = 0;  // display pixels
  virtual void moveBanner(double x, double y) = 0;
};

class PrimaryVideoAds {
 public:
  virtual ~PrimaryVideoAds() = default;
  virtual void setup(const std::string& appId, const std::string& zoneId, const std::string& extra) = 0;
  virtual bool videoAvailable(const std::string& zoneId) = 0;
  virtual void showVideo(const std::string& zoneId) = 0;
};

class SecondaryVideoAds {
 public:
  virtual ~SecondaryVideoAds() = default;
  virtual void setup(const std::string& gameId) = 0;
  virtual void setTestMode(bool on) = 0;
  virtual double canShow() = 0;  // 1 when a video can be shown now
  virtual void show() = 0;
};

class InterstitialAds {
 public:
  virtual ~InterstitialAds() = default;
  virtual void setup(const std::string& id) = 0;
  virtual void load() = 0;
  virtual std::string status() = 0;  // "Ready" when a loaded interstitial can be shown
  virtual void show() = 0;
};

// The asynchronous notice a watched video sends; delivered to every element between frames.
struct Notice {
  std::string type;
};
inline constexpr const char* kSecondaryVideoCompleted = "secondary_video_completed";

enum class Platform { Android, Ios, Desktop, Other };

struct AdServices {
  BannerAds* banner = nullptr;
  PrimaryVideoAds* primary = nullptr;
  SecondaryVideoAds* secondary = nullptr;
  InterstitialAds* interstitial = nullptr;
  Platform platform = Platform::Other;
};

}  // namespace rt
