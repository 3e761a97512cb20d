// The swipe's markers and cut line wear the active theme from the first frame
// of the game scene on, also after a theme change.
#include <gtest/gtest.h>

#include "automation/session.h"
#include "cutting/cut.h"
#include "themes/data.h"

namespace snipnet {
namespace {

TEST(CutColours, MarkersAndLineFollowTheTheme) {
  AutomationSession s(SessionOptions{});
  ASSERT_EQ(s.Command("wait 2.2")["ok"], true);
  Engine& e = s.engine();
  Data* data = e.FindObjectOfType<Data>();
  Cut* cut = e.FindObjectOfType<Cut>();
  ASSERT_TRUE(data && cut);
  for (int theme : {0, 2}) {
    if (theme != data->GetActiveID()) data->SetColors(theme);
    const ColorsGame colours = data->GetColors();
    const auto* line = cut->lineCut->Get<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->startColor, colours.colorCutLine) << "theme " << theme;
    EXPECT_EQ(line->endColor, colours.colorCutLine) << "theme " << theme;
    EXPECT_EQ(cut->startCut->Get<Image>()->color, colours.colorTouches) << "theme " << theme;
    EXPECT_EQ(cut->endCut->Get<Image>()->color, colours.colorTouches) << "theme " << theme;
  }
}

}  // namespace
}  // namespace snipnet
