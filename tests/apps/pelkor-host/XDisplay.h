#pragma once
// A display of its own for tests of a real window: an Xvfb server started
// for the test and stopped with it, and a client connection that finds a
// window by its title, clicks into it through the XTest extension, captures
// its pixels and asks it to close, as a user and a window manager would.

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/apps/pelkor-host/WindowPictures.h"

namespace testing_support {

/** An Xvfb server on a free display number, 1280 x 1024 x 24. */
class VirtualDisplay {
 public:
  VirtualDisplay();
  /** Stops the server and waits for it. */
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  /** ":N", or empty when the server did not start (see failure()). */
  const std::string& name() const { return name_; }
  const std::string& failure() const { return failure_; }

 private:
  pid_t server_ = -1;
  std::string name_;
  std::string failure_;
};

/** A program started in the background in a folder with extra environment ("NAME=VALUE"), stopped with it if still running. */
class BackgroundProgram {
 public:
  BackgroundProgram(const std::string& program, const std::string& folder, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment);
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  /** Waits up to `seconds` for the program to end; its exit status, or -1 (still running or killed). */
  int wait(double seconds);
  /** What it wrote on stderr so far. */
  std::string errors() const;

 private:
  pid_t child_ = -1;
  std::string errFile_;
  int status_ = -1;
};

/** A client of a display. */
class XClient {
 public:
  /** Connects to `display`; connected() tells whether it could. */
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool connected() const { return display_ != nullptr; }
  /** The first viewable window titled `title`, waiting up to `seconds`; 0 when none appeared. */
  unsigned long findWindow(const std::string& title, double seconds);
  /** A press and release of mouse button `button` (1 left, 3 right) at (x, y) of `window`. */
  void click(unsigned long window, int x, int y, int button = 1);
  /** The window's pixels as the server has them now. */
  window_pictures::Picture capture(unsigned long window);
  /** Asks the window to close, as a window manager's close button does. */
  void requestClose(unsigned long window);

 private:
  void* display_ = nullptr;
};

}  // namespace testing_support
