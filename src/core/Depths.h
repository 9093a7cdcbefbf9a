#pragma once
// Drawing layers, deepest first: the room's scenery at the back, panels and dialogs in front.
namespace game::depth {
inline constexpr double kMap = 1000;
inline constexpr double kFeverScene = 950;  // over the shop's walls, under everyone in it
inline constexpr double kDecoration = 900;
inline constexpr double kScooter = 800;
inline constexpr double kCrew = 500;
inline constexpr double kCharacter = 400;
inline constexpr double kPiece = 300;
inline constexpr double kTapMark = 200;
inline constexpr double kBar = 100;
inline constexpr double kBarButton = 90;
inline constexpr double kBuffClock = 80;
inline constexpr double kBackdrop = -100;
inline constexpr double kPanel = -200;
inline constexpr double kPanelSheet = -210;
inline constexpr double kPanelControl = -300;
inline constexpr double kDialog = -400;
inline constexpr double kDialogControl = -410;
inline constexpr double kEndingPanel = -450;
inline constexpr double kStory = -500;
inline constexpr double kNotice = -600;

// The figures on the shop floor: nearer the front (larger y) draws on top.
inline constexpr double standingAt(double y) {
  return 1000 - y;
}
}  // namespace game::depth
