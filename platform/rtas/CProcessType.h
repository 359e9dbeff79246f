#pragma once
// Process types: the ways a host can insert a plug-in (an effect type is one,
// e.g. its stereo or its mono form). A type carries its ids, names, codes and
// the procedure that creates one process per inserted instance. The group
// owns its types.

#include <string>
#include <vector>

#include "platform/rtas/RtasTypes.h"

class CEffectProcess;

/** A type's create-process procedure: a new process, or null when none can be made. */
using CreateProcessProc = CEffectProcess* (*)();

/** A process type. Built and filled on the host's set-up path; read by the host. */
class CProcessType {
 public:
  CProcessType(FourCharCode typeId, FourCharCode productId);
  virtual ~CProcessType();
  CProcessType(const CProcessType&) = delete;
  CProcessType& operator=(const CProcessType&) = delete;

  /** The type's names text (longest first, newline-separated). */
  void defineTypeNames(const char* names);
  /** Adds a code to the type's code list (kept in order; the host reads them). */
  void addTypeCode(long code);
  /** The procedure that creates a process of this type. */
  void defineCreateProcessProc(CreateProcessProc proc);

  /**
   * The type's name for a length limit: the first name that fits `maxChars`,
   * length-prefixed (byte 0 the length, then the characters, no zero);
   * `name` needs maxChars + 1 bytes.
   */
  void getName(long maxChars, unsigned char* name) const;

  FourCharCode getTypeId() const { return typeId_; }
  FourCharCode getProductId() const { return productId_; }
  const std::string& typeNames() const { return names_; }
  const std::vector<long>& typeCodes() const { return codes_; }
  CreateProcessProc createProcessProc() const { return createProc_; }

  /**
   * The library's creation of one instance: runs the procedure (a throw
   * counts as no process), records the process as the module's and binds it
   * to this type. Null when no process was made. Host's set-up path.
   */
  CEffectProcess* createProcess();

 private:
  FourCharCode typeId_;
  FourCharCode productId_;
  std::string names_;
  std::vector<long> codes_;
  CreateProcessProc createProc_ = nullptr;
};

/** An effect type: a category, an attribute value and the stem formats of its input and output. */
class CEffectType : public CProcessType {
 public:
  CEffectType(FourCharCode typeId, FourCharCode productId, long category);

  /** The type's attribute value (its meaning is the host's). */
  void defineAttributes(long attributes);
  /** Input and output stem formats (kStemFormatMono, kStemFormatStereo) and a third, side-chain format value. */
  void defineStemFormats(long inputFormat, long outputFormat, long sideFormat);

  long getCategory() const { return category_; }
  long getAttributes() const { return attributes_; }
  long getInputFormat() const { return inputFormat_; }
  long getOutputFormat() const { return outputFormat_; }
  long getSideFormat() const { return sideFormat_; }
  /** Channels in and out (stemFormatChannels of the formats). */
  int inputChannels() const { return stemFormatChannels(inputFormat_); }
  int outputChannels() const { return stemFormatChannels(outputFormat_); }

 private:
  long category_;
  long attributes_ = 0;
  long inputFormat_ = kStemFormatStereo;
  long outputFormat_ = kStemFormatStereo;
  long sideFormat_ = 0;
};

/** An effect type that runs natively in the host's audio processing (the processing callback). */
class CEffectTypeRTAS : public CEffectType {
 public:
  CEffectTypeRTAS(FourCharCode typeId, FourCharCode productId, long category);
};
