#pragma once
// The book's staff resumes: one staff member a page, 20 pages. Every page shows the name;
// a hired member also shows a picture and a resume of three entries: why they applied,
// their specialty, and why they left their last job.
#include <string>

#include "screens/infobook/BookPage.h"

namespace game {

class StaffResumePage : public PagedBookPage {
 public:
  static constexpr const char* kKind = "StaffResumePage";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr int kPages = 20;
  static constexpr int kFirstStaff = 201;
  static constexpr double kResumeTop = 586;

  StaffResumePage() : PagedBookPage(kPages) {}
  void onDraw(rt::Canvas& canvas) override;

  // The resume of staff member s (1 to 20): "▶label: entry" three times, "#" between them.
  static std::string resume(const GameState& state, int s);
};

}  // namespace game
