#include <gtest/gtest.h>

#include "plugin/midi/HvDropSource.h"

namespace {

TEST(HvDropSource, AnswersForItsTwoInterfacesOnly) {
  auto* source = new HvDropSource;
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(source->QueryInterface(win::IID_IUnknown, &object), win::S_OK);
  EXPECT_EQ(object, static_cast<win::IDropSource*>(source));
  EXPECT_EQ(source->QueryInterface(win::IID_IDropSource, &object), win::S_OK);
  EXPECT_EQ(source->QueryInterface(win::IID_IDataObject, &object), win::E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(source->QueryInterface(win::IID_IDropSource, nullptr), win::E_POINTER);
  // Two successful queries added two references to the maker's one.
  EXPECT_EQ(source->Release(), 2u);
  EXPECT_EQ(source->AddRef(), 3u);
  EXPECT_EQ(source->Release(), 2u);
  EXPECT_EQ(source->Release(), 1u);
  EXPECT_EQ(HvDropSource::liveObjects(), 1);
  EXPECT_EQ(source->Release(), 0u);
  EXPECT_EQ(HvDropSource::liveObjects(), 0);
}

TEST(HvDropSource, EscapeCancelsReleasedButtonsDropOtherwiseTheDragGoesOn) {
  const struct {
    win::BOOL escape;
    win::DWORD keys;
    win::HRESULT answer;
  } cases[] = {
      {win::TRUE, win::MK_LBUTTON, win::DRAGDROP_S_CANCEL},
      {win::TRUE, 0, win::DRAGDROP_S_CANCEL},
      {win::FALSE, 0, win::DRAGDROP_S_DROP},
      {win::FALSE, win::MK_SHIFT | win::MK_CONTROL, win::DRAGDROP_S_DROP},
      {win::FALSE, win::MK_LBUTTON, win::S_OK},
      {win::FALSE, win::MK_RBUTTON, win::S_OK},
      {win::FALSE, win::MK_LBUTTON | win::MK_RBUTTON | win::MK_SHIFT, win::S_OK},
  };
  auto* source = new HvDropSource;
  for (const auto& c : cases) {
    EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.answer) << c.escape << " " << c.keys;
  }
  for (const win::DWORD effect : {win::DROPEFFECT_NONE, win::DROPEFFECT_COPY, win::DROPEFFECT_LINK}) {
    EXPECT_EQ(source->GiveFeedback(effect), win::DRAGDROP_S_USEDEFAULTCURSORS);
  }
  source->Release();
}

}  // namespace
