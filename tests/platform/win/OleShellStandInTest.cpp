// The OLE drag-and-drop, shell item and code-page stand-in on its own.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/win/CodePages.h"
#include "platform/win/ComObject.h"
#include "platform/win/OleDragDrop.h"
#include "platform/win/ShellItems.h"
#include "tests/support/ScriptedShell.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ScriptedShell;
using testing_support::TempDir;

std::u16string wide(const std::string& text) {
  std::u16string out(text.size() + 1, u'\0');
  const int units = win::MultiByteToWideChar(win::CP_UTF8, 0, text.c_str(), -1, out.data(),
                                             static_cast<int>(out.size()));
  out.resize(units > 0 ? static_cast<std::size_t>(units) : 0);
  return out;
}

// The components of `path` below the root, as items name them.
std::vector<std::string> componentsOf(const std::filesystem::path& path) {
  std::vector<std::string> names;
  for (const auto& part : path.relative_path()) names.push_back(part.string());
  return names;
}

std::vector<std::string> itemNames(const win::ITEMIDLIST* list) {
  std::vector<std::string> names;
  const auto* item = reinterpret_cast<const std::uint8_t*>(list);
  for (;;) {
    std::uint16_t count = 0;
    std::memcpy(&count, item, sizeof count);
    if (count == 0) return names;
    names.emplace_back(reinterpret_cast<const char*>(item + 2), count - 2);
    item += count;
  }
}

TEST(MultiByteToWideChar, DecodesUtf8AsTheSystemCodePage) {
  ScriptedShell shell;
  const struct {
    std::string text;
    win::DWORD flags;
    std::u16string expected;  // terminator included; empty: the conversion fails
  } cases[] = {
      {"abc", win::MB_PRECOMPOSED, std::u16string(u"abc", 4)},
      {"\xC3\xA4\xE2\x99\xAA", 0, std::u16string(u"\u00E4\u266A", 3)},
      {"\xF0\x9F\x8E\xB9", 0, std::u16string(u"\U0001F3B9", 3)},  // a surrogate pair
      {"a\xFF" "b", 0, std::u16string(u"a\uFFFDb", 4)},
      {"\xC0\xAF", 0, std::u16string(u"\uFFFD\uFFFD", 3)},        // an overlong form
      {"\xE2\x99", 0, std::u16string(u"\uFFFD\uFFFD", 3)},        // cut off
      {"a\xFF", win::MB_ERR_INVALID_CHARS, {}},
  };
  for (const auto& c : cases) {
    char16_t out[16];
    const int units = win::MultiByteToWideChar(win::CP_ACP, c.flags, c.text.c_str(), -1, out, 16);
    EXPECT_EQ(std::u16string(out, units > 0 ? units : 0), c.expected) << c.text;
  }
}

TEST(MultiByteToWideChar, AnswersTheSizeAndRefusesWhatDoesNotFit) {
  ScriptedShell shell;
  char16_t out[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(win::MultiByteToWideChar(win::CP_ACP, 0, "abcd", -1, nullptr, 0), 5);
  EXPECT_EQ(win::MultiByteToWideChar(win::CP_ACP, 0, "abcd", -1, out, 4), 0);
  EXPECT_EQ(out[0], u'x') << "nothing written";
  EXPECT_EQ(win::MultiByteToWideChar(win::CP_ACP, 0, "abcd", 2, out, 4), 2) << "a count without terminator";
  EXPECT_EQ(win::MultiByteToWideChar(win::CP_ACP, 0, "abcd", 0, out, 4), 0);
  EXPECT_EQ(win::MultiByteToWideChar(win::CP_ACP, 0, nullptr, -1, out, 4), 0);
  EXPECT_EQ(win::MultiByteToWideChar(1252, 0, "abc", -1, out, 4), 0);
  const auto calls = win::oleShellCalls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].text, "abcd");
  EXPECT_EQ(calls[0].answer, 5);
  EXPECT_EQ(calls[2].text, "ab");
}

