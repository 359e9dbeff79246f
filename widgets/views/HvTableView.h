#pragma once
// The lane view: shows one lane table of the plug-in as a row of steps and
// edits it in place with the mouse and the wheel, so the engine hears an
// edit at once and the view follows engine-side changes on its idle pass.
// The table's flag word decides which editing and drawing features apply.
// Steps are drawn from a film strip of value frames, or, without one, with
// vector primitives or through the buffered curve renderer.
// User-interface thread; the table is shared with the audio thread only
// through its flag word (busy, view lock).

#include <cstdint>
#include <memory>

#include "foundation/SampleBuffer.h"
#include "platform/gui/vstgui/CControlListener.h"
#include "widgets/base/HvBufferDraw.h"
#include "widgets/base/HvControl.h"

class HvTable;

/** The lane view. */
class HvTableView : public HvControl, public CControlListener {
 public:
  // Flag bits of the bound table that the view reads.
  static constexpr uint32_t kBusy = 0x1;                ///< the other side resizes: no reads
  static constexpr uint32_t kViewLock = 0x2;            ///< held by the view while it reads or writes
  static constexpr uint32_t kInterpolate = 0x8;         ///< fractional positions; vector curve
  static constexpr uint32_t kGappedBars = 0x10;         ///< vector bars with gaps; beat grid
  static constexpr uint32_t kRelayout = 0x20;           ///< a change re-applies the view's size
  static constexpr uint32_t kTopStrip = 0x40;           ///< ruler strip of 8 pixels
  static constexpr uint32_t kRangeStrip = 0x80;         ///< range strip at the bottom
  static constexpr uint32_t kDiscreteSteps = 0x100;     ///< x maps to whole steps; grid lines
  static constexpr uint32_t kFilledCurve = 0x200;       ///< vector curve filled down
  static constexpr uint32_t kFromMiddle = 0x400;        ///< bars from the middle; buffered centre line
  static constexpr uint32_t kToggle = 0x800;            ///< a click flips 0 and 1
  static constexpr uint32_t kIntegerValues = 0x8000;    ///< whole-number steps
  static constexpr uint32_t kDottedGrid = 0x10000;      ///< vector grid lines dotted
  static constexpr uint32_t kEditable = 0x20000;        ///< mouse and wheel edits allowed
  static constexpr uint32_t kShowReadCursor = 0x40000;  ///< cursor drawn; a move redraws
  static constexpr uint32_t kBuffered = 0x100000;       ///< buffered curve mode
  static constexpr uint32_t kNoBackground = 0x200000;   ///< no background fill (vector)
  static constexpr uint32_t kWatchValues = 0x800000;    ///< redraw when a raw step changes
  static constexpr uint32_t kStepLines = 0x1000000;     ///< lines joining neighbouring steps

  /** Polls of the busy flag before taking the table gives up. */
  static constexpr int kLockPolls = 10000;

  /** Listener tags of the lane commands (acting on a value of exactly 1.0). */
  static constexpr long kTagCopySource = 10057;
  static constexpr long kTagPaste = 10058;
  static constexpr long kTagRandomize = 10059;
  static constexpr long kTagReset = 10060;

  /**
   * A view of `size` reporting to `listener` with `tag` in `frame`;
   * `relayoutState` is the remembered state of the table's relayout bit (the
   * window passes true). No table, bitmaps or menu yet; dirty.
   */
  HvTableView(const CRect& size, CControlListener* listener, long tag, HvFrame* frame, bool relayoutState);
  /** Deletes the backup table; the table, bitmaps and menu belong to others. */
  ~HvTableView() override;

  /** Binds `table` (not owned; null unbinds), re-applies the layout, sizes the watched values. */
  virtual void setTable(HvTable* table);
  /** The film strip of value frames (not owned), each as high as the view, and its frame count. */
  void setStepBitmap(CBitmap* strip, int frameCount);
  /** Pixel heights per integer level (32-bit integers in the buffer's entries; not owned; null: none). */
  void setLevelHeights(SampleBuffer* heights) { levelHeights = heights; }
  void setBackgroundBitmap(CBitmap* bitmap) { backgroundBitmap = bitmap; }
  void setContextMenu(HvControl* menu) override { contextMenu = menu; }
  /** Resizes the view and lays out the plot area and the strips. */
  void setSize(long left, long top, long right, long bottom) override;

