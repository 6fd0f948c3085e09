#pragma once
// --print-screens: what the player reads, as JSON lines on the stream, stamped like the event
// lines. A panel that shows or hides:
//   {"screen":"RevivePanel","shown":true,"object":"Canvas/RevivePanel",...}
// and, at the end of each frame, every text that came into view or changed while in view, as
// displayed (already in the current language), under the outermost panel that holds it:
//   {"screen":"LevelSummaryPanel","text":"+240","object":"Canvas/LevelSummaryPanel/.../Earned",...}
// A text is in view when it is drawn with some opacity and a size, and not wholly cut off by a
// mask. Off (a null stream), nothing is walked or kept.

#include <iosfwd>

class Panel;

namespace game {

void PrintScreens(std::ostream* out);
// One line listing every panel on screen now and the texts in view, for the scripts' screens
// command: {"screens":[{"screen":"HomePanel","object":"Canvas/HomePanel","texts":[...]}],...}
void PrintScreensNow(std::ostream& out);

// Told by every panel; nothing happens while the lines are off.
void ReportPanelShown(const Panel& panel);
void ReportPanelHidden(const Panel& panel);

}  // namespace game
