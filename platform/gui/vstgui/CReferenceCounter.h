#pragma once
// Reference counting of the GUI toolkit stand-in's shared objects (views,
// bitmaps). An object starts with one reference, held by whoever made it;
// `forget` of the last reference deletes it. User-interface thread only.

/** Base of the reference-counted objects. */
class CReferenceCounter {
 public:
  CReferenceCounter() = default;
  virtual ~CReferenceCounter() = default;
  CReferenceCounter(const CReferenceCounter&) = delete;
  CReferenceCounter& operator=(const CReferenceCounter&) = delete;

  /** Adds a reference. */
  void remember() { ++references_; }
  /** Drops a reference; the last one deletes the object. */
  void forget() {
    if (--references_ == 0) delete this;
  }
  /** The number of references held. */
  long getNbReference() const { return references_; }

 private:
  long references_ = 1;
};
