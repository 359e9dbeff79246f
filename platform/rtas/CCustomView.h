#pragma once
// Views: the host shows a process's window through a port it gives the
// process, and may ask the process for a custom view whose drawing is the
// plug-in's. The library owns the views it is given.

#include "platform/rtas/RtasTypes.h"
#include "platform/win/WinTypes.h"

/** A host port: the area the host gives a process to draw in, and the native window behind it (if any). */
struct HostPort {
  RtasRect bounds{};         ///< in the port's own coordinates (DigiExt ordinal 7002)
  win::HWND window = nullptr;  ///< the native window (DigiExt ordinal 7)
};

/** The library's view base. */
class CPlugInView {
 public:
  CPlugInView();
  virtual ~CPlugInView();
  CPlugInView(const CPlugInView&) = delete;
  CPlugInView& operator=(const CPlugInView&) = delete;

  /** Draws the area `rect`, or everything for null; the base draws nothing. User-interface side. */
  virtual void draw(const RtasRect* rect);
};

/** A view whose drawing the plug-in supplies (by overriding draw). */
class CCustomView : public CPlugInView {
 public:
  CCustomView();
  ~CCustomView() override;
};