TEST(ShellItems, ParsesExistingPathsIntoItemListsAndBindsToTheParent) {
  ScriptedShell shell;
  TempDir dir;
  testing_support::writeFile(dir.file("take.mid"), "x");
  win::ITEMIDLIST* list = nullptr;
  win::SFGAOF attributes = 99;
  ASSERT_EQ(win::SHParseDisplayName(wide(dir.file("take.mid")).c_str(), nullptr, &list, 0, &attributes), win::S_OK);
  EXPECT_EQ(attributes, 0u);
  EXPECT_EQ(itemNames(list), componentsOf(dir.path() / "take.mid"));

  win::IShellFolder* folder = nullptr;
  const win::ITEMIDLIST* last = nullptr;
  ASSERT_EQ(win::SHBindToParent(list, win::IID_IShellFolder, reinterpret_cast<void**>(&folder), &last), win::S_OK);
  EXPECT_EQ(itemNames(last), std::vector<std::string>{"take.mid"}) << "the last item, inside the list";
  EXPECT_GT(reinterpret_cast<const char*>(last), reinterpret_cast<const char*>(list));
  EXPECT_EQ(win::oleShellCalls().back().text, dir.path().string());

  void* object = nullptr;
  EXPECT_EQ(folder->GetUIObjectOf(nullptr, 1, &last, win::IID_IShellFolder, nullptr, &object), win::E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(folder->GetUIObjectOf(nullptr, 1, &last, win::IID_IDataObject, nullptr, &object), win::S_OK);
  EXPECT_EQ(win::oleShellCalls().back().text, dir.file("take.mid"));
  EXPECT_EQ(win::liveShellObjects(), 2);
  static_cast<win::IDataObject*>(object)->Release();
  EXPECT_EQ(folder->Release(), 0u);
  EXPECT_EQ(win::liveShellObjects(), 0);
  win::CoTaskMemFree(list);
  EXPECT_EQ(win::liveTaskMemoryBlocks(), 0);
}

TEST(ShellItems, RelativePathsStartAtTheCurrentFolder) {
  ScriptedShell shell;
  TempDir dir;
  testing_support::writeFile(dir.file("rel.mid"), "x");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  win::ITEMIDLIST* list = nullptr;
  const win::HRESULT result = win::SHParseDisplayName(u"./rel.mid", nullptr, &list, 0, nullptr);
  std::filesystem::current_path(previous);
  ASSERT_EQ(result, win::S_OK);
  EXPECT_EQ(itemNames(list), componentsOf(dir.path() / "rel.mid"));
  win::CoTaskMemFree(list);
}

TEST(ShellItems, RefusalsLeaveNothingBehind) {
  ScriptedShell shell;
  TempDir dir;
  win::ITEMIDLIST* list = reinterpret_cast<win::ITEMIDLIST*>(1);
  EXPECT_EQ(win::SHParseDisplayName(wide(dir.file("none")).c_str(), nullptr, &list, 0, nullptr), win::E_FILE_NOT_FOUND);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(win::SHParseDisplayName(u"", nullptr, &list, 0, nullptr), win::E_INVALIDARG);
  EXPECT_EQ(win::SHParseDisplayName(nullptr, nullptr, &list, 0, nullptr), win::E_INVALIDARG);
  const char16_t loneSurrogate[] = {u'/', 0xD800, 0};
  EXPECT_EQ(win::SHParseDisplayName(loneSurrogate, nullptr, &list, 0, nullptr), win::E_INVALIDARG);
  EXPECT_EQ(win::SHParseDisplayName(u"/", nullptr, nullptr, 0, nullptr), win::E_INVALIDARG);

  win::failNextOleShellCalls(win::OleShellCallKind::parseDisplayName, 1, win::E_OUTOFMEMORY);
  EXPECT_EQ(win::SHParseDisplayName(u"/", nullptr, &list, 0, nullptr), win::E_OUTOFMEMORY);

  // The root has no parent to bind to.
  ASSERT_EQ(win::SHParseDisplayName(u"/", nullptr, &list, 0, nullptr), win::S_OK);
  void* folder = reinterpret_cast<void*>(1);
  EXPECT_EQ(win::SHBindToParent(list, win::IID_IShellFolder, &folder, nullptr), win::E_INVALIDARG);
  EXPECT_EQ(folder, nullptr);
  win::CoTaskMemFree(list);
  ASSERT_EQ(win::SHParseDisplayName(wide(dir.path().string()).c_str(), nullptr, &list, 0, nullptr), win::S_OK);
  EXPECT_EQ(win::SHBindToParent(list, win::IID_IDataObject, &folder, nullptr), win::E_NOINTERFACE);
  EXPECT_EQ(win::SHBindToParent(nullptr, win::IID_IShellFolder, &folder, nullptr), win::E_INVALIDARG);
  win::CoTaskMemFree(list);
  EXPECT_EQ(win::liveTaskMemoryBlocks(), 0);
  EXPECT_EQ(win::liveShellObjects(), 0);

  int notABlock = 0;
  win::CoTaskMemFree(&notABlock);
  EXPECT_EQ(win::oleShellCalls().back().answer, -1) << "refused, not freed";
}

TEST(OleInitialize, CountsItsStartsPerThread) {
  ScriptedShell shell;
  EXPECT_EQ(win::OleInitialize(nullptr), win::S_OK);
  EXPECT_EQ(win::OleInitialize(nullptr), win::S_FALSE);
  int reserved = 0;
  EXPECT_EQ(win::OleInitialize(&reserved), win::E_INVALIDARG);
  win::OleUninitialize();
  win::OleUninitialize();
  win::OleUninitialize();
  const auto calls = win::oleShellCalls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[3].answer, 1);
  EXPECT_EQ(calls[4].answer, 0);
  EXPECT_EQ(calls[5].answer, -1) << "an end without a start";
}

