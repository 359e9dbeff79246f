#pragma once
// The library's choice control: a closed face (a fixed text, the current
// entry's text, or a frame of a strip) and a list of entries that pops up
// over the window when clicked, with titles, separators, disabled entries,
// user values and sub-menus. The same class is the shared context menu a
// right click opens and, with the folder style, the preset browser whose
// entries list a folder's files or sub-folders. The value is the index of
// the current entry. It listens to its own scroll bar, to the next and
// previous buttons its owner attaches and to its folder sub-menus.
// User-interface thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/vstgui/COffscreenContext.h"
#include "widgets/base/HvBoundValue.h"
#include "widgets/base/HvControl.h"
#include "widgets/controls/HvOptionMenuEntryInfo.h"
#include "widgets/controls/HvOptionMenuExtraCallBack.h"
#include "widgets/controls/PopupFrameSkin.h"

class HvMenuHelper;
class HvPictureFont;
class HvScrollbarY;

/** Style bits of an option menu. */
namespace HvMenuStyle {
inline constexpr std::uint32_t kNoFace = 0x1;             ///< nothing drawn while closed (a pop-up only)
inline constexpr std::uint32_t kShowCurrent = 0x2;        ///< the face shows the current entry
inline constexpr std::uint32_t kFolder = 0x8;             ///< the entries list a folder
inline constexpr std::uint32_t kSelectFolder = 0x10;      ///< folder: a "Select Folder" command
inline constexpr std::uint32_t kSubFolders = 0x20;        ///< folder: sub-folders as sub-menus
inline constexpr std::uint32_t kPresetBrowser = 0x40;     ///< face shows the current name, steppers walk the files, no wheel
inline constexpr std::uint32_t kSavePreset = 0x80;        ///< folder: a "Save Preset" command
inline constexpr std::uint32_t kPresetsTitle = 0x100;     ///< folder: a "--Presets--" title
inline constexpr std::uint32_t kRegistryList = 0x200;     ///< entries rebuilt from numbered settings before each opening
inline constexpr std::uint32_t kHoverOpen = 0x400;        ///< the list opens under a resting pointer
inline constexpr std::uint32_t kLoadPreset = 0x800;       ///< folder: a "Load Preset" command
inline constexpr std::uint32_t kSorted = 0x1000;          ///< folder: file names sorted
inline constexpr std::uint32_t kNumberedRows = 0x2000;    ///< rows read "%d %s"; the list is 16 pixels wider
inline constexpr std::uint32_t kFaceLeft = 0x4000;        ///< face text aligned left
inline constexpr std::uint32_t kArrowLeft = 0x8000;       ///< the face's arrow on the left
inline constexpr std::uint32_t kGlobalIndex = 0x80000;    ///< the value counts the entries of all sub-menus
inline constexpr std::uint32_t kFaceCentredFit = 0x100000;  ///< face text centred when it fits, else left
inline constexpr std::uint32_t kNoHighlightBar = 0x200000;  ///< no bar behind the hovered row
inline constexpr std::uint32_t kBracketed = 0x400000;       ///< folder: bracketed command texts
/** The style of the sub-menus a folder fill builds: folder, sorted, numbered rows, no face. */
inline constexpr std::uint32_t kFolderSubMenu = 0x3009;
}  // namespace HvMenuStyle

/** Tags of the child controls a menu listens to. */
inline constexpr long kMenuNextTag = 10051;
inline constexpr long kMenuPreviousTag = 10052;
inline constexpr long kMenuSignalTag = 10053;
inline constexpr long kMenuRandomTag = 10054;

/** At most this many entries through addEntry. */
inline constexpr long kMaxMenuEntries = 1024;
/** Longest folder path of a folder menu (characters); a longer one counts as missing. */
inline constexpr std::size_t kMaxMenuFolderPath = 1023;

class HvOptionMenu;

/** Draws one list row instead of the built-in drawing. */
using HvMenuRowDrawer = void (*)(HvOptionMenu* menu, CDrawContext* context, const CRect& row,
                                 const HvOptionMenuEntryInfo& entry, bool hovered, long index);
/** Asked before the list opens; false keeps it closed. */
using HvMenuBeforeOpen = bool (*)(HvOptionMenu* menu, void* context);

