#include "host/PlugInFactory.h"

#include <new>

#include "plugin/HvUniClient.h"

namespace {

HvUniClient* constructPlugIn(void* memory, audioMasterCallback hostCallback) {
  return ::new (memory) HvUniClient(hostCallback);
}

constexpr PlugInFactory kOwnFactory{sizeof(HvUniClient), &constructPlugIn};

const PlugInFactory* current = &kOwnFactory;

}  // namespace

const PlugInFactory& currentPlugInFactory() { return *current; }

void usePlugInFactory(const PlugInFactory* factory) { current = factory != nullptr ? factory : &kOwnFactory; }
