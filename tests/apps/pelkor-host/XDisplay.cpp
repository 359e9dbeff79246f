#include "tests/apps/pelkor-host/XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace testing_support {
namespace {

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

std::string windowTitle(Display* display, Window window) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return {};
  std::string title = name;
  XFree(name);
  return title;
}

Window findTitled(Display* display, Window root, const std::string& title) {
  Window parent = 0;
  Window rootReturn = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    if (windowTitle(display, children[i]) == title && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable) {
      found = children[i];
    } else {
      found = findTitled(display, children[i], title);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    failure_ = "no pipe for the display number";
    return;
  }
  server_ = fork();
  if (server_ == 0) {
    close(pipeEnds[0]);
    const std::string fd = std::to_string(pipeEnds[1]);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  if (server_ < 0) {
    close(pipeEnds[0]);
    failure_ = "Xvfb could not be started";
    return;
  }
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd wait{pipeEnds[0], POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, 10000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeEnds[0]);
  if (number.empty()) {
    failure_ = "Xvfb gave no display number (is it installed?)";
    return;
  }
  name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  int status = 0;
  waitpid(server_, &status, 0);
}

BackgroundProgram::BackgroundProgram(const std::string& program, const std::string& folder,
                                     const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& environment)
    : errFile_(folder + "/.background-stderr") {
  child_ = fork();
  if (child_ != 0) return;
  if (chdir(folder.c_str()) != 0) _exit(126);
  for (const std::string& variable : environment) putenv(strdup(variable.c_str()));
  const int in = open("/dev/null", O_RDONLY);
  const int out = open((folder + "/.background-stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in >= 0) dup2(in, STDIN_FILENO);
  if (out >= 0) dup2(out, STDOUT_FILENO);
  if (err >= 0) dup2(err, STDERR_FILENO);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

BackgroundProgram::~BackgroundProgram() {
  if (child_ <= 0 || status_ != -1) return;
  kill(child_, SIGKILL);
  waitpid(child_, nullptr, 0);
}

int BackgroundProgram::wait(double seconds) {
  if (child_ <= 0) return -1;
  if (status_ != -1) return status_;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    int raw = 0;
    if (waitpid(child_, &raw, WNOHANG) == child_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -2;
      return status_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

std::string BackgroundProgram::errors() const {
  std::FILE* file = std::fopen(errFile_.c_str(), "rb");
  if (file == nullptr) return {};
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  std::fclose(file);
  return text;
}

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(asDisplay(display_));
}

unsigned long XClient::findWindow(const std::string& title, double seconds) {
  if (display_ == nullptr) return 0;
  Display* display = asDisplay(display_);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (Window found = findTitled(display, DefaultRootWindow(display), title)) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

void XClient::click(unsigned long window, int x, int y, int button) {
  Display* display = asDisplay(display_);
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(display, static_cast<unsigned int>(button), True, CurrentTime);
  XTestFakeButtonEvent(display, static_cast<unsigned int>(button), False, CurrentTime);
  XSync(display, False);
}

window_pictures::Picture XClient::capture(unsigned long window) {
  Display* display = asDisplay(display_);
  window_pictures::Picture picture;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return picture;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned int>(attributes.width),
                            static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return picture;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      picture.pixels.push_back(CColor{static_cast<std::uint8_t>((pixel & image->red_mask) >> 16),
                                      static_cast<std::uint8_t>((pixel & image->green_mask) >> 8),
                                      static_cast<std::uint8_t>(pixel & image->blue_mask), 255});
    }
  }
  XDestroyImage(image);
  return picture;
}

void XClient::requestClose(unsigned long window) {
  Display* display = asDisplay(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

}  // namespace testing_support