/** The option menu. */
class HvOptionMenu : public HvControl, public CControlListener {
 public:
  /** A closed menu without entries; `faceText` (copied, may be null) is its face while no entry is shown. */
  HvOptionMenu(const CRect& size, CControlListener* listener, long tag, HvFrame* frame, const char* faceText,
               long style);
  /** Closes an open list, releases every entry with its sub-menus, the list helper, the scroll bar and the cache. */
  ~HvOptionMenu() override;

  using CControl::valueChanged;

  // --- the toolkit's and the control base's operations ---
  /** The closed face. */
  void draw(CDrawContext* context) override;
  /** The view rectangle, and while open also the further update area. */
  bool checkUpdate(const CRect& updateRect) const override;
  /** Closed: opens the list, or with the right button the context menu. Open: acts in the list. */
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  /** Chooses a row of the open list, or runs the release steps outside it. */
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  /** Scroll-bar drags and the open sub-menu. */
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** Closed: steps the value (wrapping); open: scrolls the list. */
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;
  /** The value; a whole part of 0 or more becomes the current entry (no upper bound: values past the entries are signals). */
  void setValue(float value) override;
  /** Stores the context tag, shows the menu and opens the list at `where` + (1, 1), or at the view's corner. */
  void openAsPopup(long mode, const CPoint* where, long contextTag) override;
  /** Closes the list with its sub-menu chain. */
  void closePopup() override;
  /** The view rectangle united with the open sub-menu's. */
  void getCoveredRect(CRect& out) override;
  /** Follows the bound value, the hovered row and its sub-menu, and opens under a resting pointer. */
  void idle(CDrawContext* context) override;
  /** While open in bitmap-list mode: the background bitmap's size, kept inside the frame. */
  void setSize(long left, long top, long right, long bottom) override;
  void setContextMenu(HvControl* menu) override { contextMenu = menu; }
  void setContextTag(long tag) override { contextTag = tag; }
  void setContextIndex(long index) override { contextIndex = index; }
  long getContextTag() const override { return contextTag; }
  long getContextIndex() const override { return contextIndex; }

  /** Reports of the scroll bar, the steppers, the signals and the sub-menus (see the routing in HvOptionMenuRouting.cpp). */
  void valueChanged(CControl* sender) override;

  // --- the menu operations ---
  /**
   * Inserts an entry at `index` (appends for an index outside the entries);
   * the current entry moves with the entries after it. False at 1,024
   * entries or when the array cannot grow.
   */
  virtual bool addEntry(const char* text, long index = -1, bool isTitle = false);
  /** Appends an entry owning `subMenu` (its one reference); no entry limit. False for a null argument. */
  virtual bool addSubMenu(HvOptionMenu* subMenu, const char* text);
  /** addEntry, then a user value holding `value` on the first entry with that text. */
  virtual bool addEntryWithValue(const char* text, long index, long value);
  /**
   * The current entry: its index (absolute) or its number among the
   * selectable entries (relative), its text into `text` (`textSize` bytes;
   * may be null). −1 without a current entry; a menu without an entry array
   * answers "Empty" and −1.
   */
  virtual long getCurrent(char* text, std::size_t textSize, bool absolute = true);
  /** Makes entry `index` current (relative: the index-th selectable one); false outside or on a separator. */
  virtual bool setCurrent(long index, bool absolute = true);
  /** The text of entry `index` into `text` (`textSize` bytes; may be null); false outside. */
  virtual bool getEntry(long index, char* text, std::size_t textSize) const;
  /** Replaces the text of entry `index` (null: unchanged); false outside. */
  virtual bool setEntry(long index, const char* text);
  /** Removes entry `index` with its attachments; the current entry moves back with the later ones. */
  virtual bool removeEntry(long index);
  /** Removes every entry and frees the array; no current entry. */
  virtual bool removeAllEntry();
  virtual long getNbEntries() const { return count; }
  /** The first entry with exactly `text`; −1 when none. */
  virtual long getIndex(const char* text) const;
  virtual bool checkEntry(long index, bool state);
  virtual bool enableEntry(long index, bool state);
  /** Clears every tick, then ticks `index`. */
  virtual bool checkEntryAlone(long index);
  virtual bool isCheckEntry(long index) const;
  /**
   * Folder mode: the full path of the chosen file into `path` (`pathSize`
   * bytes; false when it does not fit): the path taken from a sub-menu, or
   * the folder, the current entry's text, "." and `extension`.
   */
  virtual bool getSelectedPath(char* path, std::size_t pathSize, const char* extension) const;

