#pragma once
// Told when an option menu's pop-up list opens and closes (a button that
// opens a menu lights while it is open). User-interface thread.

class HvOptionMenu;

/** The open and close notifications of an option menu's list; both do nothing by default. */
class HvOptionMenuExtraCallBack {
 public:
  virtual ~HvOptionMenuExtraCallBack() = default;
  /** The list of `menu` opened. */
  virtual void menuOpened(HvOptionMenu* menu) { (void)menu; }
  /** The list of `menu` closed. */
  virtual void menuClosed(HvOptionMenu* menu) { (void)menu; }
};
