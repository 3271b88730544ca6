// The view: a rectangle of the screen that draws itself and handles events. Bounds are in the
// owner's coordinates. Drawing (draw) is kept apart from event handling (handleEvent).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/core/command_set.h"
#include "ui/core/commands.h"
#include "ui/core/draw_context.h"
#include "ui/core/event.h"
#include "ui/core/geometry.h"
#include "ui/core/palette.h"

namespace varnel {

class Group;
class Screen;

namespace State {
constexpr std::uint16_t Visible = 0x0001;
constexpr std::uint16_t CursorVisible = 0x0002;
constexpr std::uint16_t CursorBlock = 0x0004;  // large cursor (overwrite)
constexpr std::uint16_t Active = 0x0010;       // in the active window
constexpr std::uint16_t Selected = 0x0020;     // the current view of its owner
constexpr std::uint16_t Focused = 0x0040;      // selected, and every owner selected
constexpr std::uint16_t Dragging = 0x0080;     // being moved or resized
constexpr std::uint16_t Disabled = 0x0100;
constexpr std::uint16_t Modal = 0x0200;  // running modally (execute)
}  // namespace State

namespace Option {
constexpr std::uint16_t Selectable = 0x0001;
constexpr std::uint16_t TopSelect = 0x0002;    // selecting it brings it to the front
constexpr std::uint16_t FirstClick = 0x0004;   // the click that selects it is handled too
constexpr std::uint16_t PreProcess = 0x0010;   // sees focused events before the focused view
constexpr std::uint16_t PostProcess = 0x0020;  // sees focused events the focused view left
constexpr std::uint16_t Tileable = 0x0080;
constexpr std::uint16_t CenterX = 0x0100;  // centred in its owner on insertion
constexpr std::uint16_t CenterY = 0x0200;
constexpr std::uint16_t Centered = CenterX | CenterY;
constexpr std::uint16_t Shadow = 0x0400;  // casts a shadow two columns right, one row down
}  // namespace Option

// How a view follows a change of its owner's size: which edges keep their distance to the
// owner's right or bottom edge.
namespace Grow {
constexpr std::uint8_t LoX = 0x01;
constexpr std::uint8_t LoY = 0x02;
constexpr std::uint8_t HiX = 0x04;
constexpr std::uint8_t HiY = 0x08;
constexpr std::uint8_t All = 0x0F;
constexpr std::uint8_t Relative = 0x10;  // scale with the owner (windows on the desktop)
}  // namespace Grow

class View {
 public:
  explicit View(const Rect& bounds);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // A view made with new is charged to the memory budget (platform/heap_budget.h) until it
  // is deleted.
  static void* operator new(std::size_t size);
  static void operator delete(void* pointer) noexcept;

  // --- Geometry
  Rect bounds() const { return bounds_; }
  Point origin() const { return bounds_.a; }
  Point size() const { return bounds_.size(); }
  int width() const { return bounds_.width(); }
  int height() const { return bounds_.height(); }
  Rect extent() const { return {0, 0, width(), height()}; }
  // Sets the bounds without redrawing.
  void setBounds(const Rect& bounds) { bounds_ = bounds; }
  // Takes new bounds (groups move their subviews by their grow modes); redraws nothing.
  virtual void changeBounds(const Rect& bounds);
  // Moves and resizes within sizeLimits and redraws what changed on screen.
  void locate(Rect bounds);
  // Smallest and largest size (default: 0x0 up to the owner's size).
  virtual void sizeLimits(Point& min, Point& max) const;
  Point makeGlobal(Point local) const;
  Point makeLocal(Point global) const;
  bool containsMouse(const Event& event) const;  // the mouse event lies in the view
  // What the view takes of its owner's area: its bounds and its shadow.
  Rect footprint() const;

  std::uint8_t growMode = 0;
  std::uint16_t options = 0;
  std::uint16_t eventMask = Ev::Mouse | Ev::Keyboard | Ev::Command;
  std::uint16_t helpContext = 0;

