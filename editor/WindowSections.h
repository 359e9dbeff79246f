#pragma once
// The window's sections as the editor builds them: each one places its
// controls through the window builder, in the order of the list it is given.
// User-interface thread, inside the editor's open.

#include <span>

class WindowBuilder;

/** Builds one section of the window. */
using WindowSection = void (*)(WindowBuilder& builder);

/** The sections in construction order. */
using WindowSectionList = std::span<const WindowSection>;
