#pragma once
// An effect and an editor that log every virtual operation the host reaches,
// with its arguments, so tests can see where each opcode and entry lands.

#include <string>
#include <vector>

#include "platform/vst/AEffEditor.h"
#include "platform/vst/AudioEffectX.h"

namespace vst_test {

struct LoggedCall {
  std::string call;
  const void* ptr;
};

using CallLog = std::vector<LoggedCall>;

inline std::string describe(const char* name, long long a) { return std::string(name) + " " + std::to_string(a); }

class RecordingEditor : public AEffEditor {
 public:
  RecordingEditor(AudioEffect* effect, CallLog& log) : AEffEditor(effect), log_(log) {
    rect = {0, 0, 702, 1000};
  }
  bool getRect(ERect** r) override {
    log_.push_back({"editor getRect", r});
    return AEffEditor::getRect(r);
  }
  bool open(void* window) override {
    log_.push_back({"editor open", window});
    return true;
  }
  void close() override { log_.push_back({"editor close", nullptr}); }
  void idle() override { log_.push_back({"editor idle", nullptr}); }
  bool onKeyDown(VstKeyCode& key) override { return logKey("editor onKeyDown", key); }
  bool onKeyUp(VstKeyCode& key) override { return logKey("editor onKeyUp", key); }

 private:
  bool logKey(const char* name, const VstKeyCode& key) {
    log_.push_back({std::string(name) + " " + std::to_string(key.character) + " " +
                        std::to_string(key.virt) + " " + std::to_string(key.modifier),
                    nullptr});
    return true;
  }
  CallLog& log_;
};

/** Answers with recognisable values: 42 programs, 12 chunk bytes, category 7, ... */
class RecordingEffect : public AudioEffectX {
 public:
  explicit RecordingEffect(audioMasterCallback host = nullptr) : AudioEffectX(host, 16, 8) {}

  CallLog log;

  void open() override { add("open"); }
  void close() override { add("close"); }
  void suspend() override { add("suspend"); }
  void resume() override { add("resume"); }
  void setSampleRate(float rate) override { add(describe("setSampleRate", static_cast<long long>(rate))); }
  void setBlockSize(VstInt32 size) override { add(describe("setBlockSize", size)); }
  void processReplacing(float** in, float**, VstInt32 frames) override {
    add(describe("processReplacing", frames), in);
  }
  void processDoubleReplacing(double** in, double**, VstInt32 frames) override {
    add(describe("processDoubleReplacing", frames), in);
  }
  void showAboutScreen() override { add("showAboutScreen"); }
  void openManual() override { add("openManual"); }
  bool editorWantsKeyboard() override {
    add("editorWantsKeyboard");
    return true;
  }
  void setParameter(VstInt32 index, float value) override {
    add(describe("setParameter", index) + " " + std::to_string(value));
  }
  float getParameter(VstInt32 index) override {
    add(describe("getParameter", index));
    return 0.25f;
  }
  VstInt32 getProgram() override {
    add("getProgram");
    return 42;
  }
  void setProgram(VstInt32 program) override { add(describe("setProgram", program)); }
  void setProgramName(const char* name) override { add("setProgramName", name); }
  void getProgramName(char* name) override { add("getProgramName", name); }
  void getParameterLabel(VstInt32 index, char* text) override { add(describe("getParameterLabel", index), text); }
  void getParameterDisplay(VstInt32 index, char* text) override { add(describe("getParameterDisplay", index), text); }
  void getParameterName(VstInt32 index, char* text) override { add(describe("getParameterName", index), text); }
  VstInt32 getChunk(void** data, bool isPreset) override {
    add(isPreset ? "getChunk preset" : "getChunk bank", data);
    return 12;
  }
  VstInt32 setChunk(void* data, VstInt32 bytes, bool isPreset) override {
    add(describe("setChunk", bytes) + (isPreset ? " preset" : " bank"), data);
    return 1;
  }
  bool getParameterProperties(VstInt32 index, VstParameterProperties* p) override {
    add(describe("getParameterProperties", index), p);
    return true;
  }
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override {
    add(describe("getProgramNameIndexed", category) + " " + std::to_string(index), text);
    return true;
  }
  bool getOutputProperties(VstInt32 index, VstPinProperties* p) override {
    add(describe("getOutputProperties", index), p);
    return true;
  }
  VstInt32 getNumMidiInputChannels() override {
    add("getNumMidiInputChannels");
    return 1;
  }
  VstInt32 getNumMidiOutputChannels() override {
    add("getNumMidiOutputChannels");
    return 16;
  }
  VstInt32 processEvents(VstEvents* events) override {
    add("processEvents", events);
    return 1;
  }
  VstInt32 getGetTailSize() override {
    add("getGetTailSize");
    return 44100;
  }
  bool getEffectName(char* text) override { return addTrue("getEffectName", text); }
  bool getVendorString(char* text) override { return addTrue("getVendorString", text); }
  bool getProductString(char* text) override { return addTrue("getProductString", text); }
  VstInt32 getVendorVersion() override {
    add("getVendorVersion");
    return 1061;
  }
  VstInt32 canDo(const char* text) override {
    add("canDo", text);
    return -1;
  }
  VstInt32 getPlugCategory() override {
    add("getPlugCategory");
    return 7;
  }

 private:
  void add(std::string call, const void* ptr = nullptr) { log.push_back({std::move(call), ptr}); }
  bool addTrue(const char* call, const void* ptr) {
    add(call, ptr);
    return true;
  }
};

}  // namespace vst_test
