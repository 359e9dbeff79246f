// The keyboard view: key geometry, drawing, the mouse and the octave buttons.

#include "widgets/views/HvKeyboardView.h"

#include <algorithm>
#include <cmath>

#include "foundation/MessageBox.h"
#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/FrameIndex.h"
#include "widgets/views/KeyboardNoteState.h"

namespace {

constexpr int kWhiteNotes[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kBlackNotes[5] = {1, 3, 6, 8, 10};

bool isNote(int note) { return note >= 0 && note <= 127; }

}  // namespace

HvKeyboardView::HvKeyboardView(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                               HvFrame* frame)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr) {
  kind = kHvKindKeyboardView;
}

// A layer count below 1 counts as 1: it divides the bitmaps' heights.
void HvKeyboardView::setKeyBitmaps(int newLayers, int newOctaves, CBitmap* c, CBitmap* d, CBitmap* e, CBitmap* black,
                                   KeyboardNoteState* state, bool newLegato, int a0, int a1, int a2, int a3, int a4,
                                   CBitmap* first) {
  noteState = state;
  layers = newLayers;
  octaves = newOctaves;
  if (c == nullptr || d == nullptr || e == nullptr || black == nullptr) return;
  whiteKeyC = c;
  whiteKeyD = d;
  whiteKeyE = e;
  blackKey = black;
  firstKey = first;
  legato = newLegato;
  const CCoord layerCount = std::max(1, layers);
  const CCoord w = c->getWidth();
  const CCoord height = (c->getHeight() / layerCount) / (legato ? 3 : 2);
  setSizeAndMouseArea(size.left, size.top, size.left + w * 7 * std::max(0, octaves), size.top + height);
  const CCoord blackWidth = black->getWidth();
  const CCoord blackHeight = (black->getHeight() / 2) / layerCount;
  const CCoord third = 3 * w / 5;
  const CCoord seventh = 4 * w / 7;
  const CCoord lefts[5] = {third + a0, 3 * third + a1, 3 * w + seventh + a2, 3 * (w + seventh) + a3,
                           3 * w + 5 * seventh + a4};
  for (int i = 0; i < 5; ++i) blackKeyRects[i] = CRect(lefts[i], 0, lefts[i] + blackWidth, blackHeight);
  setDirty(true);
}

void HvKeyboardView::setOctaveOffset(float* value) {
  octaveTarget = value;
  octaveOffset.bind(static_cast<const float*>(value));
}

float HvKeyboardView::offset() const {
  const float value = octaveOffset.read(0.0f);
  return std::isfinite(value) ? value : 0.0f;
}

CCoord HvKeyboardView::keyWidth() const { return whiteKeyC != nullptr ? whiteKeyC->getWidth() : 12; }

int HvKeyboardView::keyAt(const CPoint& where) const {
  if (size.width() <= 0 || octaves <= 0) return -1;
  const auto whiteIndex = static_cast<int>(static_cast<float>(where.x - size.left) / static_cast<float>(size.width()) *
                                           static_cast<float>(octaves * 7));
  const int octave = whiteIndex / 7;
  const CCoord k = keyWidth();
  const CCoord octaveLeft = size.left + k * 7 * octave;
  int key = -1;
  for (int i = 0; i < 5 && key < 0; ++i) {
    CRect rect = blackKeyRects[i];
    rect.offset(octaveLeft, size.top);
    if (rect.pointInsideWithEdges(where)) key = kBlackNotes[i];
  }
  for (int j = 0; j < 7 && key < 0; ++j) {
    const CRect rect(octaveLeft + j * k, size.top, octaveLeft + (j + 1) * k, size.bottom);
    if (rect.pointInsideWithEdges(where)) key = kWhiteNotes[j];
  }
  if (key < 0) return -1;
  const int note = static_cast<int>(static_cast<float>(key + 12 * octave) + offset());
  return isNote(note) ? note : -1;
}

bool HvKeyboardView::sounds(int note) const { return noteState != nullptr && noteState->heldNotes.testFlag(note); }

void HvKeyboardView::draw(CDrawContext* context) {
  if (!isVisibleOnPage() || whiteKeyC == nullptr || blackKey == nullptr || noteState == nullptr || frozen) return;
  heldSnapshot = noteState->heldNotes;
  lastOffset = offset();
  const CCoord k = keyWidth();
  const CCoord keyHeight = size.height();
  int n = static_cast<int>(lastOffset);
  bool previousHeld = false;
  for (int i = 0; i < 7 * octaves; ++i) {
    const int position = i % 7;
    CBitmap* bitmap = position == 0 || position == 3 ? whiteKeyC : (position == 2 || position == 6 ? whiteKeyE : whiteKeyD);
    if (i == 0 && firstKey != nullptr) bitmap = firstKey;
    const bool held = sounds(n);
    if (isNote(n)) {
      const int state = held ? (legato && previousHeld ? 2 : 1) : 0;
      const int frames = keyHeight > 0 ? static_cast<int>(bitmap->getHeight() / keyHeight) : 0;
      const float frame = static_cast<float>(noteState->noteFrames[static_cast<size_t>(n)] + state);
      bitmap->draw(context, CRect(size.left + i * k, size.top, size.left + (i + 1) * k, size.bottom),
                   CPoint(0, clampFrameIndex(frame, frames) * keyHeight));
    }
    previousHeld = held;
    n += position == 2 || position == 6 ? 1 : 2;
  }
  const CCoord blackHeight = blackKeyRects[0].height();
  const int blackFrames = blackHeight > 0 ? static_cast<int>(blackKey->getHeight() / blackHeight) : 0;
  for (int octave = 0; octave < octaves; ++octave) {
    n = static_cast<int>(1.0f + static_cast<float>(12 * octave) + lastOffset);
    for (int i = 0; i < 5; ++i) {
      if (isNote(n)) {
        CRect rect = blackKeyRects[i];
        rect.offset(size.left + k * 7 * octave, size.top);
        const float frame = static_cast<float>((sounds(n) ? 1 : 0) + noteState->noteFrames[static_cast<size_t>(n)]);
        blackKey->draw(context, rect, CPoint(0, clampFrameIndex(frame, blackFrames) * blackHeight));
      }
      n += i == 1 ? 3 : 2;
    }
  }
  setDirty(false);
}