// A drop source that answers from a list and counts its references.
class ListedDropSource final : public win::ComObject<ListedDropSource, win::IDropSource, win::IID_IDropSource> {
 public:
  explicit ListedDropSource(std::vector<win::HRESULT> answers) : answers_(std::move(answers)) {}
  win::HRESULT QueryContinueDrag(win::BOOL escape, win::DWORD keys) override {
    inputs.push_back({escape, keys});
    if (next_ >= answers_.size()) return win::S_OK;
    return answers_[next_++];
  }
  win::HRESULT GiveFeedback(win::DWORD effect) override {
    feedback.push_back(effect);
    return win::S_OK;
  }
  std::vector<win::DragStep> inputs;
  std::vector<win::DWORD> feedback;

 private:
  friend class win::ComObject<ListedDropSource, win::IDropSource, win::IID_IDropSource>;
  ~ListedDropSource() = default;
  std::vector<win::HRESULT> answers_;
  std::size_t next_ = 0;
};

class DoDragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::writeFile(dir.file("a.mid"), "x");
    win::ITEMIDLIST* list = nullptr;
    ASSERT_EQ(win::SHParseDisplayName(wide(dir.file("a.mid")).c_str(), nullptr, &list, 0, nullptr), win::S_OK);
    win::IShellFolder* folder = nullptr;
    const win::ITEMIDLIST* last = nullptr;
    ASSERT_EQ(win::SHBindToParent(list, win::IID_IShellFolder, reinterpret_cast<void**>(&folder), &last), win::S_OK);
    ASSERT_EQ(folder->GetUIObjectOf(nullptr, 1, &last, win::IID_IDataObject, nullptr, reinterpret_cast<void**>(&data)),
              win::S_OK);
    folder->Release();
    win::CoTaskMemFree(list);
    win::OleInitialize(nullptr);
  }
  void TearDown() override {
    win::OleUninitialize();
    data->Release();
    EXPECT_EQ(win::liveShellObjects(), 0);
  }

  ScriptedShell shell;
  TempDir dir;
  win::IDataObject* data = nullptr;
};

