#include "plugin/state/SampleSearch.h"


#include "foundation/HvFileChooser.h"
#include "foundation/HvFileio.h"
#include "foundation/HvSampleDataInterface.h"
#include "foundation/MessageBox.h"
#include "foundation/PathNames.h"
#include "foundation/RegistryShortcuts.h"
#include "foundation/TextFunctions.h"
#include "plugin/state/SettingNames.h"

bool SampleSearch::search(HvSampleDataInterface& sample, bool silent) {
  const std::string wanted = fileNameOfPath(sample.filePath());
  const std::string factory = factoryFolder();
  if (!factory.empty() && loadFromFolder(sample, factory, wanted)) return true;
  if (!rememberedFolder_.empty() && loadFromFolder(sample, rememberedFolder_, wanted)) return true;
  if (silent || !askOkCancel(kQuestion, wanted.c_str())) return false;

  HvFileChooser chooser(effect_);
  char chosen[HvFileChooser::kPathBytes] = {};
  if (!chooser.selectFileToLoad(chosen, "wav")) return false;
  const bool loaded = sample.loadFromFile(chosen, 0, 0);
  rememberedFolder_ = chosen;
  stripFileName(rememberedFolder_);
  return loaded;
}

bool SampleSearch::loadFromFolder(HvSampleDataInterface& sample, std::string folder, const std::string& name) {
  HvFileio listing;
  int count = 0;
  char** names = listing.listFiles(folder, &count);
  if (names == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    if (name == names[i]) return sample.loadFromFile((folder + name).c_str(), 0, 0);
  }
  return false;
}

std::string SampleSearch::factoryFolder() {
  std::string folder;
  // Without a content folder "Samples/Factory" would name a folder relative
  // to wherever the host runs: then there is no factory folder to search.
  if (!readRegistryString(kContentPathSetting, folder) || folder.empty()) return std::string();
  addTrailingBackslash(folder);
  return folder + "Samples" + kPathSeparator + "Factory" + kPathSeparator;
}
