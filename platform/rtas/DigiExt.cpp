#include "platform/rtas/DigiExt.h"

#include <cstring>

win::HWND digiExtPortWindow(const HostPort* port) { return port != nullptr ? port->window : nullptr; }

void digiExtPortBounds(const HostPort* port, RtasRect* bounds) {
  if (port != nullptr && bounds != nullptr) *bounds = port->bounds;
}

void digiExtLengthPrefixedToZeroTerminated(unsigned char* text) {
  if (text == nullptr) return;
  const std::size_t length = text[0];
  std::memmove(text, text + 1, length);
  text[length] = 0;
}
