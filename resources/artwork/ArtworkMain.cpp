// pelkor-artwork OUTPUT-FOLDER: draws the window's 125 bitmaps and writes
// them as OUTPUT-FOLDER/bitmaps/<id>.png, the source embedding them
// (EmbeddedBitmaps.cpp), the contact sheet (contact-sheet.png), two previews
// of the whole window (window-preview.png with the settings page,
// window-preview-synth.png with the synthesizer page) and the list of the
// texts drawn into the bitmaps (labels.txt). Run by the build; the same
// program always writes the same bytes.


#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "resources/BitmapTable.h"
#include "resources/artwork/ArtworkFont.h"
#include "resources/artwork/BitmapCanvas.h"
#include "resources/artwork/BitmapPainters.h"
#include "resources/artwork/ContactSheet.h"
#include "resources/artwork/EmbeddedSource.h"
#include "resources/artwork/PngEncoding.h"
#include "resources/artwork/WindowPreview.h"

namespace {

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// Every text drawn into a bitmap, one per line: id, frame, the box around its
// ink (left, top, right, bottom in the frame) and the text. The tests check
// each one's contrast in the pixels.
std::string labelList(const std::vector<std::unique_ptr<BitmapCanvas>>& bitmaps) {
  std::string list;
  for (const auto& bitmap : bitmaps) {
    for (const LabelRecord& label : bitmap->labels()) {
      list += std::to_string(bitmap->info().id) + " " + std::to_string(label.frame) + " " + std::to_string(label.left) + " " +
              std::to_string(label.top) + " " + std::to_string(label.right) + " " + std::to_string(label.bottom) + " " +
              label.text + "\n";
    }
  }
  return list;
}

void generate(const std::filesystem::path& out, const ArtworkFonts& fonts) {
  std::filesystem::create_directories(out / "bitmaps");
  std::vector<std::unique_ptr<BitmapCanvas>> bitmaps;
  std::vector<std::string> pngFiles;
  for (int id = kFirstBitmapId; id <= kLastBitmapId; ++id) {
    bitmaps.push_back(std::make_unique<BitmapCanvas>(*findBitmapInfo(id), storageOf(id), fonts));
    paintBitmap(*bitmaps.back());
    const PngChannels channels = storageOf(id) == BitmapStorage::OpaqueRgb ? PngChannels::Rgb : PngChannels::Rgba;
    pngFiles.push_back(encodePng(bitmaps.back()->surface(), channels));
    writeFile(out / "bitmaps" / (std::to_string(id) + ".png"), pngFiles.back());
  }
  writeFile(out / "contact-sheet.png", contactSheetPng(bitmaps, fonts));
  writeFile(out / "window-preview.png", windowPreviewPng(bitmaps, fonts, false));
  writeFile(out / "window-preview-synth.png", windowPreviewPng(bitmaps, fonts, true));
  writeFile(out / "labels.txt", labelList(bitmaps));
  writeFile(out / "EmbeddedBitmaps.cpp", embeddedBitmapSource(pngFiles));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pelkor-artwork OUTPUT-FOLDER\n");
    return 2;
  }
  try {
    // The fonts outlive every surface, so that cairo and FreeType are released last.
    ArtworkFonts fonts;
    generate(argv[1], fonts);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pelkor-artwork: %s\n", error.what());
    return 1;
  }
  return 0;
}
