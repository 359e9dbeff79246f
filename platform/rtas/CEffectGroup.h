#pragma once
// The process group: the module's one object that tells the host who made
// the plug-in, what it is called and which types it offers. The library asks
// for the types once, the first time the host wants them; the group owns
// them and deletes them with itself.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtas/CProcessType.h"
#include "platform/rtas/RtasTypes.h"

/** What the module keeps of its group: the types and the session's sample rate. */
class CProcessGroupInterface {
 public:
  virtual ~CProcessGroupInterface();
  /** Number of types (creates them on the first question). Host's set-up path. */
  virtual long getNumTypes() = 0;
  /** Type `index`, from 0; null outside 0..getNumTypes()-1. */
  virtual CProcessType* getType(long index) = 0;
  /** The session's sample rate in whole Hz. Any thread. */
  virtual long getSampleRate() = 0;
};

/** An effect group: manufacturer, product, group codes and its effect types. */
class CEffectGroup : public virtual CProcessGroupInterface {
 public:
  CEffectGroup();
  ~CEffectGroup() override;

  /** Sets the manufacturer's name and four-character id. */
  void defineManufacturer(const char* name, FourCharCode id);
  /** Sets the product's names text and product number. */
  void defineProductNames(const char* names, long productNumber);
  /** Adds a code to the group's code list (kept in order; the host reads them). */
  void addGroupCode(long code);
  /** Adds a type; the group owns it from now on. Null is ignored. */
  void addEffectType(CEffectType* type);

  /** Creates and adds the group's effect types; called once, when the host first asks. The base adds none. */
  virtual void createEffectTypes();

  long getNumTypes() override;
  CProcessType* getType(long index) override;
  long getSampleRate() override;

  const std::string& manufacturerName() const { return manufacturerName_; }
  FourCharCode manufacturerId() const { return manufacturerId_; }
  const std::string& productNames() const { return productNames_; }
  long productNumber() const { return productNumber_; }
  const std::vector<long>& groupCodes() const { return groupCodes_; }
  /** The manufacturer's name for a limit, length-prefixed (`name` needs maxChars + 1 bytes). */
  void getManufacturerName(long maxChars, unsigned char* name) const;
  /** The product's name for a limit, length-prefixed (`name` needs maxChars + 1 bytes). */
  void getProductName(long maxChars, unsigned char* name) const;

 private:
  void ensureTypes();

  std::string manufacturerName_;
  FourCharCode manufacturerId_ = 0;
  std::string productNames_;
  long productNumber_ = 0;
  std::vector<long> groupCodes_;
  std::vector<std::unique_ptr<CEffectType>> types_;
  bool typesCreated_ = false;
};

/** An effect group whose processes take and send MIDI. */
class CEffectGroupMIDI : public virtual CEffectGroup {
 public:
  CEffectGroupMIDI();
  ~CEffectGroupMIDI() override;
};
