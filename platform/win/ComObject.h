#pragma once
// The reference counting and interface query that every COM object of the
// system and of the stand-in shares, for objects implementing one interface.

#include <atomic>

#include "platform/win/ComBase.h"

namespace win {

/**
 * Base of a heap object `Derived` implementing `Interface` (whose id is
 * `kInterfaceId`): starts with one reference, for its maker, and deletes
 * itself when Release takes the count to 0. The count is atomic; the
 * object's other calls follow its own thread rules. `Derived` keeps its
 * destructor private and befriends this base.
 */
template <class Derived, class Interface, const IID& kInterfaceId>
class ComObject : public Interface {
 public:
  /** IID_IUnknown and the interface's id give this object with a new reference and S_OK; any other id null and E_NOINTERFACE; a null out pointer E_POINTER. */
  HRESULT QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id == IID_IUnknown || id == kInterfaceId) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  /** Count + 1; answers the new count. */
  ULONG AddRef() override { return references_.fetch_add(1) + 1; }

  /** Count - 1; at 0 the object deletes itself. Answers the new count. */
  ULONG Release() override {
    const ULONG left = references_.fetch_sub(1) - 1;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

 protected:
  ComObject() = default;
  ~ComObject() = default;

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace win