  /**
   * Takes the table for reading and writing: raises its view lock and polls
   * the busy flag at most `kLockPolls` times. False (lock dropped again)
   * without a table or while it stays busy; on true the caller drops it.
   */
  bool lockTableForView();
  /** Drops the view lock. */
  void unlockTable();
  /** The position under x: fractional, or a whole step with discrete steps; 0 .. count − 1. */
  float xToPosition(CCoord x) const;
  /** The normalised value under y: 0 below the plot area, 1 above it. */
  float yToValue(CCoord y) const;

  // --- the toolkit's operations ---
  void draw(CDrawContext* context) override;
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const long& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;
  /** Relayout, read cursor, row, two hover steps and the value watch. */
  void idle(CDrawContext* context) override;
  /** The lane commands 10057 to 10060 from buttons the view listens to. */
  void valueChanged(CControl* control) override;

  HvTable* getTable() const { return table; }
  const CRect& getPlotRect() const { return plotRect; }
  const CRect& getTopStripRect() const { return topStripRect; }
  const CRect& getRangeStripRect() const { return rangeStripRect; }
  HvBufferDraw& getCurveRenderer() { return curveRenderer; }
  bool isDragging() const { return dragging; }

  // The five colours, set directly by the window.
  CColor backgroundColor{140, 140, 140, 140};
  CColor barColor{40, 40, 40, 40};
  CColor gridColor{40, 40, 40, 40};
  CColor secondBarColor{40, 40, 40, 40};
  CColor stepLineColor{140, 254, 140, 140};

 private:
  uint32_t tableFlags() const;
  bool hasFlag(uint32_t bit) const { return (tableFlags() & bit) != 0; }
  bool integerMode() const;
  int stepUnder(CCoord x) const;
  void changed();
  void renderIfBuffered();
  void storeReadCursor();

  // Drawing paths (HvTableViewDraw.cpp, HvTableViewVector.cpp).
  void paint(CDrawContext* context, const CRect* updateRect);
  void drawBitmapSteps(CDrawContext* context);
  void drawLevelHeights(CDrawContext* context);
  void drawVector(CDrawContext* context);
  void drawVectorCurve(CDrawContext* context, int& cursorColumn);
  void drawVectorBars(CDrawContext* context);
  void drawBeatGrid(CDrawContext* context);
  void drawRuler(CDrawContext* context);
  void drawBuffered(CDrawContext* context, const CRect* updateRect);
  void renderBuffer();

  // Mouse cases (HvTableViewMouse.cpp).
  CMouseEventResult startRangeDrag(CCoord x);
  void moveRange();
  void dragValues(CCoord dx);
  void clearHandles();

  HvTable* table = nullptr;
  std::unique_ptr<HvTable> backupTable;
  HvBufferDraw curveRenderer;
  int drawnRow = 0;
  SampleBuffer stepValues;
  SampleBuffer* levelHeights = nullptr;
  HvControl* contextMenu = nullptr;
  CRect plotRect;
  CRect topStripRect;
  CRect rangeStripRect;
  CPoint pressPoint;
  CPoint lastPoint;
  CBitmap* backgroundBitmap = nullptr;
  CBitmap* stepBitmap = nullptr;
  float drawnReadCursor = 0.0f;
  float pressValue = 0.0f;
  float offsetValue = 0.0f;
  int grabPosition = 0;
  int pressStep = 0;
  int stepFrameCount = 16;
  bool rangeDrag = false;
  bool relayoutState;
  bool startHandle = false;
  bool wholeRangeHandle = false;
  bool endHandle = false;
  bool dragging = false;
  bool firstDraw = true;
  bool fineMode = false;
  bool offsetMode = false;
  bool lineMode = false;
  bool bufferRendered = false;
};
