#pragma once
// Where the 540 x 960 canvas lands in an output of any size, and the way back from an
// output point to a canvas point. Pure arithmetic, so input mapping can be tested alone.

namespace platform {

inline constexpr int kCanvasWidth = 540;
inline constexpr int kCanvasHeight = 960;
// The band kept above and below the canvas, in canvas pixels: the banner advertisement
// (320 x 50 points on a 360-point-wide phone) fills the lower one instead of covering
// the bottom bar's buttons.
inline constexpr int kBannerBand = 75;
// The banner's width in canvas pixels (320 points on a phone 360 points wide).
inline constexpr int kBannerWidth = 480;

struct CanvasPoint {
  double x = 0, y = 0;
};

struct Letterbox {
  int outputWidth = kCanvasWidth, outputHeight = kCanvasHeight;
  int offsetX = 0, offsetY = 0;  // output pixels of the canvas's top-left corner
  double scale = 1;              // output pixels per canvas pixel
  bool bannerBeside = false;     // no bands: the banner goes in a bar beside the canvas

  // The largest whole canvas that fits the output with a banner band above and below it,
  // centred; bars fill the rest. An output wide enough that the banner fits in a bar beside
  // a canvas of its whole height (a phone turned sideways) has no bands.
  static Letterbox fit(int outputWidth, int outputHeight);

  // An output pixel position (may lie in the bars, then outside 0..540 x 0..960).
  CanvasPoint toCanvas(double outputX, double outputY) const;
  // A touch position normalised to the window (0..1 each way).
  CanvasPoint fromNormalised(double nx, double ny) const;
};

}  // namespace platform
