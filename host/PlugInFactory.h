#pragma once
// How a process builds its plug-in object: how many bytes to take from the
// aligned heap (32-byte aligned) and the constructor to run in them. The
// plug-in's own factory builds an HvUniClient; tests put in one that builds
// a derived probe, to watch what the adapter hands the plug-in.

#include <cstddef>

#include "platform/vst/AEffect.h"

class HvUniClient;

struct PlugInFactory {
  /** Bytes of the object. */
  std::size_t bytes;
  /** Builds the object in `memory` (bytes long, 32-byte aligned) for `hostCallback`; may throw. */
  HvUniClient* (*construct)(void* memory, audioMasterCallback hostCallback);
};

/** The factory processes use now. */
const PlugInFactory& currentPlugInFactory();
/** Makes `factory` (kept by pointer) the one processes use; null brings back the plug-in's own. Set-up path. */
void usePlugInFactory(const PlugInFactory* factory);