  // --- Owner and state
  Group* owner() const { return owner_; }
  std::uint16_t state() const { return state_; }
  bool hasState(std::uint16_t flags) const { return (state_ & flags) == flags; }
  // Sets or clears state flags; redraws and informs the owner as needed.
  virtual void setState(std::uint16_t flags, bool on);
  void show() {
    if (!hasState(State::Visible)) setState(State::Visible, true);
  }
  void hide() {
    if (hasState(State::Visible)) setState(State::Visible, false);
  }
  bool visible() const { return hasState(State::Visible); }
  // Makes this view its owner's current view (bringing it to the front first with TopSelect).
  void select();
  bool focused() const { return hasState(State::Focused); }
  // Visible, and every owner visible up to a screen.
  bool exposed() const;

  // --- Drawing
  // Draws the whole view through the context. The default fills it with blanks in colour 1.
  virtual void draw(DrawContext& dc);
  // Draws the view now, at once, clipped to its owners and to the views in front of it.
  void drawView();
  // Draws the view and its shadow now (after it appeared or moved).
  void drawShown();
  // Draws only the part `area` (local coordinates) now.
  void drawArea(const Rect& area);
  // Shows on the terminal what has been drawn, at once.
  virtual void flush();
  // Writes text at (x, y) in palette colour `color`, at once and shown on the terminal at
  // once, even while no event loop runs.
  void writeText(int x, int y, std::string_view text, std::uint8_t color);
  virtual Palette palette() const { return {}; }
  // The attribute for palette index `color` through this view's palette and its owners'.
  std::uint8_t mapColor(std::uint8_t color) const;
  // The draw context the view would draw through now (drawsNothing() when not exposed).
  DrawContext drawContext() const;

  // --- Cursor (shown while the view is focused)
  void setCursor(int x, int y) { cursor_ = {x, y}; }
  Point cursor() const { return cursor_; }
  void showCursor() { setState(State::CursorVisible, true); }
  void hideCursor() { setState(State::CursorVisible, false); }
  void blockCursor(bool on) { setState(State::CursorBlock, on); }

  // --- Events
  virtual void handleEvent(Event& event);
  // Events come from and go to the application's queue through the owners.
  virtual void getEvent(Event& event);
  virtual void putEvent(const Event& event);
  // Runs the view modally (groups) until endModal; returns the ending command.
  virtual Command execute();
  // Ends the innermost modal view with the command.
  virtual void endModal(Command command);
  // May the view be closed (command CmdClose, CmdQuit) or inserted (CmdValid)?
  virtual bool valid(Command command);

  // --- Enabled commands (one set for the program)
  static bool commandEnabled(Command c);
  static void enableCommand(Command c);
  static void disableCommand(Command c);
  static void enableCommands(std::initializer_list<Command> cs);
  static void disableCommands(std::initializer_list<Command> cs);
  static const CommandSet& enabledCommands();
  static void setEnabledCommands(const CommandSet& set);
  // True once after the set changed (the application then broadcasts CmdCommandSetChanged).
  static bool takeCommandSetChanged();

  // The screen this view draws on, null when not inside a program.
  virtual Screen* screen() const;

 private:
  friend class Group;

  // Growth with the owner: the bounds last set otherwise, at which owner size, and the
  // bounds they were last grown to (while the view keeps those, it grows from the base).
  struct GrowBase {
    Rect bounds;
    Point ownerSize;
    Rect grown;
  };

  Rect bounds_;
  std::optional<GrowBase> growBase_;
  Group* owner_ = nullptr;
  std::uint16_t state_ = State::Visible;
  Point cursor_;
};

// The two strips of the shadow a view with these bounds casts: right and below.
std::array<Rect, 2> ShadowRects(const Rect& bounds);

// Sends a command or broadcast to `receiver` (which may be null); true when a view handled it
// (cleared the event).
bool Message(View* receiver, std::uint16_t what, MessageEvent message);

}  // namespace varnel