int HvKeyboardView::velocityAt(CCoord y) const {
  const float height = std::max<float>(1.0f, static_cast<float>(size.height()));
  const float velocity = 27.0f + 100.0f * static_cast<float>(y - size.top) / height;
  return static_cast<int>(std::clamp(velocity, 27.0f, 127.0f));
}

void HvKeyboardView::report(float value) {
  setValue(value);
  if (listener != nullptr) listener->valueChanged(this);
}

void HvKeyboardView::requestNoteOn(int note, int velocity) {
  if (noteState == nullptr || !isNote(note)) return;
  noteState->noteOnVelocity.store(velocity, std::memory_order_relaxed);
  noteState->noteOnRequest.store(note, std::memory_order_release);
}

void HvKeyboardView::requestNoteOff(int note, int velocity) {
  if (noteState == nullptr || !isNote(note)) return;
  noteState->noteOffVelocity.store(velocity, std::memory_order_relaxed);
  noteState->noteOffRequest.store(note, std::memory_order_release);
}

CMouseEventResult HvKeyboardView::onMouseDown(CPoint& where, const long& buttons) {
  if (!size.pointInsideWithEdges(where) || !isVisibleOnPage() || (whiteKeyC == nullptr && !listenerMode))
    return kMouseEventNotHandled;
  const int note = keyAt(where);
  if (note < 0) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  const int velocity = velocityAt(where.y);
  if ((buttons & kRButton) != 0 && (buttons & kLButton) == 0) {
    // Latching: the key is not remembered, so the note sounds on after the release.
    if (noteState != nullptr) {
      if (sounds(note)) {
        requestNoteOff(note, velocity);
      } else {
        requestNoteOn(note, velocity);
      }
    }
    if (noteSink != nullptr) noteSink->playNote(note, velocity, true);
  } else if (listenerMode) {
    heldKey = note;
    report(static_cast<float>(note));
  } else {
    if (noteState != nullptr) {
      if (sounds(note)) {
        requestNoteOff(note, velocity);
      } else if (heldKey < 0) {
        requestNoteOn(note, velocity);
        heldKey = note;
      }
    }
    if (noteSink != nullptr) noteSink->playNote(note, velocity, false);
  }
  pressed = true;
  setDirty(true);
  return kMouseEventHandled;
}

// Gliding never overwrites a request the engine has not taken yet: the old
// note is released on one move, the new one started on a later move.
CMouseEventResult HvKeyboardView::onMouseMoved(CPoint& where, const long& buttons) {
  if (!pressed || (buttons & kLButton) == 0 || !size.pointInsideWithEdges(where)) return kMouseEventHandled;
  const int note = keyAt(where);
  if (note < 0 || note == heldKey) return kMouseEventHandled;
  if (listenerMode) {
    report(static_cast<float>(note));
    heldKey = note;
  } else if (noteState != nullptr && noteState->noteOnRequest.load(std::memory_order_acquire) == -1 &&
             noteState->noteOffRequest.load(std::memory_order_acquire) == -1) {
    if (heldKey >= 0 && sounds(heldKey)) {
      requestNoteOff(heldKey, velocityAt(where.y));
    } else {
      requestNoteOn(note, velocityAt(where.y));
      heldKey = note;
    }
  }
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvKeyboardView::onMouseUp(CPoint& where, const long&) {
  pressed = false;
  if (heldKey >= 0) {
    if (listenerMode) {
      report(-1.0f);
    } else if (noteState != nullptr) {
      int pending = heldKey;
      noteState->noteOnRequest.compare_exchange_strong(pending, -1, std::memory_order_acq_rel);
      requestNoteOff(heldKey, velocityAt(where.y));
    }
  }
  heldKey = -1;
  setDirty(true);
  return kMouseEventHandled;
}

bool HvKeyboardView::heldNotesUnchanged() const {
  if (noteState == nullptr) return true;
  for (int word = 0; word < 4; ++word) {
    if (noteState->heldNotes.word(word) != heldSnapshot.word(word)) return false;
  }
  return true;
}

void HvKeyboardView::idle(CDrawContext* context) {
  if (frozen) return;
  if (!isDirty() && heldNotesUnchanged()) {
    if (offset() != lastOffset) setDirty(true);
    return;
  }
  if (context != nullptr) {
    draw(context);
  } else {
    setDirty(true);
  }
}

void HvKeyboardView::valueChanged(CControl* control) {
  if (control == nullptr) return;
  if (control == this) {
    if (listener != nullptr) listener->valueChanged(this);
    return;
  }
  if (control->getValue() != 0.0f) {
    const float current = offset();
    switch (control->getTag()) {
      case kTagOctaveUp:
        if (octaveTarget != nullptr && static_cast<float>(octaves * 12) + current + 12.0f < 128.0f)
          *octaveTarget = current + 12.0f;
        break;
      case kTagOctaveDown:
        if (octaveTarget != nullptr && current - 12.0f > 0.0f) *octaveTarget = current - 12.0f;
        break;
      default: showMessage("unknown value in HvKeyboardView::valueChanged : val:"); break;
    }
  }
  setDirty(true);
}
