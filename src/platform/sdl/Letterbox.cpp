/*
 * Picks one scale and a top-left offset that centre the canvas in an output; the point conversions
 * undo them.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::fit(int outputWidth, int outputHeight) {
  Letterbox lb;
  // A zero size would make the scale 0, which toCanvas divides by.
  lb.outputWidth = std::max(1, outputWidth);
  lb.outputHeight = std::max(1, outputHeight);
  const double whole = double(lb.outputHeight) / kCanvasHeight;
  // Centring halves the spare width, hence two banners: 1920 x 1080 needs 1500 * 1.125 = 1687.5,
  // so it gets no bands.
  lb.bannerBeside = lb.outputWidth >= (kCanvasWidth + 2 * kBannerWidth) * whole;
  lb.scale = lb.bannerBeside ? whole
                             : std::min(double(lb.outputWidth) / kCanvasWidth,
                                        double(lb.outputHeight) / (kCanvasHeight + 2 * kBannerBand));
  lb.offsetX = int(std::lround((lb.outputWidth - kCanvasWidth * lb.scale) / 2));
  // Rounded towards the top, so the canvas never reaches into the banner's band.
  lb.offsetY = int(std::floor((lb.outputHeight - kCanvasHeight * lb.scale) / 2));
  return lb;
}

CanvasPoint Letterbox::toCanvas(double outputX, double outputY) const {
  // The offset is in output pixels, so it comes off before the division.
  return {(outputX - offsetX) / scale, (outputY - offsetY) / scale};
}

CanvasPoint Letterbox::fromNormalised(double nx, double ny) const {
  return toCanvas(nx * outputWidth, ny * outputHeight);
}

}  // namespace platform