  // --- further operations ---
  /** Grows the entry array by `n` slots. */
  bool growEntries(int n);
  /** Replaces the entries by `texts`, in order. */
  void setEntries(const std::vector<std::string>& texts);
  /** addEntry, then `entry` on the entry just added (dropped when addEntry fails). */
  bool addEntryWithUserEntry(const char* text, long index, std::unique_ptr<HvOptionMenuUserEntry> entry);
  HvOptionMenuUserEntry* getUserEntry(long index) const;
  /** The long of the entry's user value; 0 without one. */
  long getUserValue(long index) const;
  /** The sub-menu of entry `index` for 1 <= index < count (entry 0 answers null, as it always did). */
  HvOptionMenu* getSubMenu(long index) const;
  bool hasSubMenus() const;
  /** The leaves before the entry owning `subMenu`: 1 per plain entry, a sub-menu's entry count per sub-menu entry. */
  long entryOffset(const HvOptionMenu* subMenu) const;
  /** Gives `other` this menu's look: indicator, colours, layout, font size, bitmap fonts, skin and outline. */
  void copyLookTo(HvOptionMenu* other) const;
  /** value + 1, wrapping to 0; reported. */
  void stepForward();
  /** value − 1, wrapping to the last entry; reported. */
  void stepBackward();
  void setPopupOffset(long x, long y);
  /** An external index the menu follows on idle (never written). */
  void setBoundValue(const HvBoundValue& value) { boundValue = value; }
  void setMinListWidth(long width) { minListWidth = static_cast<std::int32_t>(width); }
  void setMaxListWidth(long width) { maxListWidth = static_cast<std::int32_t>(width); }
  /** The list background, the highlight bar, the row text, the highlighted text (and the face's), the outline, a spare colour. */
  void setColors(CColor list, CColor highlight, CColor text, CColor highlightText, CColor outline, CColor spare);
  /** The scroll bar's track and thumb colours while the list is open. */
  void setHighlightColors(CColor track, CColor thumb);
  /** The preset browser face's text (not owned; null: none). */
  void setCurrentNameString(const std::string* name) { currentName = name; }
  /** An upper line the preset browser face shows while both are set (not owned). */
  void setUpperLine(const std::string* line, const std::string* lineSwitch);
  /** Margins, row height (also the font size), left margin, bottom margin and extra width of the list. */
  void setListLayout(long topMargin, long rowHeight, long leftMargin, long bottomMargin, long extraWidth);
  /** A strip whose frame number `current` forms the face. */
  void setEntryBitmap(CBitmap* strip, long frameHeight);
  void setSubMenuIndicator(CBitmap* indicator) { subMenuIndicator = indicator; }
  /** The face's two-frame arrow (not owned). */
  void setArrowBitmap(CBitmap* arrow) { arrowBitmap = arrow; }
  void setFaceFont(HvPictureFont* font) { faceFont = font; }
  void setHighlightFont(HvPictureFont* font) { highlightFont = font; }
  void setTitleFont(HvPictureFont* font) { titleFont = font; }
  bool hasSavePreset() const { return (menuStyle & HvMenuStyle::kSavePreset) != 0; }
  bool hasLoadPreset() const { return (menuStyle & HvMenuStyle::kLoadPreset) != 0; }
  void setGlobalIndexMode(bool on);
  void setBeforeOpenCallback(HvMenuBeforeOpen callback, void* context);
  /** The list's frame skin. */
  PopupFrameSkin& getSkin() { return skin; }
  void setExtraCallback(HvOptionMenuExtraCallBack* callback) { extraCallback = callback; }
  void setRowDrawer(HvMenuRowDrawer drawer) { rowDrawer = drawer; }
  /** Bitmap-list mode: the list is `list` (hover slices) over the background, `selectedRow` for the current entry. */
  void setListBitmaps(CBitmap* list, CBitmap* selectedRow);
  /** The prefix of the numbered settings a registry list reads. */
  void setRegistryPrefix(const char* prefix) { registryPrefix = prefix != nullptr ? prefix : ""; }
  /** A further area whose updates redraw the menu while it is open. */
  void setExtraUpdateRect(const CRect& rect) { extraUpdateRect = rect; }
  /** The height of a list too tall for the frame (0: the frame's height + 4). */
  void setScrollListHeight(long height) { scrollListHeight = static_cast<std::int32_t>(height); }
  void setScrollBarWidth(long width) { scrollBarWidth = static_cast<std::int32_t>(width); }
  void setTextOffset(long offset) { textOffset = static_cast<std::int32_t>(offset); }
  void setDrawOutline(bool on) { drawOutline = on; }
  /** A release outside the list steps back or forward. */
  void setStepOnRelease(bool back, bool forward);
  void setAlpha(unsigned char listAlpha) { alpha = listAlpha; }
  void setHoverOpenCountdown(long passes) { hoverOpenCountdown = static_cast<std::int32_t>(passes); }
  void setMenuStyle(std::uint32_t bits) { menuStyle = bits; }
  std::uint32_t getMenuStyle() const { return menuStyle; }

