// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TView: a rectangle of the screen that draws itself and handles events.
// Every window, control, menu and bar is one. A view lives in an owner
// group (TGroup) that positions it, routes events to it and destroys it.

#include <cstdint>
#include <string_view>

#include "platform/tv/command_set.h"
#include "platform/tv/draw_buffer.h"
#include "platform/tv/event.h"
#include "platform/tv/geometry.h"
#include "platform/tv/objects.h"
#include "platform/tv/palette.h"
#include "platform/tv/views_constants.h"

class TGroup;

class TView : public TObject {
 public:
  explicit TView(const TRect& bounds);
  // Takes the view out of its owner first.
  ~TView() override;
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  TGroup* Owner = nullptr;
  TPoint Origin;  // in the owner's coordinates
  TPoint Size;
  TPoint Cursor;  // in the view's own coordinates
  std::uint8_t GrowMode = 0;
  std::uint8_t DragMode = dmLimitLoY;
  std::uint16_t HelpCtx = hcNoContext;
  std::uint16_t State = sfVisible;
  std::uint16_t Options = 0;
  std::uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

  // ---- Drawing
  virtual void Draw();
  // Asks for the view to be shown anew: its cells on the screen are marked
  // for the next frame, which paints them lazily.
  void DrawView();
  // Marks the view's cells, and its shadow's when it has one and
  // `withShadow`, for the next frame, if it shows: it and its owners are
  // visible and in the painted tree. A change of place, order or
  // visibility marks before and after it, so that what the view covered
  // comes back.
  void MarkDamaged(bool withShadow);
  virtual const TPalette* GetPalette() const { return nullptr; }
  // Maps one colour number (low byte) or two (low and high byte) through
  // the palettes of this view and its owners to attribute bytes.
  std::uint16_t GetColor(std::uint16_t color) const;
  std::uint8_t MapColor(std::uint8_t color) const;
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& b);  // h rows, all from b (h is 1 in practice)
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& b);  // the same line on h rows
  void WriteChar(int x, int y, char c, std::uint8_t color, int count);
  void WriteStr(int x, int y, std::string_view s, std::uint8_t color);
  // Paints this view (and, for groups, its subviews) and its shadow; used
  // by the repaint of the tree, which writes only the damaged cells.
  void DrawInTree();
  bool Exposed() const;

  // ---- Cursor
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();
  void BlockCursor();

  // ---- State
  virtual void SetState(std::uint16_t state, bool enable);
  bool GetState(std::uint16_t state) const { return (State & state) == state; }
  void Show();
  void Hide();
  void Select();
  void Focus() { Select(); }
  void MakeFirst();
  void PutInFrontOf(TView* target);
  TView* NextView() const;  // the view below this one in its owner, or null
  TView* PrevView() const;  // the view above
  virtual void Awaken() {}

  // ---- Geometry
  virtual void ChangeBounds(const TRect& bounds);
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  TRect GetBounds() const;
  TRect GetExtent() const;
  TRect GetClipRect() const;
  // GetClipRect in screen coordinates: where the view's cells stand.
  TRect ScreenClip() const;
  TPoint MakeGlobal(TPoint source) const;
  TPoint MakeLocal(TPoint source) const;
  bool MouseInView(TPoint mouse) const;
  bool ContainsMouse(const TEvent& event) const;
  // Moves or resizes the view by mouse (while the button is held) or by
  // keyboard (arrows move, Shift-arrows resize, Enter keeps, Esc undoes).
  void DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // ---- Events
  virtual void HandleEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  void ClearEvent(TEvent& event);
  bool EventAvail();
  // Waits for the next mouse event of `mask`; false once the button is released.
  bool MouseEvent(TEvent& event, std::uint16_t mask);
  virtual std::uint16_t GetHelpCtx();
  virtual bool Valid(std::uint16_t command);
  virtual std::uint16_t Execute();
  virtual void EndModal(std::uint16_t command);
  TView* TopView();

  // ---- Commands
  static TCommandSet CurCommandSet;
  static bool CommandSetChanged;
  static bool CommandEnabled(std::uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void EnableCommand(std::uint16_t command);
  static void DisableCommand(std::uint16_t command);
  static void GetCommands(TCommandSet& commands) { commands = CurCommandSet; }
  static void SetCommands(const TCommandSet& commands);

  // The modal view of the innermost ExecView, if any.
  static TView* TheTopView;
  // Shadows: size and attribute.
  static TPoint ShadowSize;
  static std::uint8_t ShadowAttr;
  // On monochrome screens controls show focus markers.
  static bool ShowMarkers;
  // The attribute shown for a colour number that no palette has.
  static constexpr std::uint8_t ErrorAttr = 0xCF;

 private:
  void WriteCells(int x, int y, int w, const textscreen::Cell* cells);
  void DrawShadow();
};

// Sends an event to `receiver` and returns the InfoPtr of the event if the
// receiver handled it (cleared it), else null.
void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);

// Destroys a view (taking it out of its owner); null is allowed.
void Destroy(TView* view);
