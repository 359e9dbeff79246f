#include "platform/win/ShellItems.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/win/CodePages.h"
#include "platform/win/ComObject.h"
#include "platform/win/ShellFileDataObject.h"
#include "platform/win/ShellRecord.h"

namespace win {
namespace {

constexpr std::size_t kCountBytes = sizeof(std::uint16_t);

std::uint16_t itemCount(const std::uint8_t* item) {
  std::uint16_t count = 0;
  std::memcpy(&count, item, kCountBytes);
  return count;
}

// The names of the items of `list`, with a pointer to each item.
struct ItemWalk {
  std::vector<std::string> names;
  std::vector<const std::uint8_t*> items;
};

ItemWalk walkItems(const ITEMIDLIST* list) {
  ItemWalk walk;
  const auto* item = reinterpret_cast<const std::uint8_t*>(list);
  for (std::uint16_t count = itemCount(item); count != 0; count = itemCount(item)) {
    walk.names.emplace_back(reinterpret_cast<const char*>(item + kCountBytes), count - kCountBytes);
    walk.items.push_back(item);
    item += count;
  }
  return walk;
}

std::string joinedPath(const std::vector<std::string>& names, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) path += "/" + names[i];
  return path.empty() ? "/" : path;
}

// A folder of the file system, named by its full path.
class StandInShellFolder final : public ComObject<StandInShellFolder, IShellFolder, IID_IShellFolder> {
 public:
  explicit StandInShellFolder(std::string path) : path_(std::move(path)) { countShellObject(+1); }

  HRESULT GetUIObjectOf(HWND, UINT count, const ITEMIDLIST** items, REFIID id, UINT*, void** object) override {
    std::vector<std::string> paths;
    for (UINT i = 0; items != nullptr && i < count; ++i) {
      const ItemWalk walk = items[i] != nullptr ? walkItems(items[i]) : ItemWalk{};
      // A child item is exactly one item.
      if (walk.names.size() == 1) paths.push_back(path_ == "/" ? "/" + walk.names[0] : path_ + "/" + walk.names[0]);
    }
    HRESULT result = takeScriptedFailure(OleShellCallKind::getUIObjectOf);
    if (object == nullptr || count == 0 || paths.size() != count) {
      result = E_INVALIDARG;
    } else if (!(id == IID_IDataObject)) {
      result = E_NOINTERFACE;
    }
    if (object != nullptr) *object = nullptr;
    if (SUCCEEDED(result)) {
      *object = static_cast<IDataObject*>(new ShellFileDataObject(paths));
      result = S_OK;
    }
    recordOleShellCall({OleShellCallKind::getUIObjectOf, paths.empty() ? std::string() : paths.front(), result,
                        object != nullptr ? *object : nullptr});
    return result;
  }

 private:
  friend class ComObject<StandInShellFolder, IShellFolder, IID_IShellFolder>;
  ~StandInShellFolder() { countShellObject(-1); }

  std::string path_;
};

// The item list of `path`, which exists; null when the allocator fails.
ITEMIDLIST* makeItemList(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error).lexically_normal();
  std::vector<std::string> names;
  for (const auto& part : full.relative_path()) {
    if (!part.empty()) names.push_back(part.string());
  }
  std::size_t bytes = kCountBytes;
  for (const std::string& name : names) bytes += kCountBytes + name.size();
  auto* list = static_cast<std::uint8_t*>(CoTaskMemAlloc(bytes));
  if (list == nullptr) return nullptr;
  std::uint8_t* item = list;
  for (const std::string& name : names) {
    const auto count = static_cast<std::uint16_t>(kCountBytes + name.size());
    std::memcpy(item, &count, kCountBytes);
    std::memcpy(item + kCountBytes, name.data(), name.size());
    item += count;
  }
  const std::uint16_t end = 0;
  std::memcpy(item, &end, kCountBytes);
  return reinterpret_cast<ITEMIDLIST*>(list);
}

// A path component that an item's 16-bit count can hold.
bool fitsItems(const std::string& path) {
  for (const auto& part : std::filesystem::path(path)) {
    if (part.string().size() > 0xFFFF - kCountBytes) return false;
  }
  return true;
}

}  // namespace

HRESULT SHParseDisplayName(const WCHAR* name, IBindCtx* bindContext, ITEMIDLIST** list, SFGAOF,
                           SFGAOF* attributesOut) {
  std::string path;
  const bool readable = wideToUtf8(name, path);
  HRESULT result = takeScriptedFailure(OleShellCallKind::parseDisplayName);
  if (list != nullptr) *list = nullptr;
  if (attributesOut != nullptr) *attributesOut = 0;
  if (SUCCEEDED(result)) {
    std::error_code error;
    if (list == nullptr || bindContext != nullptr || !readable || path.empty() || !fitsItems(path)) {
      result = E_INVALIDARG;
    } else if (!std::filesystem::exists(path, error)) {
      result = E_FILE_NOT_FOUND;
    } else if ((*list = makeItemList(path)) == nullptr) {
      result = E_OUTOFMEMORY;
    } else {
      result = S_OK;
    }
  }
  recordOleShellCall({OleShellCallKind::parseDisplayName, path, result, list != nullptr ? *list : nullptr});
  return result;
}

HRESULT SHBindToParent(const ITEMIDLIST* list, REFIID id, void** folder, const ITEMIDLIST** last) {
  HRESULT result = takeScriptedFailure(OleShellCallKind::bindToParent);
  if (folder != nullptr) *folder = nullptr;
  std::string parent;
  if (SUCCEEDED(result)) {
    const ItemWalk walk = list != nullptr ? walkItems(list) : ItemWalk{};
    if (folder == nullptr || walk.names.empty()) {
      result = E_INVALIDARG;
    } else if (!(id == IID_IShellFolder)) {
      result = E_NOINTERFACE;
    } else {
      parent = joinedPath(walk.names, walk.names.size() - 1);
      *folder = static_cast<IShellFolder*>(new StandInShellFolder(parent));
      if (last != nullptr) *last = reinterpret_cast<const ITEMIDLIST*>(walk.items.back());
      result = S_OK;
    }
  }
  recordOleShellCall({OleShellCallKind::bindToParent, parent, result, list});
  return result;
}

}  // namespace win