  // --- the open list ---
  /** Opens the list with its top-left corner at `where` plus the pop-up offset (unless the before-open hook refuses). */
  void openList(long ignored, const CPoint* where);
  /** Rebuilds a registry list and asks the before-open hook; false keeps the list closed. */
  bool runBeforeOpen();
  /** Draws the open list (the helper's drawing). */
  void drawList(CDrawContext* context);
  /** Draws the rows from the first visible one, starting at `firstRow`; `hoverOnly` draws just the hovered row. */
  void drawEntries(CDrawContext* context, const CRect& firstRow, long hoveredRow, bool hoverOnly);
  /** Draws one row directly in the highlight colours (not used by the list itself). */
  void drawHighlightedRow(CDrawContext* context, const CRect& row, long index);
  /** The first row shown in a scrolling list. */
  long firstVisibleRow() const;
  /** Rows that fit the list. */
  long visibleRows() const;
  /** The row under `where` from the first visible one, or −1. */
  long rowAt(const CPoint& where, bool shortOfRight = false) const;

  // --- folders and presets ---
  /** Folder mode: rebuilds the entries from `folder` (null: the folder already listed) and `extension` (no dot). */
  void fillFromFolder(const char* folder, const char* extension);
  /** Folder mode: the chosen file's name (no folder, no extension) into `name`. */
  bool getSelectedName(char* name, std::size_t nameSize) const;
  /** The first entry at or after the commands whose text is `name`; −1 when none. */
  long findFileEntry(const char* name) const;
  /** Moves to the next or previous file across the sub-menus (a flat menu: across its files) and reports it. */
  void stepToAdjacentPreset(bool forward);
  /** Picks a file of a random sub-folder with at least two files (the library's generator). */
  void pickRandomPreset();
  /** Command entries of a folder menu: one per set bit of 0x10, 0x80, 0x800 and 0x100. */
  long commandCount() const;

  // --- state ---
  long getCurrentIndex() const { return current; }
  bool isOpen() const { return open; }
  const CRect& getListRect() const { return listRect; }
  const CRect& getScrollRect() const { return scrollRect; }
  long getListWidth() const { return listWidth; }
  long getHoverRow() const { return hoverRow; }
  HvOptionMenu* getOpenSubMenu() const { return openSubMenu; }
  HvOptionMenu* getRootMenu() const { return rootMenu; }
  HvMenuHelper* getPopupView() const { return popupView; }
  HvScrollbarY* getScrollBar() const { return scrollBar; }
  float getScrollPosition() const { return scrollPosition; }
  float getScrollHidden() const { return scrollHidden; }
  bool isListDirty() const { return listDirty; }
  const COffscreenContext* getListCache() const { return listCache.get(); }
  const std::string& getSelectedPathText() const { return selectedPath; }
  const std::string& getSelectedNameText() const { return selectedName; }
  const std::string& getFolderPath() const { return folderPath; }
  const std::string& getExtension() const { return extension; }
  const HvOptionMenuEntryInfo* entryAt(long index) const;
  /** The text of leaf `leaf`, counting through non-empty sub-menus; null when none has that number. */
  const char* leafText(long leaf) const;
  /** The leaves before entry `index`. */
  long leavesBefore(long index) const;

 private:
  friend class HvMenuHelper;

  // The closed menu.
  void drawArrow(CDrawContext* context);
  void drawFaceText(CDrawContext* context, const CRect& rect, const char* text, CColor colour);
  CRect faceTextRect(bool afterArrow) const;
  int faceAlignment() const;
  CMouseEventResult pressClosed(CPoint& where, const long& buttons);
  bool wheelClosed(float distance);
  /** Reports to the listener with the wait cursor while `reporting`. */
  void reportChoice(bool waitCursor);
  void stepBy(long step, long wrapTo);

