/*
 * Draws a text with a hot letter and passes clicks and that letter on as focus to the linked
 * control. Focus broadcasts drive its highlight, for which it asks the link directly.
 */
#include "ui/controls/label.h"

#include "ui/core/hot_text.h"

namespace varnel {

Label::Label(const Rect& bounds, std::string text, View* link)
    : View(bounds), text_(std::move(text)), link_(link) {
  options |= Option::PostProcess;
  eventMask |= Ev::Broadcast;
}

void Label::draw(DrawContext& dc) {
  const std::uint8_t color =
      mapColor(light_ ? DialogColor::LabelSelected : DialogColor::LabelNormal);
  dc.fill(extent(), ' ', color);
  dc.hotText(1, 0, text_, color, mapColor(DialogColor::LabelShortcut));
}

void Label::focusLink(Event& event) {
  // A missing, disabled or unselectable link is left alone, but the event is still used up.
  if (link_ && (link_->options & Option::Selectable) && !link_->hasState(State::Disabled))
    link_->select();
  event.clear();
}

void Label::handleEvent(Event& event) {
  View::handleEvent(event);
  if (event.what == Ev::MouseDown) {
    focusLink(event);
  } else if (event.what == Ev::KeyDown) {
    const std::uint8_t hot = HotLetter(text_);
    // A zero hot letter is excluded first, so a label without one matches no key.
    if (hot && HotLetterOfKey(event.key.code) == hot) focusLink(event);
  } else if (event.isBroadcast(CmdReceivedFocus) || event.isBroadcast(CmdReleasedFocus)) {
    const bool light = link_ && link_->focused();
    // Focus changes between other controls arrive here too; they cause no redraw.
    if (light != light_) {
      light_ = light;
      drawView();
    }
  }
}

}  // namespace varnel
