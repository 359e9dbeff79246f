#pragma once
// The zone view: the key zones of one zone source (a lane's loop zones) as
// blocks along a row of keys, drawn from a strip of eight tiles or as
// coloured blocks, and edited in place: a drag from inside a zone moves it,
// a drag from an end key moves that edge (pushing a touching neighbour when
// asked), a click may create or delete zones. The view reports 1 when a drag
// starts and 0 when it ends. User-interface thread; the source is shared with
// the audio side through its busy flag.

#include "platform/gui/vstgui/CControlListener.h"
#include "widgets/base/HvBoundValue.h"
#include "widgets/base/HvControl.h"

class HvZone;
class HvZoneHandlerInterface;

/** The zone view. */
class HvZoneView : public HvControl, public CControlListener {
 public:
  /** Listener tags acting on a value of exactly 1.0. */
  static constexpr long kTagClearZones = 10063;
  static constexpr long kTagSpareHook1 = 10065;
  static constexpr long kTagSpareHook2 = 10066;
  /** Tiles in the zone strip: one-key, left end, middle, right end; + 4 for the selected zone. */
  static constexpr int kTileCount = 8;

  /** A view of `zoneSource` (not owned; may be null). */
  HvZoneView(const CRect& size, CControlListener* listener, long tag, HvFrame* frame,
             HvZoneHandlerInterface* zoneSource);

  /**
   * Sets, in one call: the keys spread over the width, the first visible key
   * (truncated; unbound: 0), the tile strip (not owned; null: coloured
   * blocks), deleting and creating by click, the type of a created zone,
   * pushing neighbours, the colour ramp, the outline and its colour, the key
   * limit a moved zone keeps below, and the tiles' alpha (0 opaque).
   */
  void configure(int visibleKeys, HvBoundValue scrollSource, CBitmap* zoneBitmap, bool allowDelete,
                 bool allowCreate, int newZoneType, bool pushNeighbours, CColor lowColor, CColor highColor,
                 bool outline, CColor outlineColor, int keyLimit, int alpha);

  /** The visible key (0-based) under `where`, −1 for none. */
  int keyAt(const CPoint& where) const;
  /** The first visible key: the scroll source truncated (NaN and unbound: 0). */
  int firstVisibleKey() const;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** The view takes no keys: 0. */
  long onKeyDown(VstKeyCode& key) override;
  long onKeyUp(VstKeyCode& key) override;
  /** Hover step, pending removals, the source's edit index and its zones-changed flag. */
  void idle(CDrawContext* context) override;
  /** Clear and the two spare commands. */
  void valueChanged(CControl* control) override;

  HvZone* getDragZone() const { return dragZone; }
  void setKeyFloor(int floor) { keyFloor = floor; }
  void setDeleteOnDoubleClick(bool on) { deleteOnDoubleClick = on; }

 private:
  float keyWidth() const;
  void drawZone(CDrawContext* context, int index, const HvZone& zone, int first);
  void drawTile(CDrawContext* context, const CRect& rect, int tile, int alphaValue);
  void drawMovePreview(CDrawContext* context, int first);
  void report(float value);
  void moveZone(int key);
  void dragLeftEdge(int key);
  void dragRightEdge(int key);
  bool keyAllowed(int key) const;

  HvZone* dragZone = nullptr;
  HvZoneHandlerInterface* zoneSource;
  CBitmap* zoneBitmap = nullptr;
  CColor lowColor{0, 255, 0, 255};
  CColor highColor{255, 255, 0, 255};
  CColor outlineColor{255, 0, 0, 255};
  HvBoundValue scrollSource;
  int pressKey = 0;
  int currentKey = 0;
  int grabOffset = 0;
  int visibleKeys = 48;
  int newZoneType = 0;
  int keyLimit = 128;
  int keyFloor = 0;
  int drawnSelection = 0;
  int alpha = 0;
  bool allowDelete = true;
  bool allowCreate = true;
  bool moveMode = false;
  bool leftEdge = false;
  bool pushMode = false;
  bool pushNeighbours = false;
  bool outline = true;
  bool deleteOnDoubleClick = true;
};