  // The open list.
  long measureListWidth();
  void placeList(const CPoint& where);
  void makeScrollingList(CCoord frameHeight);
  void closeOpenSubMenu();
  void hoverIdle(const CPoint& mouse);
  CMouseEventResult pressInList(CPoint& where, const long& buttons);
  void closeChain();
  void drawRowText(CDrawContext* context, const CRect& row, long index, const HvOptionMenuEntryInfo& entry,
                   bool hovered);
  void drawSubMenuMark(CDrawContext* context, const CRect& row, bool hovered);

  // Folders.
  void fillFiles();
  void fillSubFolders();
  void takeSubMenuChoice(HvOptionMenu* subMenu);
  long firstSubMenuEntry() const;
  bool chooseInSubMenu(HvOptionMenu* subMenu, long value);
  void stepFlatFolder(long step);

  HvOptionMenuExtraCallBack* extraCallback = nullptr;
  HvMenuRowDrawer rowDrawer = nullptr;
  CBitmap* listBitmap = nullptr;
  CBitmap* selectedRowBitmap = nullptr;
  CBitmap* entryStrip = nullptr;
  std::int32_t entryStripFrameHeight = 0;
  PopupFrameSkin skin;
  HvPictureFont* faceFont = nullptr;
  HvPictureFont* highlightFont = nullptr;
  HvPictureFont* titleFont = nullptr;
  HvScrollbarY* scrollBar = nullptr;
  HvControl* contextMenu = nullptr;
  CColor listColor{245, 127, 55, 0};
  CColor highlightColor = kWhiteCColor;
  CColor highlightTextColor = kBlackCColor;
  CColor outlineColor = kBlackCColor;
  CColor spareColor = kBlackCColor;
  CColor scrollTrackColor = kBlackCColor;
  CColor scrollThumbColor = kWhiteCColor;
  CRect listRect;
  CRect scrollRect;
  std::string selectedPath = "none";
  std::string extension;
  std::string registryPrefix;
  std::string selectedName;
  CRect extraUpdateRect;
  HvMenuBeforeOpen beforeOpen = nullptr;
  void* beforeOpenContext = nullptr;
  std::vector<HvOptionMenuEntryInfo> entries;  ///< `capacity` slots, the first `count` in use
  long count = 0;
  long capacity = 0;
  long current = 0;
  HvOptionMenu* openSubMenu = nullptr;
  HvOptionMenu* rootMenu = nullptr;
  HvOptionMenu* lastSubMenu = nullptr;  ///< compared only, never followed
  CBitmap* subMenuIndicator = nullptr;
  CBitmap* arrowBitmap = nullptr;
  const std::string* currentName = nullptr;
  const std::string* upperLine = nullptr;
  const std::string* upperLineSwitch = nullptr;
  HvBoundValue boundValue;
  std::string folderPath;  ///< folder mode only; always ends in the separator after a fill
  bool folderMissing = false;
  bool hasExtension = false;  ///< a fill was given an extension (none: no file matches)
  std::string faceText;
  bool hasFaceText = false;
  std::unique_ptr<COffscreenContext> listCache;
  bool listDirty = false;
  std::int32_t minListWidth = 0;
  std::int32_t maxListWidth = 0;
  std::int32_t scrollListHeight = 0;
  std::int32_t popupOffsetX = 0;
  std::int32_t popupOffsetY = 0;
  long listWidth = -1;
  unsigned char alpha = 245;
  long hoverRow = -1;
  long contextTag = 0;
  long contextIndex = 0;
  std::uint32_t menuStyle;
  std::int32_t topMargin = 2;
  std::int32_t bottomMargin = 2;
  std::int32_t leftMargin = 5;
  std::int32_t extraWidth = 0;
  std::int32_t fontReduction = 4;
  std::int32_t hoverOpenCountdown = 0;
  std::int32_t scrollBarWidth = 11;
  std::int32_t textOffset = 0;
  float scrollHidden = 0.0f;
  float scrollPosition = 0.0f;
  HvMenuHelper* popupView = nullptr;
  bool scrollDragging = false;
  bool open = false;
  bool stepBackOnRelease = false;
  bool stepForwardOnRelease = false;
  bool drawOutline = false;
  bool inMouseDown = false;
  bool committed = false;
  bool reporting = false;
  bool overlapsMenu = false;
};