TEST_F(DoDragDropTest, PlaysTheScriptedInputsUntilTheSourceEndsTheDrag) {
  win::DragScript script;
  script.steps = {{win::FALSE, win::MK_LBUTTON}, {win::TRUE, win::MK_RBUTTON}, {win::FALSE, 0}};
  script.dropTargetEffects = win::DROPEFFECT_COPY | win::DROPEFFECT_MOVE;
  win::setDragScript(script);
  auto* source = new ListedDropSource({win::S_OK, win::DRAGDROP_S_DROP});
  win::DWORD effect = 99;
  EXPECT_EQ(win::DoDragDrop(data, source, win::DROPEFFECT_COPY | win::DROPEFFECT_MOVE | win::DROPEFFECT_LINK, &effect),
            win::DRAGDROP_S_DROP);
  EXPECT_EQ(effect, win::DROPEFFECT_MOVE);
  ASSERT_EQ(source->inputs.size(), 2u);
  EXPECT_EQ(source->inputs[1].escapePressed, win::TRUE);
  EXPECT_EQ(source->inputs[1].keyState, win::MK_RBUTTON);
  EXPECT_EQ(source->feedback, std::vector<win::DWORD>{win::DROPEFFECT_MOVE});
  const auto drags = win::dragRecords();
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].filePaths, std::vector<std::string>{dir.file("a.mid")});
  EXPECT_EQ(drags[0].sourceReferencesDuringDrag, 2u);
  EXPECT_EQ(source->Release(), 0u) << "the drag gave its reference back";
}

TEST_F(DoDragDropTest, EndsWithoutADropInEveryOtherWay) {
  const struct {
    std::vector<win::HRESULT> answers;
    win::DWORD targetEffects;
    win::HRESULT result;
    win::DWORD effect;
  } cases[] = {
      {{win::S_OK, win::S_OK, win::S_OK}, 7, win::DRAGDROP_S_CANCEL, win::DROPEFFECT_NONE},  // inputs run out
      {{win::DRAGDROP_S_CANCEL}, 7, win::DRAGDROP_S_CANCEL, win::DROPEFFECT_NONE},
      {{win::S_OK, win::E_FAIL}, 7, win::E_FAIL, win::DROPEFFECT_NONE},
      {{win::DRAGDROP_S_DROP}, win::DROPEFFECT_MOVE, win::DRAGDROP_S_DROP, win::DROPEFFECT_NONE},  // nothing shared
  };
  for (const auto& c : cases) {
    win::DragScript script;
    script.steps.assign(3, win::DragStep{win::FALSE, win::MK_LBUTTON});
    script.dropTargetEffects = c.targetEffects;
    win::setDragScript(script);
    auto* source = new ListedDropSource(c.answers);
    win::DWORD effect = 99;
    EXPECT_EQ(win::DoDragDrop(data, source, win::DROPEFFECT_COPY | win::DROPEFFECT_LINK, &effect), c.result);
    EXPECT_EQ(effect, c.effect);
    source->Release();
  }
}

TEST_F(DoDragDropTest, RefusesNullArgumentsAndThreadsWithoutOle) {
  auto* source = new ListedDropSource({});
  win::DWORD effect = 0;
  EXPECT_EQ(win::DoDragDrop(nullptr, source, 1, &effect), win::E_INVALIDARG);
  EXPECT_EQ(win::DoDragDrop(data, nullptr, 1, &effect), win::E_INVALIDARG);
  EXPECT_EQ(win::DoDragDrop(data, source, 1, nullptr), win::E_INVALIDARG);
  win::OleUninitialize();
  EXPECT_EQ(win::DoDragDrop(data, source, 1, &effect), win::E_FAIL);
  win::OleInitialize(nullptr);
  EXPECT_TRUE(source->inputs.empty());
  EXPECT_TRUE(win::dragRecords().empty());
  source->Release();
}

}  // namespace
